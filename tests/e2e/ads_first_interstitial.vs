# args --ads test
# A fresh install on the test ad networks: the consent form over the loading screen, declined;
# levels 1 to 4 without an interstitial until the configured level (full_ads after_level 5,
# every_level 2: the first one follows level 4, when level 5 is unlocked), which is closed once
# its close button shows; the banner from the level after banner_ads after_level 3.
advance 1
expect-active LoadingCanvas true
expect-active ConsentForm true
expect-log <Consent>GatherConsent
expect-log <Consent>Consent information updated.
expect-log <Consent>LoadAndShowConsentFormIfRequired
expect-active ConsentAcceptButton true
# The form stays while the loading screen ends and home opens beneath it; back does not pass it.
advance 8
expect-screen Home
back
expect-active ConsentForm true
tap ConsentDeclineButton
advance 0.5
expect-active ConsentForm false
expect-log <Consent>choice stored: non-personalised ads
expect-log <Consent>Load and show form success
expect-no-log <Consent><Complete>
# The day's gift: closed without collecting.
advance 1.5
expect-active DailyRewardPanel true
back
expect-ad none
tap PlayButton
advance 1
# Levels 1 to 3: too early for an interstitial; no banner before level 4 is unlocked.
tap-if GotItButton
solve
advance 2.5
expect-screen GameComplete
expect-log ShouldShowInterstitalAD:afterLevel
expect-ad none
tap NextButton
advance 2
tap-if GotItButton
solve
advance 2.5
expect-ad none
tap NextButton
advance 2
expect-text LevelText Level 3
expect-ad none
tap-if GotItButton
solve
advance 2.5
expect-ad banner
tap NextButton
advance 2
# Level 4 unlocked (above 3): the banner, from the network the mobile ads SDK stands for.
expect-text LevelText Level 4
expect-ad banner
expect-log <Admob Mediation>: banner ad loaded
tap-if GotItButton
solve
advance 2.5
# Level 5 unlocked: the first interstitial, on the complete screen's next button.
expect-log TryShowInterstitalAD:ready
expect-log <Admob Mediation>Show full
expect-ad interstitial
expect-store report_fullad_cnt 1
expect-store last_Show_Interstital_level_Key 5
expect-active TestAdFullScreen true
expect-active TestAdCloseButton false
# The ad covers the game: a tap on the next button beneath it does nothing.
tap-if NextButton
expect-screen GameComplete
expect-log NOTIFY:REGISTER
advance 3
expect-active TestAdCloseButton true
tap TestAdCloseButton
advance 0.5
expect-ad banner
expect-log <Admob Mediation>: Interstitial dismissed
expect-log HandleFullAdClosed event received
# The game paused for the ad itself: no resume interstitial.
expect-log PauseAd:true
expect-log <Admob Firebase>[AdmobMedia][full][USD][0.0012]
tap NextButton
advance 2
expect-text LevelText Level 5
quit
