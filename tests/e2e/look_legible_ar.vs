# The screens of look_legible.vs in Arabic, the bonus count on its badge included (the bonus-word
# guide is English only). Pictures in screens/WxH/, as look_start.vs says.
# sizes 540x960 1080x2400 1536x2048
# args --scene Scene/main --lang ar
set-store count_down_for_half_price string now
set-store cound_down_time int 1800
set-store current_unlock_level int 6
set-store last_playing_order int 6
advance 2
back
advance 1
tap PlayButton
advance 2
tap-if GotItButton
wait-word-tables
# عمق is one of the four bonus words of level 6: its count shows on the bonus button's badge,
# whose ring runs right to left from the top.
swipe عمق
advance 2.3
tap-if GotItButton
advance 1
screenshot legible_ar_02_half_price_bonus_badge.png
tap CoinButton
advance 1
screenshot legible_ar_03_free_coins_watch.png
back
advance 1
tap BackButton
advance 1
tap HomeChapterButton
advance 1
# Level 6 opens the second chapter: its guide comes first.
tap-if GotItButton
advance 1
screenshot legible_ar_04_chapter_numbers.png
back
advance 1
set-store current_unlock_level int 30
set-store last_playing_order int 30
tap PlayButton
advance 2
tap-if GotItButton
advance 0.5
screenshot legible_ar_05_board_pale_sky_level30.png
tap BackButton
advance 1
set-store current_unlock_level int 14
set-store last_playing_order int 14
tap PlayButton
advance 2
tap-if GotItButton
advance 0.5
screenshot legible_ar_06_board_level14.png
tap BackButton
advance 1
set-store current_unlock_level int 150
set-store last_playing_order int 150
tap PlayButton
advance 2
tap-if GotItButton
advance 0.5
screenshot legible_ar_07_board_8_letters_level618.png
expect-no-log renderer: no picture
expect-no-log text: font
