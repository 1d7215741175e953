# Play tapped as soon as home shows after backing out of a level (the screen switch's lock still
# running) opens the level all the same, and so does a tap once the lock is over. The leaving
# play screen, drawn over home while it fades, takes none of these touches.
# args --scene Scene/main
set-store current_unlock_level int 7
set-store last_playing_order int 7
advance 2
back
tap PlayButton
advance 1.5
expect-screen GamePlay
tap-if GotItButton
tap BackButton
expect-screen Home
# home shows 0.1 s after the switch (its fade-in begins); the lock runs to 0.6 s
advance 0.15
tap PlayButton
advance 1.5
expect-screen GamePlay
expect-text LevelText Level 7
tap BackButton
advance 1.5
tap PlayButton
advance 1.5
expect-screen GamePlay
