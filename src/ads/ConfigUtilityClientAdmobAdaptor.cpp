/*
 * Serves interstitials, rewarded videos and a banner from two SDKs behind one client: full-screen
 * ads come from the mobile ads SDK when it has one, otherwise from the second SDK, and the banner
 * moves to the second SDK after repeated failures. The public methods lock the shared Core and
 * work on its state; SDK callbacks enter the same Core through Guarded, update it and tell the
 * listeners. Failed loads come back through DelayRun, which waits on the main thread. A host must
 * be set before initialize, and mobile ads requested before that SDK is ready are remembered and
 * loaded when it reports in.
 */
#include "ads/ConfigUtilityClientAdmobAdaptor.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "ads/AdController.h"
#include "ads/AdManager.h"
#include "ads/AdPaidEvent.h"
#include "ads/AdScreenMetrics.h"
#include "content/BackgroundControl.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace Quillet {

namespace {

using engine::Log;

MobileAdPosition ToMobilePosition(BannerPosition pos) {
  return pos == BannerPosition::Bottom ? MobileAdPosition::Bottom : MobileAdPosition::Top;
}

// Both parameters are taken by value because the routine outlives the call that starts it; a
// reference would dangle after the first wait.
engine::Routine WaitThenCall(double seconds, std::function<void()> call) {
  co_await engine::Wait{seconds};
  call();
}

}  // namespace

// Everything the SDK callbacks reach. They hold it weakly and find it dead once the client is
// gone; one recursive lock covers the state, so a callback on an SDK thread and a call from the
// main thread never see it half changed.
struct ConfigUtilityClientAdmobAdaptor::Core : std::enable_shared_from_this<Core> {
  using Lock = std::unique_lock<std::recursive_mutex>;

  // Listeners are called with this lock held, so a handler that calls back into the client on the
  // same thread locks it a second time; a plain mutex would deadlock there.
  std::recursive_mutex mutex;
  // Cleared by the destructor. A callback may already hold the Core and be waiting for the lock at
  // that moment, so a live pointer alone does not prove the client still exists.
  bool alive = true;
  ConfigUtilityClientAdmobAdaptor* owner = nullptr;  // main thread only
  std::shared_ptr<IMobileAdsSdk> mobile;
  std::shared_ptr<IMediationSdk> mediation;
  Settings settings;
  // Null until SetMainThreadQueue or initialize supplies one; DelayRun drops its call while it is
  // null.
  engine::MainThreadQueue* queue = nullptr;

  // The three listeners are null until initialize creates them, and are shared with the client's
  // own fields of the same names.
  std::shared_ptr<AdmobAdaptorInterstitialAdListener> interadListener;
  std::shared_ptr<AdmobAdaptorBannerAdListener> bannerListener;
  std::shared_ptr<AdmobAdaptorRewardVideoAdListener> rewardListener;

  bool isInitialed = false;
  // Until this is true, requests for mobile ads only set the matching "AfterInit" flag below.
  bool admobInitialFinished = false;
  // Read only when a banner view is created, so a change does not resize an existing view.
  BannerSize preferedBannerSize = BannerSize::Banner_Height_Adaptive;
  MobileAdPosition currBannerPos = MobileAdPosition::Bottom;
  // Outcome of the latest banner load from either SDK; a failed reload turns it false again.
  bool bannerLoaded = false;
  // Set by the first successful banner load and not set back afterwards; it separates the first
  // load, which applies the wanted visibility, from later reloads.
  bool bannerAlreadyLoaded = false;
  // A hide requested before the first banner arrived. The first load would otherwise put the
  // banner on screen.
  bool needHideAfterLoaded = false;
  bool loadBannerAfterInit = false;
  bool loadInterstitialAfterInit = false;
  bool loadRewardAfterInit = false;
  // The four retry counters are exponents for BackoffSeconds. Each ad kind of each SDK has its
  // own, so one kind's failures do not lengthen another's wait, and a successful load sets its
  // counter back to 0.
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  int alFullRetryAttempt = 0;
  int alVideoRetryAttempt = 0;
  // Tracks the second SDK's interstitial from its notifications: set when one loads, cleared when
  // it is shown, hidden or fails to display.
  bool alFullIsReady = false;
  bool alVideoIsReady = false;
  std::shared_ptr<IMobileBannerView> bannerView;
  // While an ad is held here, LoadInterstitial does nothing; the slot must be emptied before the
  // next one can be requested.
  std::shared_ptr<IMobileFullScreenAd> interstitial;
  std::shared_ptr<IMobileFullScreenAd> rewardedAd;
  // A request of that kind is under way (so a second call does not start a second one).
  bool interstitialLoading = false;
  bool rewardedLoading = false;

