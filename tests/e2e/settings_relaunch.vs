# The install of settings_sound_off.vs launched again: the sound switch is still off, the others on.
# args --scene Scene/main
# data-dir-of settings_sound_off
advance 2
tap SettingsButton
advance 1
expect-active SettingsPanel true
expect-active SoundSwitchOff true
expect-active MusicSwitchOn true
expect-active NotificationSwitchOn true
back
advance 1
expect-active SettingsPanel false
quit
