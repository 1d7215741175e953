# Every text on every screen stands out from what is drawn behind it (WCAG contrast: 4.5 for body
# text, 3 for large; see platform/sdl/Legibility.h): loading, the day's gift, home, settings, the
# chapter and level screens, the play screen with a half-price hint and the bonus count, in
# skies of several chapters, the free-coins offer, the dictionary page, the bonus words and the
# level's and the chapter's end. legible_fr.vs and legible_ar.vs walk the same screens in French
# and Arabic. A failure prints each text with its screen, its contrast and what it needs.
# sizes 540x960 1080x2400 1536x2048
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
# OWN is a bonus word of level 2: its count shows on the bonus button's badge.
swipe OWN
advance 2.3
expect-legible
tap-if GotItButton
advance 1
expect-legible
tap BonusWordButton
advance 1
expect-active BonusDictionaryView true
expect-legible
back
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
