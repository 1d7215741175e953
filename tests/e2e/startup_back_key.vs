# The device back key in the main scene: nothing within 0.7 s of a screen switch, back from the
# play screen to home (a guide up is closed first), and on home the game quits (the script ends
# there).
# args --log
# expect-output (BACKCLOSE)
# expect-output NOTIFY:REGISTER
advance 8.8
expect-screen Home
# The back key first closes the day's gift, which a fresh install opens over home.
advance 1.5
expect-active DailyRewardPanel true
back
expect-active DailyRewardPanel false
expect-screen Home
tap PlayButton
back
expect-screen GamePlay
advance 0.5
back
advance 0.5
expect-screen GamePlay
advance 0.3
# Level 1's guide is up by now: the first back closes it, the next goes home.
expect-active FirstEnterGame true
back
advance 0.2
expect-screen GamePlay
expect-absent FirstEnterGame
back
advance 0.2
expect-screen Home
advance 1
back
# The game has quit: this line is never played.
expect-screen GameComplete
