# The level's and the chapter's end on every phone shape, to check by looking: the panel and its
# parts fill the height between the bar and the button row (bonus words' button, next,
# dictionary) on its tray at the foot of the screen, on 9:16, 9:20, 9:22 and 3:4 alike; and a small
# board on the play screen, its cells grown into the room between the bar and the wheel.
# look_level_end_fr.vs and look_level_end_ar.vs show the same in French and Arabic.
# Pictures in screens/WxH/, as look_start.vs says.
# sizes 540x960 1080x1920 1080x2400 1080x2640 1536x2048
# args --scene Scene/main
advance 2
back
advance 1
set-store current_unlock_level int 12
set-store last_playing_order int 12
tap PlayButton
advance 1.5
tap-if GotItButton
swipe ERA
advance 0.8
tap-if GotItButton
# All four bonus words: their 8 coins fly as two (one coin for every 5 paid).
swipe ARES
advance 0.8
swipe ERAS
advance 0.8
swipe SEAR
advance 0.8
swipe SEA
advance 0.8
swipe ARE
advance 0.8
solve
advance 1.2
expect-screen GameComplete
screenshot level_end_01_reveal.png
advance 0.4
screenshot level_end_02_bonus_coins_flying.png
advance 0.9
screenshot level_end_02_bonus_payout_in_the_row.png
advance 2
expect-coins 208
expect-legible
screenshot level_end_03_settled.png
tap NextButton
advance 1.5
tap BackButton
advance 1
set-store current_unlock_level int 5
set-store last_playing_order int 5
tap PlayButton
advance 1.5
tap-if GotItButton
advance 0.5
screenshot level_end_04_small_board.png
solve
advance 4
expect-screen GameComplete
expect-active SeriesCompleted true
expect-legible
screenshot level_end_05_chapter_end.png
tap NextButton
advance 0.3
screenshot level_end_06_chapter_coins_leaving.png
expect-no-log renderer: no picture
expect-no-log text: font