  // Runs `body` with the lock held, if the client is still there. For SDK callbacks.
  template <typename Fn>
  auto Guarded(Fn body) {
    // The weak pointer avoids an ownership cycle: the Core owns the SDKs, and the SDKs hold these
    // callbacks.
    return [weak = weak_from_this(), body](auto&&... args) {
      const std::shared_ptr<Core> core = weak.lock();
      if (!core) return;
      // Declared after the strong pointer, so it is released first; the mutex cannot be destroyed
      // while it is still locked.
      Lock lock(core->mutex);
      if (!core->alive) return;
      body(*core, args...);
    };
  }

  bool RussianContent() const {
    // The settings' own function takes precedence over the game's current language. Underscores
    // are removed before comparing, so "ru_" and "ru" both match while "en_" does not.
    std::string prefix = settings.languagePrefix ? settings.languagePrefix() : BackgroundControl::GetLanguagePrefix();
    prefix.erase(std::remove(prefix.begin(), prefix.end(), '_'), prefix.end());
    return prefix == "ru";
  }

  bool PolicyWantsBanner() const {
    // The settings' own function overrides the policy object. With neither present the answer is
    // false, which keeps a failing banner on the mobile ads SDK.
    if (settings.shouldShowBanner) return settings.shouldShowBanner();
    const AdController* policy = AdController::Instance();
    return policy != nullptr && policy->ShouldShowBannerAD();
  }

  // Step: log, then on the main thread start a routine on the host that waits and calls.
  void DelayRun(double seconds, void (Core::*call)()) {
    Log::Info("Delay Run function in " + std::to_string(static_cast<long long>(seconds)) + " second");
    if (queue == nullptr) return;
    // Load failures arrive on SDK threads, while the host's routine has to be started on the main
    // one. The posted work holds the Core weakly, so a pending retry does not keep a destroyed
    // client's state alive.
    queue->Post([weak = weak_from_this(), seconds, call] {
      const std::shared_ptr<Core> core = weak.lock();
      if (!core) return;
      engine::Component* host = nullptr;
      {
        // The lock covers only the look-up of the host and is released before the routine starts.
        Lock lock(core->mutex);
        if (!core->alive || core->owner == nullptr) return;
        host = core->owner->Host();
      }
      if (host == nullptr) return;  // no host: the call is dropped
      // The client may be destroyed during the wait, so the pointer and the alive flag are checked
      // again. The call then runs under the lock, as an SDK callback does.
      host->StartRoutine(WaitThenCall(seconds, [weak, call] {
        const std::shared_ptr<Core> inner = weak.lock();
        if (!inner) return;
        Lock lock(inner->mutex);
        if (inner->alive) ((*inner).*call)();
      }));
    });
  }

  // --- the mobile ads SDK -----------------------------------------------------------------

  void AdmobInitialized() {
    Log::Info("<Admob Mediation>: Admob SDK Initialized");
    try {
      // The deferred loads call the direct loaders. LoadInterstitial and LoadRewardVideo would
      // only set their flags again, because admobInitialFinished is still false here.
      if (loadInterstitialAfterInit) {
        loadInterstitialAfterInit = false;
        LoadAdmobInterstitial();
      }
      if (loadRewardAfterInit) {
        loadRewardAfterInit = false;
        LoadAdmobRewarded();
      }
      if (loadBannerAfterInit) {
        loadBannerAfterInit = false;
        CreateAndLoadBanner();
      }
    } catch (const std::exception& error) {
      Log::Error("<Admob Mediation>: Error occoured when initial admob");
      Log::Error(error.what());
    }
    // Set after the try block, so an exception from a deferred load does not block later requests:
    // they go straight to the SDK from here on.
    admobInitialFinished = true;
  }

  void LoadInterstitial() {
    if (!admobInitialFinished) {
      loadInterstitialAfterInit = true;
      return;
    }
    if (interstitial == nullptr) LoadAdmobInterstitial();
  }

  void LoadAdmobInterstitial() {
    // A delayed retry and a request from the game can overlap; the second one stops here and
    // shares the result of the first.
    if (interstitialLoading) return;
    interstitialLoading = true;
    mobile->LoadInterstitial(settings.admobInterstitialId, Guarded([](Core& core, MobileAdLoadResult result) {
      core.InterstitialLoaded(std::move(result));
    }));
  }

