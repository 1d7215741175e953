# Turkish plays with dotted İ and dotless I as two letters: the wheel, the board and the typed
# word are upper-cased by the tr locale, so the words spelled on the wheel (EŞİ, İŞE on level 2;
# YİNE, YENİ, NİYE, NEYİ on level 9) are found on the board. Pictures in screens/WxH/.
# sizes 540x960
# args --scene Scene/main --lang tr
set-store current_unlock_level int 2
set-store last_playing_order int 2
set-store play_before int 1
advance 2
back
advance 1
tap PlayButton
advance 1.5
tap-if GotItButton
expect-text LevelText Seviye 2
screenshot turkish_01_level2.png
solve
advance 1.2
expect-screen GameComplete
advance 3
tap NextButton
advance 1.5
tap-if GotItButton
expect-text LevelText Seviye 3
back
advance 1
set-store current_unlock_level int 9
set-store last_playing_order int 9
tap PlayButton
advance 1.5
tap-if GotItButton
expect-text LevelText Seviye 9
solve
advance 0.3
screenshot turkish_02_level9_found.png
advance 4
expect-screen GameComplete
expect-no-log text: font
