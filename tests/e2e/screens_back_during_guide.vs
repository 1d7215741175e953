# The back key during a tutorial guide closes the guide and nothing else: the player stays on the
# level, its shade goes, the bar buttons answer again, and the next back goes home. Coming back to
# level 1, the player plays on without a guide.
# args --scene Scene/main
advance 2
back
tap PlayButton
wait-active FirstEnterGame 2
expect-screen GamePlay
advance 0.3
back
advance 0.5
expect-screen GamePlay
expect-absent FirstEnterGame
expect-absent Shade
tap BackButton
advance 1
expect-screen Home
tap HomeChapterButton
advance 1
expect-screen ChapterSelect
back
advance 1
tap PlayButton
advance 1.5
expect-screen GamePlay
expect-absent FirstEnterGame
swipe CAT
advance 1.5
expect-store matched_level_word CAT