  void InterstitialLoaded(MobileAdLoadResult result) {
    // Cleared on success and failure alike, since otherwise the scheduled retry would stop at the
    // check in LoadAdmobInterstitial.
    interstitialLoading = false;
    // An error counts as a failure even if an ad came with it, and so does a result with neither.
    if (result.ad == nullptr || result.error) {
      const std::string text = result.error ? result.error->Text() : "no ad";
      Log::Error("<Admob Mediation><<AdmobFullAds>><createInterstitialAdAndLoad> ad failed to load an ad with error : " +
                 text);
      ++interstitialRetryAttempt;
      Log::Info("<Admob Mediation>: Interstitial failed to load with error code: " + text);
      // The counter was raised just before, so the first failure waits 2 s, the second 4 s and the
      // third 8 s, up to the cap. Retrying through LoadInterstitial rather than the direct loader
      // skips the request if an ad has arrived meanwhile.
      DelayRun(BackoffSeconds(interstitialRetryAttempt), &Core::LoadInterstitial);
      interadListener->onALInterstitialFailure();
      return;
    }
    const std::shared_ptr<IMobileFullScreenAd> ad = result.ad;
    Log::Info("<Admob Mediation><<AdmobFullAds>><createInterstitialAdAndLoad>Interstitial ad loaded with response : " +
              ad->ResponseInfo());
    interstitial = ad;
    Log::Info("<Admob Mediation>: Interstitial loaded");
    interstitialRetryAttempt = 0;
    // Set before the listener is told, so its handlers already see the flag.
    AdManager::admob_full_ok = true;
    interadListener->onALInterstitialSuccess();

    // The ad keeps its callbacks; capturing it strongly in them would make it own itself and never
    // be freed.
    const std::weak_ptr<IMobileFullScreenAd> weakAd = ad;
    IMobileFullScreenAd::Callbacks callbacks;
    callbacks.opened = Guarded([](Core& core) {
      Log::Info("<Admob Mediation>: I got InterstitialAdShowSucceededEvent");
      core.interadListener->onALInterstitialShow();
    });
    callbacks.closed = Guarded([weakAd](Core& core) {
      Log::Info("<Admob Mediation>: Interstitial dismissed");
      if (const auto closedAd = weakAd.lock()) closedAd->Destroy();
      // Empties the slot only if it still holds the ad that closed, so a late close cannot discard
      // a newer ad loaded after CleanUp.
      if (core.interstitial == weakAd.lock()) core.interstitial = nullptr;
      // Has to follow the clearing of the slot, because a held ad makes this call do nothing.
      core.LoadInterstitial();
      core.interadListener->onALInterstitialDismiss();
    });
    // Needs nothing from the Core, so it is not guarded: revenue is still reported if the client
    // is already gone.
    callbacks.paid = [](const AdValue& value) { ReportPaidAdEvent(AdmobPaidEvent("full", value)); };
    ad->SetCallbacks(std::move(callbacks));
  }

  void LoadRewardVideo() {
    if (!admobInitialFinished) {
      loadRewardAfterInit = true;
      return;
    }
    if (rewardedAd == nullptr) LoadAdmobRewarded();
  }

  void LoadAdmobRewarded() {
    if (rewardedLoading) return;
    rewardedLoading = true;
    mobile->LoadRewarded(settings.admobRewardedId,
                         Guarded([](Core& core, MobileAdLoadResult result) { core.RewardedLoaded(std::move(result)); }));
  }

  void RewardedLoaded(MobileAdLoadResult result) {
    rewardedLoading = false;
    if (result.ad == nullptr || result.error) {
      const std::string text = result.error ? result.error->Text() : "no ad";
      Log::Error("Rewarded ad failed to load an ad with error : " + text);
      ++rewardedRetryAttempt;
      Log::Info("<Admob Mediation>: Rewarded ad failed to load with error code: " + text);
      // Same doubling wait as for interstitials, counted separately: a first rewarded failure
      // waits 2 s whatever the interstitial counter says.
      DelayRun(BackoffSeconds(rewardedRetryAttempt), &Core::LoadRewardVideo);
      rewardListener->onALRewardVideoFailure();
      return;
    }
    const std::shared_ptr<IMobileFullScreenAd> ad = result.ad;
    Log::Info("Rewarded ad loaded with response : " + ad->ResponseInfo());
    rewardedAd = ad;
    Log::Info("<Admob Mediation>: Rewarded ad loaded");
    rewardedRetryAttempt = 0;
    AdManager::admob_video_ok = true;
    rewardListener->onALRewardVideoSuccess();

    const std::weak_ptr<IMobileFullScreenAd> weakAd = ad;
    // Shared by closing and by failing to open. In both cases the slot is emptied first, then the
    // next ad is requested, then the listener hears of a dismissal, so a video that never opened
    // also ends for whoever is waiting on it.
    const auto forget = [weakAd](Core& core) {
      if (core.rewardedAd == weakAd.lock()) core.rewardedAd = nullptr;
      core.LoadRewardVideo();
      core.rewardListener->onALRewardVideoDismiss();
    };
    IMobileFullScreenAd::Callbacks callbacks;
    callbacks.opened = Guarded([](Core& core) {
      Log::Info("<Admob Mediation>: Rewarded ad displayed");
      core.rewardListener->onALRewardVideoShow();
    });
    callbacks.failedToOpen = Guarded([forget](Core& core, const AdError& error) {
      Log::Info("<Admob Mediation>: Rewarded ad failed to display with error code: " + error.Text());
      forget(core);
    });
    callbacks.closed = Guarded([forget](Core& core) {
      Log::Info("<Admob Mediation>: Rewarded ad dismissed");
      forget(core);
    });
    callbacks.paid = [](const AdValue& value) { ReportPaidAdEvent(AdmobPaidEvent("video", value)); };
    ad->SetCallbacks(std::move(callbacks));
  }

