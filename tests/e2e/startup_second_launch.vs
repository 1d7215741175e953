# The same install launched again: the launch count goes on from the first run's and the
# configuration applied then is still in place.
# data-dir-of startup_fresh_install
expect-store CommonDataManager_GameOpenCount 2
expect-log Loading: start
advance 7.7
expect-log Loading: opening Scene/main
quit
