# A fresh install plays levels 1 to 12: the two guides of level 1, bonus words on levels 2, 6 and
# 8, a hint on level 7, and the chapter rewards of levels 5 and 10. The expected numbers are
# worked out from the packaged configuration (Data/quillet) and the English content:
#   hint_coins 25, bonus_coins 2, star_coins 5, chapter_reward_coins 50,
#   brilliance_number 1, 2, 3, 5, 8, 10 (the n-th correct word in a row earns entry n).
#
# Coins, from 200:
#   level 2   bonus OWN                                  +2          202
#   level 3   star word "sue": its first letter          +5          207
#   level 4   star word "tap": its first letter          +5          212
#   level 5   star word "net": its first letter          +5          217
#             chapter reward                             +50         267
#   level 6   bonus NOPE, PEON                           +4
#             star word "open": its first letter         +5          276
#   level 7   a hint                                     -25         251
#   level 8   star word PAST (capitals): four letters    +20
#             bonus PATS                                 +2          273
#   level 10  star word READ: four letters               +20
#             chapter reward                             +50         343
# Brilliance (words in a row per level; bonus words count in the run):
#   1: CAT ACT 1+2=3; 2: OWN WON NOW 1+2+3=6; 3, 4, 5: two words, 3 each;
#   6: NOPE PEON OPEN ONE PEN 1+2+3+5+8=19; 7: three words 6; 8: PATS PAST SAT TAP 1+2+3+5=11;
#   9: three words 6; 10: four words 11; 11: five words 19; 12: four words 11
#   total 3+6+3+3+3+19+6+11+6+11+19+11 = 101
advance 8.8
expect-screen Home
# Bonus words and star letters count only once the word tables are built (on their own thread).
wait-word-tables
# The day's first launch opens the daily gift; this player closes it without collecting.
advance 1.5
expect-active DailyRewardPanel true
back
expect-active DailyRewardPanel false
expect-coins 200
expect-text CoinText 200
tap PlayButton
advance 1
# Level 1: the first guide asks for CAT, the second for ACT.
expect-screen GamePlay
expect-text LevelText Level 1
expect-active FirstEnterGame true
solve
advance 2.5
expect-screen GameComplete
expect-store brilliance_point 3
tap NextButton
advance 1.5
# Level 2: the first bonus word brings its guide.
expect-text LevelText Level 2
swipe OWN
advance 1
expect-active BonusWordFirstFoundGuide true
tap GotItButton
expect-text BonusWordNumber 1
solve
advance 2.5
expect-screen GameComplete
expect-coins 202
expect-store brilliance_point 9
tap NextButton
advance 1.5
# Level 3: the first star on the board brings its guide.
expect-text LevelText Level 3
expect-active ChallengeWordFirstFoundGuide true
tap GotItButton
solve
advance 2.5
expect-coins 207
tap NextButton
advance 1.5
expect-text LevelText Level 4
tap-if GotItButton
solve
advance 2.5
expect-coins 212
tap NextButton
advance 1.5
# Level 5 ends chapter 1: the button collects the chapter reward.
expect-text LevelText Level 5
tap-if GotItButton
solve
advance 2.5
expect-screen GameComplete
expect-active CollectText true
expect-coins 217
tap NextButton
expect-coins 267
advance 2
expect-text LevelText Level 6
tap-if GotItButton
swipe NOPE
swipe PEON
advance 1
expect-text BonusWordNumber 2
solve
advance 2.5
expect-coins 276
expect-store brilliance_point 37
tap NextButton
advance 1.5
# Level 6 is a review level: the rating view opens over level 7; the player closes it.
expect-active RateView true
tap RateCloseButton
advance 0.5
# Level 7: one hint.
expect-text LevelText Level 7
tap-if GotItButton
tap HintButton
advance 1
expect-coins 251
solve
advance 2.5
expect-coins 251
tap NextButton
advance 1.5
expect-text LevelText Level 8
tap-if GotItButton
swipe PATS
advance 1
solve
advance 2.5
expect-coins 273
tap NextButton
advance 1.5
expect-text LevelText Level 9
tap-if GotItButton
solve
advance 2.5
tap NextButton
advance 1.5
# Level 10 ends chapter 2.
expect-text LevelText Level 10
tap-if GotItButton
solve
advance 2.5
expect-active CollectText true
expect-coins 293
tap NextButton
advance 2
expect-text LevelText Level 11
tap-if GotItButton
solve
advance 2.5
tap NextButton
advance 1.5
expect-text LevelText Level 12
tap-if GotItButton
solve
advance 2.5
expect-screen GameComplete
# The end: the balance, the total, the level reached, and nothing of level 12 left in the store.
expect-coins 343
expect-text CoinText 343
expect-store player_own_coins 343
expect-store brilliance_point 101
expect-store current_unlock_level 13
expect-store last_playing_order 13
expect-store matched_level_word absent
expect-store bonus_Dictionary_Word absent
expect-store save_hint_word absent
expect-store hint_word_index absent
expect-store playing_Game_Combo_Key 0
expect-store playing_Game_Brilliance_Point_Key 0
expect-store temp_Playing_BrilliancePointKey 0
quit