  // Step 5: the mobile ads SDK's banner view.
  void CreateAndLoadBanner() {
    MobileAdSize size;
    switch (preferedBannerSize) {
      case BannerSize::Banner_Height_Adaptive:
        // The measured size is 0 by 0 until AdScreenMetrics::Measure has run, so the measurement
        // must come first. The casts drop fractions: a width of 411.4 becomes 411.
        size = {static_cast<int>(AdScreenMetrics::AdSizeWidth), static_cast<int>(AdScreenMetrics::AdSizeHeight)};
        break;
      case BannerSize::Banner_Height_90:
        size = {MobileAdSize::kFullWidth, 90};
        break;
      case BannerSize::Banner_Height_50:
        size = {MobileAdSize::kFullWidth, 50};
        break;
      default:
        // Reached by Banner_Smart and by values not listed above.
        size = {320, 50};
        break;
    }
    // Starts at the position last asked for, including one given before the SDK was ready.
    bannerView = mobile->CreateBannerView(settings.admobBannerId, size, currBannerPos);
    if (bannerView == nullptr) return;
    IMobileBannerView::Callbacks callbacks;
    callbacks.loaded = Guarded([](Core& core) { core.AdmobBannerLoaded(); });
    callbacks.loadFailed = Guarded([](Core& core, const AdError& error) { core.AdmobBannerFailed(error); });
    callbacks.clicked = Guarded([](Core& core) {
      Log::Info("<Admob Mediation>: banner ad clicked");
      core.bannerListener->onALBannerClick();
    });
    callbacks.paid = [](const AdValue& value) { ReportPaidAdEvent(AdmobPaidEvent("banner", value)); };
    // The callbacks are set before the load starts, so its result cannot arrive without a
    // receiver.
    bannerView->SetCallbacks(std::move(callbacks));
    bannerView->Load();
  }

  void AdmobBannerLoaded() {
    Log::Info("<Admob Mediation>: banner ad loaded");
    bannerLoaded = true;
    // Only the first load decides visibility. Later reloads leave the banner as
    // SetBannerVisibility or ShowBanner last set it.
    if (!bannerAlreadyLoaded) {
      bannerAlreadyLoaded = true;
      if (needHideAfterLoaded) {
        needHideAfterLoaded = false;
        if (bannerView) bannerView->Hide();
        Log::Info("<Admob Mediation>: call applovin hide banner after loaded");
      } else if (bannerView) {
        bannerView->Show();
      }
    }
    bannerListener->onALBannerSuccess();
  }

  void ReloadAdmobBanner() {
    // Runs after a delay, in which CleanUp may have dropped the view or the banner may have moved
    // to the second SDK; either way there is nothing to reload.
    if (bannerView && !useapplovinbanner) bannerView->Load();
  }

  void AdmobBannerFailed(const AdError& error) {
    Log::Info("<Admob Mediation>: Banner failed to display with error code: " + error.Text());
    bannerLoaded = false;
    // The count is kept for the class, not the client, and successful loads do not lower it;
    // ResetRunState sets it back to 0.
    const int failures = ++admobbannertrycnt;
    // With a limit of N, failures 1 to N-1 reload the same view after a fixed delay, and from
    // failure N on the policy decides. Content with the "ru" prefix skips the counted retries and
    // reaches that decision at its first failure.
    if (!RussianContent() && failures < admobbannermaxtry) {
      DelayRun(kBannerRetrySeconds, &Core::ReloadAdmobBanner);
    } else if (!PolicyWantsBanner()) {
      // While no banner is wanted, the mobile view goes on retrying and the switch is put off
      // until a later failure finds a banner wanted.
      DelayRun(kBannerRetrySeconds, &Core::ReloadAdmobBanner);
    } else {
      // From here on ShowBanner and ReloadAdmobBanner do nothing, and SetBannerVisibility
      // addresses the second SDK, until ResetRunState.
      useapplovinbanner = true;
      mediation->CreateBanner(settings.alBannerAdasID, MediationBannerPosition::BottomCenter);
      // An alpha of 0 makes the area behind the banner transparent.
      mediation->SetBannerBackgroundColor(settings.alBannerAdasID, 0, 0, 0, 0);
    }
    bannerListener->onALBannerFailure();
  }

