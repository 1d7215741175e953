# A fresh install starts on the loading screen, counts the launch, applies the packaged
# configuration (no server) and reaches the main scene after its minimum time of 30 ticks; there
# the game goes to the background and comes back, and quits.
expect-active LoadingCanvas true
expect-active LoadingBarFill true
expect-log Loading: start
expect-log <Admob canvas>1080,1920
expect-log <Admob AdSize:safewidth:dpi:density:adsizewidth:adsizeheight:adheightinpixel>
expect-store CommonDataManager_GameOpenCount 1
advance 5.5
expect-active LoadingCanvas true
advance 1.0
expect-log Loading: ready after 30 ticks
expect-active LoadingCanvas true
advance 1.2
expect-log Loading: opening Scene/main
expect-log [Firebase]check init true
expect-active GameServices true
expect-active GameConfig true
expect-active FacebookModel true
# Away and back: reminders while away, and no pause ad on the first return of the run.
pause
expect-log NOTIFY:REGISTER
resume
expect-log NOTIFY:CANCELALL
expect-log PauseAd:0
pause
resume
expect-log PauseAd:1
quit
