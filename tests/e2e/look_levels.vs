# The screens to check by looking, further on: levels 30 and 300, an 8-letter wheel (level 618,
# the board of 10 x 8 cells), the end of chapter 1 (level 5) with its reward, and the next
# chapter's first level. Pictures in screens/WxH/, as look_start.vs says.
# sizes 540x960 1080x2400 1536x2048
# args --scene Scene/main
advance 2
back
advance 1
set-store current_unlock_level int 30
set-store last_playing_order int 30
tap PlayButton
advance 1.5
tap-if GotItButton
advance 0.5
expect-text LevelText Level 30
screenshot levels_01_level30.png
tap BackButton
advance 1
set-store current_unlock_level int 300
set-store last_playing_order int 300
tap PlayButton
advance 1.5
tap-if GotItButton
advance 0.5
expect-text LevelText Level 300
screenshot levels_02_level300.png
tap BackButton
advance 1
set-store current_unlock_level int 618
set-store last_playing_order int 618
tap PlayButton
advance 1.5
tap-if GotItButton
advance 0.5
expect-text LevelText Level 618
screenshot levels_03_level618_8_letters.png
tap BackButton
advance 1
set-store current_unlock_level int 5
set-store last_playing_order int 5
tap PlayButton
advance 1.5
tap-if GotItButton
solve
advance 5
expect-screen GameComplete
screenshot levels_04_chapter_complete.png
tap NextButton
advance 0.5
screenshot levels_05_chapter_reward_coins.png
advance 4
expect-text LevelText Level 6
screenshot levels_06_level6.png
expect-no-log renderer: no picture
expect-no-log text: font