  // --- the second SDK ---------------------------------------------------------------------

  void MediationInitialized() {
    Log::Info("<Admob Applovin>Init");
    // Each set-up registers its notifications and then starts the first load, so the second SDK's
    // full-screen ads are fetched without the game asking for them.
    SetUpMediationInterstitials();
    SetUpMediationRewarded();
  }

  void LoadMediationInterstitial() { mediation->LoadInterstitial(settings.alFullAdsID); }
  void LoadMediationRewarded() { mediation->LoadRewarded(settings.alVideoAdsID); }

  void SetUpMediationInterstitials() {
    MediationCallbacks callbacks;
    callbacks.loaded = Guarded([](Core& core, const std::string&, const MediationAdInfo&) {
      // The Core's flag steers IsInterstitialLoaded and ShowInterstitial; the class-wide one below
      // tells the ad manager. Both are set before the listener is called.
      core.alFullIsReady = true;
      core.alFullRetryAttempt = 0;
      AdManager::applovin_full_ok = true;
      core.interadListener->onALInterstitialSuccess();
      Log::Info("<Admob Applovin>Full loaded");
    });
    callbacks.loadFailed = Guarded([](Core& core, const std::string&, const MediationErrorInfo&) {
      ++core.alFullRetryAttempt;
      core.DelayRun(BackoffSeconds(core.alFullRetryAttempt), &Core::LoadMediationInterstitial);
      Log::Info("<Admob Applovin>Full loaded");
    });
    callbacks.displayed = Guarded([](Core& core, const std::string&, const MediationAdInfo&) { core.alFullIsReady = false; });
    callbacks.clicked = [](const std::string&, const MediationAdInfo&) {};
    // The next interstitial is requested as soon as this one closes, with no backoff, since
    // closing is not a failure.
    callbacks.hidden = Guarded([](Core& core, const std::string&, const MediationAdInfo&) {
      core.alFullIsReady = false;
      core.LoadMediationInterstitial();
    });
    callbacks.displayFailed =
        Guarded([](Core& core, const std::string&, const MediationErrorInfo&, const MediationAdInfo&) {
          core.alFullIsReady = false;
          core.LoadMediationInterstitial();
        });
    callbacks.revenuePaid = [](const std::string&, const MediationAdInfo& info) {
      ReportPaidAdEvent(MediationPaidEvent("full", info));
    };
    mediation->SetInterstitialCallbacks(std::move(callbacks));
    LoadMediationInterstitial();
  }

  void SetUpMediationRewarded() {
    MediationCallbacks callbacks;
    callbacks.loaded = Guarded([](Core& core, const std::string&, const MediationAdInfo&) {
      // Makes the video available to ShowRewardAd as the fallback when the mobile ads SDK has none
      // to show.
      core.alVideoIsReady = true;
      core.alVideoRetryAttempt = 0;
      AdManager::applovin_video_ok = true;
      core.rewardListener->onALRewardVideoSuccess();
      Log::Info("<Admob Applovin>Video loaded");
    });
    callbacks.loadFailed = Guarded([](Core& core, const std::string&, const MediationErrorInfo&) {
      ++core.alVideoRetryAttempt;
      core.DelayRun(BackoffSeconds(core.alVideoRetryAttempt), &Core::LoadMediationRewarded);
      Log::Info("<Admob Applovin>Video failed");
    });
    callbacks.displayed = Guarded([](Core& core, const std::string&, const MediationAdInfo&) { core.alVideoIsReady = false; });
    callbacks.clicked = [](const std::string&, const MediationAdInfo&) {};
    callbacks.hidden = Guarded([](Core& core, const std::string&, const MediationAdInfo&) {
      core.alVideoIsReady = false;
      core.LoadMediationRewarded();
      core.rewardListener->onALRewardVideoDismiss();
    });
    callbacks.displayFailed =
        Guarded([](Core& core, const std::string&, const MediationErrorInfo&, const MediationAdInfo&) {
          core.alVideoIsReady = false;
          core.LoadMediationRewarded();
        });
    // Reports to the same listener method as the mobile ads SDK's reward callback in ShowRewardAd,
    // so the receiver need not know which SDK played the video.
    callbacks.receivedReward = Guarded([](Core& core, const std::string&, const MediationAdInfo&) {
      core.rewardListener->onALRewardVideoFinishWithReward();
    });
    callbacks.revenuePaid = [](const std::string&, const MediationAdInfo& info) {
      ReportPaidAdEvent(MediationPaidEvent("video", info));
    };
    mediation->SetRewardedCallbacks(std::move(callbacks));
    LoadMediationRewarded();
  }

