# The test ads and the consent form to check by looking: the consent form and its manage page
# over the loading screen, the app-open ad at the end of the loading screen, the daily gift's
# rewarded video counting down and earned, the play screen with the banner strip, and the
# interstitial before and after its close button shows. Pictures in screens/WxH/.
# sizes 540x960 1080x2400
# args --ads test
# A player past level 3: the app-open ad is offered at the end of the loading screen.
set-store current_unlock_level int 8
set-store last_playing_order int 8
advance 1
expect-active ConsentForm true
screenshot ads_01_consent_form.png
tap ConsentManageButton
advance 0.2
tap ConsentPersonalisedToggle
advance 0.2
screenshot ads_02_consent_manage.png
tap ConsentSaveButton
advance 0.5
expect-log <Consent>choice stored: personalised ads
advance 7
expect-ad open
advance 0.5
screenshot ads_03_app_open.png
tap TestAdCloseButton
advance 1.5
expect-screen Home
advance 1.5
expect-active DailyRewardPanel true
tap WatchVideoButton
advance 3
expect-ad rewarded
screenshot ads_04_rewarded_countdown.png
advance 7.5
screenshot ads_05_rewarded_earned.png
tap TestAdCloseButton
advance 2.5
expect-active DailyRewardPanel false
tap PlayButton
advance 1.5
tap-if GotItButton
advance 0.5
expect-ad banner
screenshot ads_06_banner.png
solve
advance 2.5
expect-ad interstitial
screenshot ads_07_interstitial.png
advance 3
screenshot ads_08_interstitial_close.png
tap TestAdCloseButton
advance 1
expect-ad banner
expect-no-log renderer: no picture
quit
