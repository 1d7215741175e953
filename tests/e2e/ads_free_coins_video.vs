# args --ads test
# The free-coins video on the test networks: a hint refused for want of coins offers it; a video
# skipped before its end pays nothing and closes the offer, which comes back usable on the next
# refused hint; a video watched to its end pays the configured 25 coins; the play screen's video
# button does the same.
set-store current_unlock_level int 8
set-store last_playing_order int 8
set-store player_own_coins float 10
advance 9
tap ConsentDeclineButton
# A player past level 3 sees the app-open ad at the end of the loading screen.
expect-ad open
tap TestAdCloseButton
advance 3
expect-screen Home
expect-active DailyRewardPanel true
back
advance 1
tap PlayButton
advance 1.5
tap-if GotItButton
expect-coins 10
tap HintButton
advance 0.5
expect-active FreeCoinsPanel true
tap WatchButton
advance 1
expect-ad rewarded
advance 2
tap TestAdSkipButton
advance 1.5
expect-ad banner
expect-log HandleRewardBasedVideoClosed event received
expect-log Reward:closedialog
expect-active FreeCoinsPanel false
expect-coins 10
# Offered again on the next refused hint, and this time watched to the end.
tap HintButton
advance 0.5
expect-active FreeCoinsPanel true
tap WatchButton
advance 1
expect-ad rewarded
advance 10
tap TestAdCloseButton
advance 1.5
expect-log Reward:findcoin
expect-coins 35
advance 1
expect-active FreeCoinsPanel false
# The play screen's own video button, shown while a video is ready.
advance 3
expect-active VideoIcon true
# The video's coins under its icon, and the banner's texts, read over the sky.
expect-legible
tap VideoIcon
advance 1
expect-ad rewarded
advance 10
tap TestAdCloseButton
advance 1.5
expect-coins 60
quit