  // Runs on every load notification of the second SDK's banner, not only the first.
  void MediationBannerLoaded() {
    Log::Info("<Admob Applovin>: I got BannerAdLoadedEvent");
    bannerLoaded = true;
    // A mobile view left from before the switch is hidden, so that two banners are not drawn at
    // once.
    if (bannerView) {
      bannerView->Hide();
    } else if (bannerAlreadyLoaded) {
      // With no mobile view to hide, loads after the first only report success and leave the
      // visibility alone.
      bannerListener->onALBannerSuccess();
      return;
    }
    bannerAlreadyLoaded = true;
    // Uses up a hide that was requested before the banner had loaded; without one, the banner is
    // shown.
    if (needHideAfterLoaded) {
      needHideAfterLoaded = false;
      mediation->HideBanner(settings.alBannerAdasID);
      Log::Info("<Admob Applovin> call applovin hide banner after loaded");
    } else {
      mediation->ShowBanner(settings.alBannerAdasID);
    }
    bannerListener->onALBannerSuccess();
  }

  void SetUpMediationBanner() {
    // Only registers notifications. The banner itself is not created until AdmobBannerFailed
    // switches to this SDK.
    MediationCallbacks callbacks;
    callbacks.loaded = Guarded([](Core& core, const std::string&, const MediationAdInfo&) { core.MediationBannerLoaded(); });
    callbacks.loadFailed = Guarded([](Core& core, const std::string&, const MediationErrorInfo& error) {
      Log::Info("<Admob Applovin>: Banner failed to display with error code: " + error.Description());
      core.bannerLoaded = false;
      core.bannerListener->onALBannerFailure();
    });
    callbacks.revenuePaid = [](const std::string&, const MediationAdInfo& info) {
      ReportPaidAdEvent(MediationPaidEvent("banner", info));
    };
    mediation->SetBannerCallbacks(std::move(callbacks));
  }

  void SetBannerVisibility(bool show) {
    if (useapplovinbanner) {
      if (show) {
        mediation->ShowBanner(settings.alBannerAdasID);
        // A show cancels a hide that is still waiting for the first load.
        needHideAfterLoaded = false;
      } else {
        mediation->HideBanner(settings.alBannerAdasID);
        if (!bannerAlreadyLoaded) {
          Log::Info("<Admob Applovin> delay hide applovin banner");
          // Hiding a banner that has not loaded is not enough, because MediationBannerLoaded shows
          // it on arrival; the flag makes it hide instead.
          needHideAfterLoaded = true;
        }
      }
      return;
    }
    if (!show) {
      if (bannerView) bannerView->Hide();
      // Recorded even when there is no view yet, so a hide requested before ShowBanner still
      // applies to the first banner that loads.
      if (!bannerAlreadyLoaded) needHideAfterLoaded = true;
    } else {
      // Shows an existing view only; creating one is left to ShowBanner.
      if (bannerView) bannerView->Show();
      needHideAfterLoaded = false;
    }
  }
};

ConfigUtilityClientAdmobAdaptor::ConfigUtilityClientAdmobAdaptor(std::shared_ptr<IMobileAdsSdk> mobileAds,
                                                                 std::shared_ptr<IMediationSdk> mediation)
    : ConfigUtilityClientAdmobAdaptor(std::move(mobileAds), std::move(mediation), Settings()) {}

ConfigUtilityClientAdmobAdaptor::ConfigUtilityClientAdmobAdaptor(std::shared_ptr<IMobileAdsSdk> mobileAds,
                                                                 std::shared_ptr<IMediationSdk> mediation,
                                                                 Settings settings)
    : core_(std::make_shared<Core>()) {
  // A plain back pointer, used to reach the host component; the destructor clears it.
  core_->owner = this;
  core_->mobile = std::move(mobileAds);
  core_->mediation = std::move(mediation);
  core_->settings = std::move(settings);
}

ConfigUtilityClientAdmobAdaptor::~ConfigUtilityClientAdmobAdaptor() {
  // Waits for a callback that is running on another thread to finish. Callbacks and delayed calls
  // that come later find alive false and return. The lock is released before the member pointer
  // drops the Core.
  Core::Lock lock(core_->mutex);
  core_->alive = false;
  core_->owner = nullptr;
  core_->queue = nullptr;
}

