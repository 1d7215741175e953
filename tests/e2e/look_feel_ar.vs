# The found-word, wrong-word, known-word and hint moments, and a level's and a chapter's end, in
# Arabic: the tiles fly to cells laid right to left, the praise and panels read right to left.
# Pictures in screens/WxH/, as look_start.vs says.
# sizes 540x960 1080x2400 1536x2048
# args --scene Scene/main --lang ar
advance 2
back
advance 1
set-store current_unlock_level int 12
set-store last_playing_order int 12
tap PlayButton
advance 1.5
tap-if GotItButton
advance 0.5
swipe محول
screenshot feel_ar_01_word_lifts_off.png
advance 0.25
screenshot feel_ar_02_word_in_flight.png
advance 0.25
screenshot feel_ar_03_cells_pop.png
advance 0.5
swipe ومح
advance 0.1
screenshot feel_ar_04_wrong_word.png
advance 0.6
swipe محول
advance 0.1
screenshot feel_ar_05_known_word.png
advance 0.6
tap HintButton
advance 0.25
screenshot feel_ar_06_hint_spent.png
tap BackButton
advance 1
set-store current_unlock_level int 5
set-store last_playing_order int 5
tap PlayButton
advance 1.5
tap-if GotItButton
solve
advance 1.2
expect-screen GameComplete
screenshot feel_ar_07_level_end_confetti.png
advance 2.8
screenshot feel_ar_08_chapter_end.png
tap NextButton
advance 0.3
screenshot feel_ar_09_chapter_coins_arriving.png
expect-no-log renderer: no picture
expect-no-log text: font
