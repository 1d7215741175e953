# The screens of look_screens.vs in French: loading, the gift opening, home, the chapter
# screen and the level screens. Pictures in screens/WxH/, as look_start.vs says.
# sizes 540x960 1080x2400 1536x2048
# args --lang fr
advance 0.5
screenshot screens_fr_01_loading_start.png
advance 2.5
screenshot screens_fr_02_loading_mid.png
advance 3.9
screenshot screens_fr_03_loading_end.png
advance 3
expect-screen Home
expect-active DailyRewardPanel true
tap GiftBox1
# Taps while the box opens change nothing: the box again, another one, the shade.
tap GiftBox1
tap GiftBox0
advance 0.5
burst 0.3 screens_fr_04_gift_opening
advance 1.5
screenshot screens_fr_05_gift_reward.png
tap CollectButton
tap CollectButton
advance 1.5
expect-active DailyRewardPanel false
screenshot screens_fr_06_home_first_play.png
tap HomeGiftButton
advance 0.3
expect-active DailyRewardPanel false
expect-active HomeGiftNotice true
screenshot screens_fr_07_home_gift_taken.png
set-store current_unlock_level int 23
set-store last_playing_order int 23
tap PlayButton
advance 1.5
tap-if GotItButton
tap BackButton
advance 1
expect-text PlayButtonText Niveau 23
expect-text HomeChapterCount 2/10
screenshot screens_fr_08_home_level23.png
tap HomeChapterPlate
advance 1
expect-screen ChapterSelect
screenshot screens_fr_09_chapters.png
tap ChapterItem4
advance 1
expect-screen LevelSelect
expect-text LevelProgressCount 2/10
screenshot screens_fr_10_levels_chapter4.png
tap BackButton
advance 1
tap ChapterItem1
advance 1
screenshot screens_fr_11_levels_chapter1.png
tap BackButton
advance 1
tap BackButton
advance 1
set-store current_unlock_level int 200
set-store last_playing_order int 200
tap HomeChapterButton
advance 1
screenshot screens_fr_12_chapters_pages.png
# The page arrow: the slide under way, then the page it leads to, and back.
tap ChapterPageNext
advance 0.2
screenshot screens_fr_12b_chapters_sliding.png
advance 1
screenshot screens_fr_12c_chapters_next_page.png
tap ChapterPagePrevious
advance 1
tap ChapterItem14
advance 1
expect-text LevelProgressCount 9/20
screenshot screens_fr_13_levels_chapter14.png
tap LevelItem200
advance 1.5
expect-screen GamePlay
tap-if GotItButton
advance 0.5
tap BackButton
advance 1
expect-screen Home
screenshot screens_fr_14_home_level200.png
expect-no-log renderer: no picture
expect-no-log text: font
