# The gear opens the settings popup; the sound switch goes off and the popup closes. The next
# launch of the same install (settings_relaunch.vs) finds the switch still off.
# args --scene Scene/main
advance 2
back
advance 1
expect-active SettingsPanel false
tap SettingsButton
advance 1
expect-active SettingsPanel true
expect-active SoundSwitchOn true
tap SoundSwitch
advance 0.2
expect-active SoundSwitchOff true
expect-active MusicSwitchOn true
tap SettingsCloseButton
advance 1
expect-active SettingsPanel false
quit
