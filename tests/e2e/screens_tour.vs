# A player's way through the screens: home, a level, back home, the chapter screen, a replayed
# level, home again. The player has reached level 7 (chapter 2); replaying level 3 of chapter 1
# keeps that, and level 7's found word with it.
# args --scene Scene/main
set-store current_unlock_level int 7
set-store last_playing_order int 7
advance 1
expect-screen Home
# The day's first launch opens the daily gift over home; the tour closes it.
advance 1
expect-active DailyRewardPanel true
back
expect-active DailyRewardPanel false
tap PlayButton
advance 1
expect-screen GamePlay
expect-text LevelText Level 7
# A first-time guide may be up (the first star word): dismiss it.
tap-if GotItButton
swipe ONCE
advance 1.5
expect-store matched_level_word ONCE
tap BackButton
advance 1
expect-screen Home
expect-text PlayButtonText Level 7
tap HomeChapterButton
advance 1
expect-screen ChapterSelect
expect-active ChapterItem1 true
expect-active ChapterItem2 true
expect-active CurrentMark true
tap ChapterItem1
advance 1
expect-screen LevelSelect
expect-text LevelScreenTitle 1 - 5
tap LevelItem3
advance 1
expect-screen GamePlay
expect-text LevelText Level 3
tap-if GotItButton
# a replay leaves the level reached where it is, and keeps level 7's found word aside
expect-store current_unlock_level 7
expect-store replay_stash:matched_level_word ONCE
swipe USE
advance 1.5
expect-store matched_level_word USE
tap BackButton
advance 1
expect-screen Home
expect-store current_unlock_level 7
expect-text PlayButtonText Level 7
tap PlayButton
advance 1
expect-screen GamePlay
expect-text LevelText Level 7
expect-store matched_level_word ONCE
expect-store replay_stash_level absent
