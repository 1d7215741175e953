# args --ads test
# data-dir-of ads_first_interstitial
# The next day's launch of the install that declined consent and saw its first interstitial:
# no consent form (the choice is stored), the app-open ad at the end of the loading screen (the
# unlocked level is above 3), then the daily gift's video watched to its end pays twice the gift;
# the settings popup's privacy options reopen the consent form.
set-store another_day string 19990101
advance 1
expect-log <Consent><Complete>gathered or not required
expect-log <Consent>has already been gathered or not required.
expect-active ConsentForm false
advance 7.5
expect-log <Admob Mediation>OpenAds Show
expect-ad open
expect-log <<OpenAds>>Displayed app open ad
expect-log <Admob Firebase>[AdmobMedia][open][USD][0.0025]
expect-active LoadingCanvas true
advance 1
tap TestAdCloseButton
advance 1
expect-log <<OpenAds>>Closed app open ad
expect-screen Home
advance 1.5
expect-active DailyRewardPanel true
expect-coins 210
tap WatchVideoButton
advance 0.5
expect-ad rewarded
expect-active TestAdSkipButton true
expect-active TestAdCloseButton false
expect-log <Admob Mediation>Show video
advance 10
expect-log <Admob Mediation>: Rewarded ad received reward
expect-active TestAdCloseButton true
tap TestAdCloseButton
advance 1.5
expect-ad banner
expect-log HandleRewardBasedVideoRewarded event received for
# The gift drawn today is 30 coins: the video pays 2 x 30 (the generic video credit of 25 and
# the gift's own 35).
expect-coins 270
advance 1
expect-active DailyRewardPanel false
# The settings popup's privacy options bring the consent form back; this time the player
# consents, and the ads served from now on are personalised.
tap SettingsButton
advance 1
expect-active PrivacyOptionsButton true
screenshot settings_privacy_options.png
tap PrivacyOptionsButton
advance 0.2
expect-log Showing privacy options form.
expect-active ConsentForm true
expect-text ConsentTitle Privacy options
tap ConsentAcceptButton
advance 0.5
expect-active ConsentForm false
expect-log <Consent>choice stored: personalised ads
quit
