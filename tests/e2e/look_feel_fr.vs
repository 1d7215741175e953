# The level's and the chapter's end in French: the praise on its ribbon, the points, the
# confetti, the chapter's picture. Pictures in screens/WxH/, as look_start.vs says.
# sizes 540x960 1080x2400 1536x2048
# args --scene Scene/main --lang fr
advance 2
back
advance 1
set-store current_unlock_level int 5
set-store last_playing_order int 5
tap PlayButton
advance 1.5
tap-if GotItButton
solve
advance 1.2
expect-screen GameComplete
screenshot feel_fr_01_level_end.png
advance 2.8
screenshot feel_fr_02_chapter_end.png
expect-no-log renderer: no picture
expect-no-log text: font
