# The device popups and the dictionary page to check by looking: settings over home, the rating
# view after level 6, the update prompt, the dictionary page of a level with words found and words
# still hidden. Pictures in screens/WxH/, as look_start.vs says.
# sizes 540x960 1080x2400
# args --scene Scene/main
set-store current_unlock_level int 6
set-store last_playing_order int 6
set-store play_before int 0
advance 2
back
advance 1
tap SettingsButton
advance 1
screenshot popups_01_settings.png
tap SettingsCloseButton
advance 1
open UpdateDialog
advance 1
screenshot popups_02_update.png
tap UpdateCloseButton
advance 1
tap PlayButton
advance 1.5
tap-if GotItButton
solve
advance 4
expect-screen GameComplete
tap NextButton
advance 1.5
expect-active RateView true
tap RateStar3
screenshot popups_03_rate.png
tap RateSubmitButton
advance 1
expect-active RateView false
wait-word-tables
tap-if GotItButton
swipe ONCE
advance 1.5
tap DictionaryButton
advance 1
expect-active DictionaryPage true
screenshot popups_04_dictionary.png
tap DictionaryCloseButton
advance 1
expect-active DictionaryPage false
expect-no-log renderer: no picture
expect-no-log text: font