void ConfigUtilityClientAdmobAdaptor::SetMainThreadQueue(engine::MainThreadQueue* queue) {
  Core::Lock lock(core_->mutex);
  core_->queue = queue;
}

double ConfigUtilityClientAdmobAdaptor::BackoffSeconds(int attempt) {
  // Attempts 1, 2 and 3 give 2, 4 and 8 seconds; 0 or less gives 1. The upper bound stops the wait
  // from growing without end and the shift from overflowing.
  const int exponent = std::clamp(attempt, 0, kMaxBackoffExponent);
  return static_cast<double>(1 << exponent);
}

void ConfigUtilityClientAdmobAdaptor::ResetRunState() {
  // Both values belong to the class and outlive a client. Without this, a new client would start
  // with the earlier one's banner switch and failure count.
  useapplovinbanner = false;
  admobbannertrycnt = 0;
}

void ConfigUtilityClientAdmobAdaptor::initialize() {
  // Retries run as routines on the host, and the default queue comes from its scene, so a missing
  // host is refused before any state changes.
  if (Host() == nullptr) {
    throw std::logic_error("the host component must be set before the ad client is initialised");
  }
  Core::Lock lock(core_->mutex);
  Core& core = *core_;
  // A queue given earlier through SetMainThreadQueue is kept.
  if (core.queue == nullptr) core.queue = &Host()->GetScene().GetMainThreadQueue();
  // Says that initialize has been called, not that an SDK has answered; admobInitialFinished tells
  // the latter for the mobile ads SDK.
  core.isInitialed = true;
  // The listeners exist before any SDK can answer (the lock holds answers back until then).
  core.interadListener = std::make_shared<AdmobAdaptorInterstitialAdListener>();
  core.bannerListener = std::make_shared<AdmobAdaptorBannerAdListener>();
  core.rewardListener = std::make_shared<AdmobAdaptorRewardVideoAdListener>();
  interadListener = core.interadListener;
  bannerListener = core.bannerListener;
  rewardListener = core.rewardListener;

  core.mobile->Initialize(core.Guarded([](Core& c) { c.AdmobInitialized(); }));
  // The notifications, the banner callbacks and the key are all handed over before Initialize
  // starts the second SDK, so its first answer finds them in place.
  core.mediation->SetSdkInitializedCallback(core.Guarded([](Core& c) { c.MediationInitialized(); }));
  core.SetUpMediationBanner();
  core.mediation->SetSdkKey(core.settings.sdkKey);
  core.mediation->Initialize();
}

void ConfigUtilityClientAdmobAdaptor::ShowBanner(int, BannerPosition pos) {
  // After the switch the second SDK's banner is shown by its load notification and by
  // SetBannerVisibility, not from here.
  if (useapplovinbanner) return;
  Core::Lock lock(core_->mutex);
  Core& core = *core_;
  core.currBannerPos = ToMobilePosition(pos);
  if (!core.admobInitialFinished) {
    // AdmobInitialized creates the banner later, at the position just stored.
    core.loadBannerAfterInit = true;
    return;
  }
  // The view is created on first use and reused by later calls, which only move and show it.
  if (core.bannerView == nullptr) core.CreateAndLoadBanner();
  if (core.bannerView == nullptr) return;
  core.bannerView->SetPosition(core.currBannerPos);
  core.bannerView->Show();
}

void ConfigUtilityClientAdmobAdaptor::SetBannerVisibility(bool show) {
  Core::Lock lock(core_->mutex);
  core_->SetBannerVisibility(show);
}

void ConfigUtilityClientAdmobAdaptor::SetBannerVisibility(bool show, bool) { SetBannerVisibility(show); }

void ConfigUtilityClientAdmobAdaptor::SetPreferedBannerSize(BannerSize size) {
  Core::Lock lock(core_->mutex);
  core_->preferedBannerSize = size;
  // A late call still stores the size, but it reaches only a view created afterwards.
  if (core_->isInitialed) {
    Log::Error("<Admob Mediation>: SetPreferedBannerSize should called before ConfigUtilityClient.initialize()");
  }
}

void ConfigUtilityClientAdmobAdaptor::ForceUpdateBannerPosition(BannerPosition pos) {
  Core::Lock lock(core_->mutex);
  // Remembered even without a view, for the next one created. Only the mobile view is moved; the
  // second SDK's banner is created at the bottom centre.
  core_->currBannerPos = ToMobilePosition(pos);
  if (core_->bannerView) core_->bannerView->SetPosition(core_->currBannerPos);
}

