# Legibility and the board to check by looking: the play screen with a half-price hint (old price
# struck through, the time left on its plate) and the bonus count on its badge, the board's empty
# cells over pale and dark skies and on a tall phone, the free-coins offer with its Watch label
# clear of the coin, the chapter cards' numbers, a guide with its button. look_legible_fr.vs and
# look_legible_ar.vs show the same in French and Arabic. Pictures in screens/WxH/, as
# look_start.vs says.
# sizes 540x960 1080x2400 1536x2048
# args --scene Scene/main
set-store count_down_for_half_price string now
set-store cound_down_time int 1800
set-store current_unlock_level int 2
set-store last_playing_order int 2
advance 2
back
advance 1
tap PlayButton
advance 2
tap-if GotItButton
wait-word-tables
# OWN is a bonus word of level 2.
swipe OWN
advance 2.3
screenshot legible_01_bonus_guide.png
tap-if GotItButton
advance 1
screenshot legible_02_half_price_bonus_badge.png
tap CoinButton
advance 1
screenshot legible_03_free_coins_watch.png
back
advance 1
tap BackButton
advance 1
tap HomeChapterButton
advance 1
screenshot legible_04_chapter_numbers.png
back
advance 1
set-store current_unlock_level int 30
set-store last_playing_order int 30
tap PlayButton
advance 2
tap-if GotItButton
advance 0.5
screenshot legible_05_board_pale_sky_level30.png
tap BackButton
advance 1
set-store current_unlock_level int 14
set-store last_playing_order int 14
tap PlayButton
advance 2
tap-if GotItButton
advance 0.5
screenshot legible_06_board_level14.png
tap BackButton
advance 1
set-store current_unlock_level int 618
set-store last_playing_order int 618
tap PlayButton
advance 2
tap-if GotItButton
advance 0.5
screenshot legible_07_board_8_letters_level618.png
expect-no-log renderer: no picture
expect-no-log text: font
