# data-dir-of kill_between_last_word_and_complete
# The next launch pays what the completed level had earned, once.
# expect-output paid what the last completed level had earned
# args --log
advance 8.8
expect-screen Home
expect-coins 202
expect-store brilliance_point 6
expect-store pending_level_coins absent
expect-store pending_level_brilliance absent
expect-store last_playing_order 3
