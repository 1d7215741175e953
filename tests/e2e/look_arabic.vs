# The screens to check by looking in a right-to-left language: home, level 1 with its guide, its
# level-complete screen and level 30 of the Arabic levels. Pictures in screens/WxH/, as look_start.vs says.
# sizes 540x960 1080x2400 1536x2048
# args --scene Scene/main --lang ar
advance 2
back
advance 1
screenshot arabic_01_home.png
tap PlayButton
advance 1.5
screenshot arabic_02_level1_guide.png
solve
advance 5
expect-screen GameComplete
screenshot arabic_03_level_complete.png
tap NextButton
advance 1.5
tap-if GotItButton
tap BackButton
advance 1
set-store current_unlock_level int 30
set-store last_playing_order int 30
tap PlayButton
advance 1.5
tap-if GotItButton
advance 0.5
screenshot arabic_04_level30.png
expect-no-log renderer: no picture
expect-no-log text: font
