# args --ads test --scene Scene/main
# The ad policy on the test networks, for a player at level 8: the banner from the start (above
# banner_ads after_level 3); the level interstitial after level 8; none after a replay of an
# earlier level (a level below the last interstitial's); no pause interstitial on the first
# return from the background, and on a later one an interstitial behind the 2-second cover.
set-store current_unlock_level int 8
set-store last_playing_order int 8
advance 2
back
advance 2
expect-ad banner
expect-active BannerAd true
# Away and back: the first return of the run shows no pause interstitial, loaded or not.
pause
advance 0.5
resume
expect-log PauseAd:0
advance 2.5
expect-ad banner
tap PlayButton
advance 1.5
tap-if GotItButton
expect-text LevelText Level 8
solve
advance 2.5
expect-screen GameComplete
expect-ad interstitial
advance 3
tap TestAdCloseButton
advance 1
expect-ad banner
tap NextButton
advance 2
expect-text LevelText Level 9
# A replay of level 3 from the level screen: refused, the level difference is negative.
tap BackButton
advance 1.5
expect-screen Home
tap HomeChapterButton
advance 1.5
tap ChapterItem1
advance 1.5
tap LevelItem3
advance 1.5
tap-if GotItButton
solve
advance 2.5
expect-screen GameComplete
expect-log ShouldShowInterstitalAD:every2
expect-ad banner
tap NextButton
advance 2
# A later return does show one, behind the cover that holds the wheel for 2 seconds (the
# interstitial's own pause and return counted as the second).
pause
advance 0.5
resume
expect-log PauseAd:2
advance 0.2
expect-active ADcover true
expect-ad banner
advance 2
expect-ad interstitial
advance 3
tap TestAdCloseButton
advance 0.5
expect-log PauseAd:true
expect-ad banner
quit
