# The screens, bars and popups laid out for the language's reading direction: compare with
# look_mirroring_ar.vs, where each picture is the mirror image of this one (back button and coins
# swap sides, rows and icons beside texts turn around, bars fill from the right) while the board,
# the wheel and the numbers keep their own order. Pictures in screens/WxH/, as look_start.vs says.
# sizes 540x960 1080x2400 1536x2048
# args --scene Scene/main --lang en
set-store current_unlock_level int 7
set-store last_playing_order int 7
set-store play_before int 0
advance 2
expect-active DailyRewardPanel true
screenshot mirror_en_01_daily_gift.png
back
advance 1
screenshot mirror_en_02_home.png
tap SettingsButton
advance 1
screenshot mirror_en_03_settings.png
tap SettingsCloseButton
advance 1
tap HomeChapterButton
advance 1
screenshot mirror_en_04_chapters.png
tap ChapterItem2
advance 1
expect-screen LevelSelect
screenshot mirror_en_05_levels.png
back
advance 1
back
advance 1
tap PlayButton
advance 1.5
tap-if GotItButton
wait-word-tables
advance 0.5
screenshot mirror_en_06_play.png
tap BonusWordButton
advance 1
screenshot mirror_en_07_bonus_words.png
back
advance 1
tap DictionaryButton
advance 1
screenshot mirror_en_08_dictionary.png
tap DictionaryCloseButton
advance 1
set-store player_own_coins float 0
tap HintButton
advance 1
expect-active FreeCoinsPanel true
screenshot mirror_en_09_free_coins.png
back
advance 1
solve
advance 2.5
expect-screen GameComplete
screenshot mirror_en_10_level_complete.png
expect-no-log renderer: no picture
expect-no-log text: font
