# A data folder that cannot be made or written does not stop the game: it starts, plays on what
# it holds in memory, and tells the player once, on screen, that progress cannot be saved.
# args --data-dir /proc/verbosa-no-such-folder/data
advance 1
expect-active SaveProblemNotice true
expect-text SaveProblemCanvas/SaveProblemNotice/Content Your progress cannot be saved on this device right now.
expect-log Store: progress cannot be saved: cannot open settings store
screenshot save_problem.png
advance 6.7
expect-log Loading: opening Scene/main
advance 1
expect-screen Home
expect-active SaveProblemNotice false
tap PlayButton
advance 1
expect-screen GamePlay
swipe CAT
advance 1.5
expect-store matched_level_word CAT
quit
