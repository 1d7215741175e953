# The screens to check by looking for notices, guides, level selection and replays: the level
# screen before any level was played, the "already found" and wrong-length notices, the star-word
# guide of level 3, the first finished series' guide, a replay of level 3 by a player in chapter 4 (its chapter's picture and
# colour), and the chapter screen at the end of the catalogue. Pictures in screens/WxH/, as
# look_start.vs says.
# sizes 540x960 1080x2400 1536x2048
# args --scene Scene/main
advance 2
back
advance 0.5
tap HomeChapterButton
advance 1
tap ChapterItem1
advance 1
expect-screen LevelSelect
screenshot guides_01_level_select_first.png
back
advance 1
back
advance 1
set-store current_unlock_level int 2
set-store last_playing_order int 2
tap PlayButton
advance 1.5
wait-word-tables
# OWN is a bonus word of level 2: found once (its guide), then again.
swipe OWN
advance 1
tap-if GotItButton
advance 0.5
swipe OWN
advance 0.55
screenshot guides_02_notice_bonus_again.png
advance 1
tap BackButton
advance 1
set-store current_unlock_level int 3
set-store last_playing_order int 3
tap PlayButton
wait-active ChallengeWordFirstFoundGuide
advance 0.3
screenshot guides_03_star_guide.png
tap GotItButton
advance 0.5
tap BackButton
advance 1
# A player just past the first series meets its guide on the chapter screen.
set-store current_unlock_level int 6
set-store last_playing_order int 6
tap HomeChapterButton
wait-active FirstCompleteOneSeries 2
screenshot guides_06_series_guide.png
tap GotItButton
advance 0.5
back
advance 1
# Level 25 has words of 4 and 5 letters only.
set-store current_unlock_level int 25
set-store last_playing_order int 25
tap PlayButton
advance 1.5
tap-if GotItButton
advance 0.5
swipe CAR
advance 0.55
screenshot guides_04_notice_wrong_length.png
advance 1
tap BackButton
advance 1
tap HomeChapterButton
advance 1
tap ChapterItem1
advance 1
tap LevelItem3
advance 1.5
expect-text LevelText Level 3
screenshot guides_05_replay_level3.png
tap BackButton
advance 1
set-store current_unlock_level int 21851
set-store last_playing_order int 21851
tap HomeChapterButton
advance 1
screenshot guides_07_last_chapter.png
expect-no-log renderer: no picture
expect-no-log text: font
