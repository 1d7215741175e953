# The level's and the chapter's end on every phone shape in Arabic: the panel, its parts and the
# button row as look_level_end.vs shows them in English, the row mirrored right to left; and
# a small board on the play screen.
# Pictures in screens/WxH/, as look_start.vs says.
# sizes 540x960 1080x1920 1080x2400 1536x2048
# args --scene Scene/main --lang ar
advance 2
back
advance 1
set-store current_unlock_level int 12
set-store last_playing_order int 12
tap PlayButton
advance 1.5
tap-if GotItButton
solve
advance 1.2
expect-screen GameComplete
screenshot level_end_ar_01_reveal.png
advance 3.3
expect-legible
screenshot level_end_ar_03_settled.png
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
screenshot level_end_ar_04_small_board.png
solve
advance 4
expect-screen GameComplete
expect-active SeriesCompleted true
expect-legible
screenshot level_end_ar_05_chapter_end.png
tap NextButton
advance 0.3
screenshot level_end_ar_06_chapter_coins_leaving.png
expect-no-log renderer: no picture
expect-no-log text: font
