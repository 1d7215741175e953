# data-dir-of kill_on_complete_screen
# The chapter reward (chapter_reward_coins 50) is paid at the next launch; the brilliance the
# complete screen had already added is not added again.
advance 8.8
expect-screen Home
expect-coins 255
expect-store brilliance_point 3
expect-store pending_level_coins absent
expect-store last_playing_order 6
