# A fresh install starts on the loading screen, counts the launch, applies the packaged
# configuration (no server) and reaches the main scene after its minimum time of 30 ticks.
expect-active LoadingCanvas true
expect-active LoadingBarFill true
expect-log Loading: start
expect-log <Admob canvas>1080,1920
expect-store CommonDataManager_GameOpenCount 1
advance 6.5
expect-log Loading: ready after 30 ticks
expect-active LoadingCanvas true
advance 1.2
expect-log Loading: opening Scene/main
expect-active GameConfig true
expect-active FacebookModel true
quit
