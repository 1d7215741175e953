# The screens to check by looking, from a fresh install: the loading screen, the day's gift, home,
# level 1 with its guide and a stroke under way, a found word, the level-complete screen, level 2
# with a bonus word and the bonus-word list. Each size writes its pictures to screens/WxH/ of the
# build's tests/e2e folder; open them after a layout change.
# sizes 540x960 1080x2400 1536x2048
advance 1
screenshot start_01_loading.png
advance 9
expect-screen Home
advance 1
expect-active DailyRewardPanel true
screenshot start_02_daily_gift.png
tap GiftBox1
advance 2
screenshot start_03_daily_gift_open.png
back
advance 1
expect-active DailyRewardPanel false
screenshot start_04_home.png
tap PlayButton
advance 1.5
expect-text LevelText Level 1
screenshot start_05_level1_guide.png
# Mid-stroke: the path from C through A, the finger still down, the bubble spelling "CA".
stroke CA
screenshot start_06_level1_stroke.png
release
advance 0.5
solve
advance 0.3
screenshot start_07_level1_found.png
advance 4
expect-screen GameComplete
screenshot start_08_level_complete.png
tap NextButton
advance 1.5
expect-text LevelText Level 2
tap-if GotItButton
# OWN is a bonus word of level 2.
swipe OWN
advance 0.3
screenshot start_09_bonus_word.png
advance 2
screenshot start_10_bonus_guide.png
tap-if GotItButton
advance 1
tap BonusWordButton
advance 1
expect-active BonusDictionaryView true
screenshot start_11_bonus_words.png
expect-no-log renderer: no picture
expect-no-log text: font
