# expect-exit 137
# The game is killed on the complete screen of a chapter's last level, before "Collect".
# (kill_on_complete_screen_relaunch.vs opens the game again on this data folder.)
set-store current_unlock_level int 5
set-store last_playing_order int 5
set-store play_before int 0
advance 8.8
expect-screen Home
wait-word-tables
advance 1.5
expect-active DailyRewardPanel true
back
tap PlayButton
advance 1
expect-text LevelText Level 5
tap-if GotItButton
# The star word's first letter pays 5 coins at once; two words in a row: 1+2 brilliance.
solve
advance 2.5
expect-screen GameComplete
expect-active CollectText true
expect-coins 205
expect-store brilliance_point 3
kill
