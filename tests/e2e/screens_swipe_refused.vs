# A word the wheel cannot spell is a script error: the run stops with exit status 2.
# expect-exit 2
# expect-output the wheel cannot spell CATS
# args --scene Scene/main
advance 1
expect-screen Home
tap PlayButton
advance 1
expect-screen GamePlay
swipe CATS
