# The settings popup and the dictionary page in a right-to-left language (no meanings for Arabic:
# the page says so). Pictures in screens/WxH/, as look_start.vs says.
# sizes 540x960 1080x2400
# args --scene Scene/main --lang ar
set-store current_unlock_level int 3
set-store last_playing_order int 3
set-store play_before int 0
advance 2
back
advance 1
tap SettingsButton
advance 1
expect-active SettingsPanel true
screenshot popups_ar_01_settings.png
back
advance 1
tap PlayButton
advance 1.5
tap-if GotItButton
tap DictionaryButton
advance 1
expect-active DictionaryPage true
screenshot popups_ar_02_dictionary.png
expect-no-log renderer: no picture
expect-no-log text: font