bool ConfigUtilityClientAdmobAdaptor::IsBannerLoaded() {
  Core::Lock lock(core_->mutex);
  return core_->bannerLoaded;
}

void ConfigUtilityClientAdmobAdaptor::LoadInterstitial() {
  Core::Lock lock(core_->mutex);
  core_->LoadInterstitial();
}

bool ConfigUtilityClientAdmobAdaptor::IsInterstitialLoaded(int) {
  Core::Lock lock(core_->mutex);
  // Holding an ad is not enough: the SDK is also asked whether it can still be shown, and if not,
  // the second SDK's ad counts.
  if (core_->interstitial && core_->interstitial->CanShowAd()) return true;
  return core_->alFullIsReady;
}

bool ConfigUtilityClientAdmobAdaptor::ShowInterstitial(int) {
  Core::Lock lock(core_->mutex);
  Core& core = *core_;
  if (core.interstitial && core.interstitial->CanShowAd()) {
    // The ad stays in its slot while it is on screen; its closed callback empties the slot and
    // requests the next one.
    core.interstitial->Show();
    Log::Info("<Admob Mediation>Show full");
    return true;
  }
  if (core.alFullIsReady) {
    // Cleared now rather than when the display notification arrives, so a second call in between
    // does not show the same ad again.
    core.alFullIsReady = false;
    core.mediation->ShowInterstitial(core.settings.alFullAdsID);
    Log::Info("<Admob Applovin>Show full");
    return true;
  }
  // Neither SDK had an ad; nothing was shown, and no load is started here.
  return false;
}

void ConfigUtilityClientAdmobAdaptor::LoadRewardVideo() {
  Core::Lock lock(core_->mutex);
  core_->LoadRewardVideo();
}

bool ConfigUtilityClientAdmobAdaptor::IsRewardLoaded() {
  Core::Lock lock(core_->mutex);
  if (core_->rewardedAd && core_->rewardedAd->CanShowAd()) return true;
  return core_->alVideoIsReady;
}

bool ConfigUtilityClientAdmobAdaptor::ShowRewardAd() {
  Core::Lock lock(core_->mutex);
  Core& core = *core_;
  if (core.rewardedAd && core.rewardedAd->CanShowAd()) {
    // The reward is reported separately from the closing, which comes through the closed callback
    // set in RewardedLoaded.
    core.rewardedAd->Show(core.Guarded([](Core& c) {
      Log::Info("<Admob Mediation>: Rewarded ad received reward");
      c.rewardListener->onALRewardVideoFinishWithReward();
    }));
    Log::Info("<Admob Mediation>Show video");
    return true;
  }
  if (core.alVideoIsReady) {
    // Cleared at once for the same reason as in ShowInterstitial.
    core.alVideoIsReady = false;
    core.mediation->ShowRewarded(core.settings.alVideoAdsID);
    Log::Info("<Admob applovin>Show video");
    return true;
  }
  return false;
}

void ConfigUtilityClientAdmobAdaptor::CleanUp() {
  Core::Lock lock(core_->mutex);
  Core& core = *core_;
  if (core.bannerView) core.bannerView->Destroy();
  // Emptying the slots lets a later ShowBanner or LoadInterstitial create new objects. The second
  // SDK's ads are left as they are.
  core.bannerView = nullptr;
  if (core.interstitial) core.interstitial->Destroy();
  core.interstitial = nullptr;
  core.rewardedAd = nullptr;
}

bool ConfigUtilityClientAdmobAdaptor::isInitialed() const {
  // SDK threads write this state, so this getter and those below lock before reading; the answer
  // can be out of date once the lock is released.
  Core::Lock lock(core_->mutex);
  return core_->isInitialed;
}

bool ConfigUtilityClientAdmobAdaptor::admobInitialFinished() const {
  Core::Lock lock(core_->mutex);
  return core_->admobInitialFinished;
}

bool ConfigUtilityClientAdmobAdaptor::alFullIsReady() const {
  Core::Lock lock(core_->mutex);
  return core_->alFullIsReady;
}

bool ConfigUtilityClientAdmobAdaptor::alVideoIsReady() const {
  Core::Lock lock(core_->mutex);
  return core_->alVideoIsReady;
}

int ConfigUtilityClientAdmobAdaptor::interstitialRetryAttempt() const {
  Core::Lock lock(core_->mutex);
  return core_->interstitialRetryAttempt;
}

bool ConfigUtilityClientAdmobAdaptor::needHideAfterLoaded() const {
  Core::Lock lock(core_->mutex);
  return core_->needHideAfterLoaded;
}

}  // namespace Quillet
