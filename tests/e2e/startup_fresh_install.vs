# A fresh install starts on the loading screen, counts the launch, applies the packaged
# configuration (no server) and reaches home after its minimum time of 30 ticks. The player
# starts level 1, spells one of its words, leaves the game and comes back, and quits.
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
expect-active GameConfig true
expect-active FacebookModel true
advance 1
expect-screen Home
# Level 1: CAT across, ACT down.
tap PlayButton
advance 1
expect-screen GamePlay
expect-text LevelText Level 1
swipe CAT
advance 1.5
expect-store matched_level_word CAT
# Away and back: reminders while away, and no pause ad on the first return of the run.
pause
expect-log NOTIFY:REGISTER
advance 0.5
resume
expect-log NOTIFY:CANCELALL
expect-log PauseAd:0
expect-screen GamePlay
expect-store matched_level_word CAT
quit
