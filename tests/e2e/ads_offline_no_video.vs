# args --ads test-offline
# A fresh install without a network: the consent information cannot be refreshed (logged, no
# form), start-up is not held up, every ad request fails and is retried later, and the daily
# gift's video button says that no video is ready while the gift itself can still be collected.
advance 1
expect-log <Consent>GatherConsent
expect-log <Consent><Error>Error making request: the network is unavailable.
expect-active ConsentForm false
advance 8
expect-screen Home
expect-log <<OpenAds>>Failed to load the ad. (reason: code 2: Network error.)
expect-log <Admob Mediation>: Interstitial failed to load with error code: code 2: Network error.
expect-log Delay Run function in 2 second
advance 1.5
expect-active DailyRewardPanel true
expect-active DailyNoVideoText false
tap WatchVideoButton
advance 0.2
expect-ad none
expect-active DailyNoVideoText true
expect-text DailyNoVideoText No video is ready right now. Please try again later.
expect-active DailyRewardPanel true
advance 2
expect-active DailyNoVideoText false
# The gift itself still pays: pick a box, collect.
tap GiftBox0
advance 2
tap CollectButton
advance 1.5
expect-active DailyRewardPanel false
expect-coins 230
expect-log <Admob Applovin>Video failed
quit
