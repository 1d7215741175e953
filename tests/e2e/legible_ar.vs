# The screens of legible.vs in Arabic (the bonus-word part is English only): every text stands
# out from what is behind it, at each size.
# sizes 540x960 1080x2400 1536x2048
# args --lang ar
set-store count_down_for_half_price string now
set-store cound_down_time int 1800
advance 1
advance 9
expect-screen Home
advance 1
expect-active DailyRewardPanel true
expect-legible
tap GiftBox1
advance 2
expect-legible
back
advance 1
expect-legible
tap SettingsButton
advance 1
expect-legible
tap SettingsCloseButton
advance 1
open UpdateDialog
advance 1
expect-legible
tap UpdateCloseButton
advance 1
tap HomeChapterButton
advance 1
expect-screen ChapterSelect
expect-legible
tap ChapterItem1
advance 1
expect-screen LevelSelect
expect-legible
tap LevelItem1
advance 1.5
expect-screen GamePlay
expect-legible
solve
advance 4
expect-screen GameComplete
expect-legible
tap NextButton
advance 1.5
tap-if GotItButton
advance 1
tap CoinButton
advance 1
expect-active FreeCoinsPanel true
expect-legible
back
advance 1
tap DictionaryButton
advance 1
expect-active DictionaryPage true
expect-legible
tap DictionaryCloseButton
advance 1
# The skies of further chapters, pale and dark.
tap BackButton
advance 1
set-store current_unlock_level int 8
set-store last_playing_order int 8
tap PlayButton
advance 2
tap-if GotItButton
advance 0.5
expect-legible
tap BackButton
advance 1
set-store current_unlock_level int 15
set-store last_playing_order int 15
tap PlayButton
advance 2
tap-if GotItButton
advance 0.5
expect-legible
tap BackButton
advance 1
set-store current_unlock_level int 30
set-store last_playing_order int 30
tap PlayButton
advance 2
tap-if GotItButton
advance 0.5
expect-legible
tap BackButton
advance 1
set-store current_unlock_level int 45
set-store last_playing_order int 45
tap PlayButton
advance 2
tap-if GotItButton
advance 0.5
expect-legible
tap BackButton
advance 1
set-store current_unlock_level int 75
set-store last_playing_order int 75
tap PlayButton
advance 2
tap-if GotItButton
advance 0.5
expect-legible
tap BackButton
advance 1
set-store current_unlock_level int 150
set-store last_playing_order int 150
tap PlayButton
advance 2
tap-if GotItButton
advance 0.5
expect-legible
# A chapter's end (level 10), once its confetti has settled.
tap BackButton
advance 1
set-store current_unlock_level int 10
set-store last_playing_order int 10
tap PlayButton
advance 2
tap-if GotItButton
solve
advance 5
expect-screen GameComplete
expect-legible
