# The screens, bars and popups of look_mirroring.vs in French (read left to right, like English).
# Pictures in screens/WxH/, as look_start.vs says.
# sizes 540x960 1080x2400 1536x2048
# args --scene Scene/main --lang fr
set-store current_unlock_level int 7
set-store last_playing_order int 7
set-store play_before int 0
advance 2
expect-active DailyRewardPanel true
screenshot mirror_fr_01_daily_gift.png
back
advance 1
screenshot mirror_fr_02_home.png
tap SettingsButton
advance 1
screenshot mirror_fr_03_settings.png
tap SettingsCloseButton
advance 1
tap HomeChapterButton
advance 1
screenshot mirror_fr_04_chapters.png
tap ChapterItem2
advance 1
expect-screen LevelSelect
screenshot mirror_fr_05_levels.png
back
advance 1
back
advance 1
tap PlayButton
advance 1.5
tap-if GotItButton
wait-word-tables
advance 0.5
screenshot mirror_fr_06_play.png
tap BonusWordButton
advance 1
screenshot mirror_fr_07_bonus_words.png
back
advance 1
tap DictionaryButton
advance 1
screenshot mirror_fr_08_dictionary.png
tap DictionaryCloseButton
advance 1
set-store player_own_coins float 0
tap HintButton
advance 1
expect-active FreeCoinsPanel true
screenshot mirror_fr_09_free_coins.png
back
advance 1
solve
advance 2.5
expect-screen GameComplete
screenshot mirror_fr_10_level_complete.png
expect-no-log renderer: no picture
expect-no-log text: font
