# The chapter and level screens' buttons tapped at the worst moments: the page arrows while the
# screen still fades in and while a page slides, a card twice within the screen switch's lock,
# a level twice while the level screen comes in. Each tap does its one thing once: the
# arrows turn a page each, one level screen opens, one level plays.
# args --scene Scene/main
set-store current_unlock_level int 200
set-store last_playing_order int 200
advance 2
back
tap HomeChapterButton
# chapter 14 is on the second page: both arrows show
expect-active ChapterPagePrevious true
expect-active ChapterPageNext true
tap ChapterPageNext
advance 0.05
tap ChapterPageNext
advance 0.05
tap ChapterPagePrevious
advance 0.05
tap ChapterPagePrevious
advance 0.05
tap ChapterPagePrevious
advance 1
expect-screen ChapterSelect
# back on the first page: nothing further back
expect-active ChapterPagePrevious false
expect-active ChapterPageNext true
tap ChapterItem3
tap ChapterItem3
advance 0.2
tap ChapterItem2
advance 1
expect-screen LevelSelect
expect-text LevelScreenTitle 11 - 20
tap BackButton
advance 1
expect-screen ChapterSelect
tap ChapterItem3
advance 0.3
tap LevelItem12
tap LevelItem12
advance 1.5
expect-screen GamePlay
tap-if GotItButton
expect-text LevelText Level 12
tap BackButton
advance 1
expect-screen Home
expect-no-log ApplicationSceneManager: a word is flying
