# A five-minute session for the memory measure (bench/session_memory.cpp): a fresh install from
# the loading screen through the day's gift to level after level, solved, completed and moved on,
# for over 300 s of game time, with a screenshot now and then so the renderer's pictures and fonts
# are in memory too. The blocks are alike: one per level.
advance 10
back
advance 1
tap PlayButton
advance 1.5
# level 1
tap-if GotItButton
screenshot session_level1.png
solve
advance 5
tap NextButton
advance 3
# level 2
tap-if GotItButton
solve
advance 5
tap NextButton
advance 3
# level 3
tap-if GotItButton
solve
advance 5
tap NextButton
advance 3
# level 4
tap-if GotItButton
solve
advance 5
tap NextButton
advance 3
# level 5
tap-if GotItButton
solve
advance 5
tap NextButton
advance 3
# level 6
tap-if GotItButton
solve
advance 5
tap NextButton
advance 3
# level 7, under the rating view that level 6 offers
tap-if RateCloseButton
advance 0.5
tap-if GotItButton
solve
advance 5
tap NextButton
advance 3
# level 8
tap-if GotItButton
solve
advance 5
tap NextButton
advance 3
# level 9
tap-if GotItButton
solve
advance 5
tap NextButton
advance 3
# level 10
tap-if GotItButton
screenshot session_level10.png
solve
advance 5
tap NextButton
advance 3
# level 11
tap-if GotItButton
solve
advance 5
tap NextButton
advance 3
# level 12
tap-if GotItButton
solve
advance 5
tap NextButton
advance 3
# level 13
tap-if GotItButton
solve
advance 5
tap NextButton
advance 3
# level 14
tap-if GotItButton
solve
advance 5
tap NextButton
advance 3
# level 15
tap-if GotItButton
solve
advance 5
tap NextButton
advance 3
# level 16
tap-if GotItButton
solve
advance 5
tap NextButton
advance 3
# level 17
tap-if GotItButton
solve
advance 5
tap NextButton
advance 3
# level 18
tap-if GotItButton
solve
advance 5
tap NextButton
advance 3
# level 19
tap-if GotItButton
solve
advance 5
tap NextButton
advance 3
# level 20
tap-if GotItButton
screenshot session_level20.png
solve
advance 5
tap NextButton
advance 3
# level 21, under the rating view that level 20 offers
tap-if RateCloseButton
advance 0.5
tap-if GotItButton
solve
advance 5
tap NextButton
advance 3
# level 22
tap-if GotItButton
solve
advance 5
tap NextButton
advance 3
# level 23
tap-if GotItButton
solve
advance 5
tap NextButton
advance 3
# level 24
tap-if GotItButton
solve
advance 5
tap NextButton
advance 3
# level 25
tap-if GotItButton
solve
advance 5
tap NextButton
advance 3
# level 26
tap-if GotItButton
solve
advance 5
tap NextButton
advance 3
# level 27
tap-if GotItButton
solve
advance 5
tap NextButton
advance 3
# level 28
tap-if GotItButton
solve
advance 5
tap NextButton
advance 3
# level 29
tap-if GotItButton
solve
advance 5
tap NextButton
advance 3
# level 30
tap-if GotItButton
screenshot session_level30.png
solve
advance 5
tap NextButton
advance 3
expect-screen GamePlay
expect-time-past 300
quit
