# expect-exit 137
# The game is killed in the half second between the last word landing and the complete screen:
# the level has already advanced, so what it earned must be in the same commit.
# (kill_between_last_word_and_complete_relaunch.vs opens the game again on this data folder.)
set-store current_unlock_level int 2
set-store last_playing_order int 2
set-store play_before int 0
advance 8.8
expect-screen Home
wait-word-tables
advance 1.5
expect-active DailyRewardPanel true
back
tap PlayButton
advance 1
expect-text LevelText Level 2
# Bonus word OWN: 2 coins (bonus_coins) at the completion; OWN WON NOW in a row: 1+2+3 brilliance.
swipe OWN
advance 1
tap-if GotItButton
expect-text BonusWordNumber 1
solve
advance 0.1
expect-store last_playing_order 3
expect-screen GamePlay
expect-coins 200
kill
