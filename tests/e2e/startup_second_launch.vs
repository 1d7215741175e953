# The same install launched again: the launch count goes on from the first run's, and level 1
# comes back with the word found before, then is finished.
# data-dir-of startup_fresh_install
expect-store CommonDataManager_GameOpenCount 2
expect-log Loading: start
advance 7.7
expect-log Loading: opening Scene/main
advance 1
expect-screen Home
expect-store matched_level_word CAT
tap PlayButton
advance 1
expect-screen GamePlay
expect-text LevelText Level 1
expect-store matched_level_word CAT
swipe ACT
advance 3
expect-store current_unlock_level 2
quit
