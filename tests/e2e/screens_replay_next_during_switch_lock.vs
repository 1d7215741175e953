# A replayed level's complete screen shows Next before the screen switch's lock has run out; a
# tap on its very first frame still leads on: to the level reached after an ordinary level, to
# the chapter screen after a chapter's last level (whose button area hides on the tap).
# args --scene Scene/main
set-store current_unlock_level int 7
set-store last_playing_order int 7
advance 2
back
tap HomeChapterButton
advance 1
tap ChapterItem1
advance 1
tap LevelItem3
advance 1.5
tap-if GotItButton
solve
wait-active NextButton
expect-screen GameComplete
tap NextButton
advance 1.5
expect-screen GamePlay
expect-text LevelText Level 7
tap BackButton
advance 1
tap HomeChapterButton
advance 1
tap ChapterItem1
advance 1
tap LevelItem5
advance 1.5
tap-if GotItButton
solve
wait-active NextButton
expect-screen GameComplete
tap NextButton
advance 1.5
expect-screen ChapterSelect
