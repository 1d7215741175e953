# A resources folder that is not there stops the game at once with the reason, not on an empty
# home screen.
# args --assets no-such-assets-folder
# expect-exit 2
# expect-output the game's resources folder 'no-such-assets-folder' is missing; start the game with --assets DIR
advance 1
