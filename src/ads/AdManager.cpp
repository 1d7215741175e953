/*
 * Drives the ad client and brings its events, which may be raised on SDK threads, back to the main
 * thread. Awake makes the client, initializes it, subscribes to its listeners and starts loading;
 * handlers that need the manager go through a shared Bridge that OnDestroy empties. The show calls
 * need both the client's word that an ad is loaded and one of the network flags, announce the
 * coming pause, then use up one flag. A closed video reports its result after a delay, and a
 * repeating timer keeps the video button in step.
 */
#include "ads/AdManager.h"

#include <mutex>
#include <utility>

#include "ads/AdController.h"
#include "ads/AdLinks.h"
#include "ads/AdScreenMetrics.h"
#include "ads/AdSdk.h"
#include "ads/AdText.h"
#include "ads/ConfigUtilityClientAdmobAdaptor.h"
#include "ads/DummyConfigUtilityClient.h"
#include "analytics/FlurryManager.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "state/GameConfig.h"
#include "state/GameData.h"

namespace Quillet {

// What the listener handlers reach from an SDK thread: the queue to post to and the manager to
// post for. Both are cleared when the manager goes, under the lock, so a late callback posts
// nothing and a step already posted finds no manager.
struct AdManager::Bridge {
  // Guards both pointers below; handlers hold the bridge by shared pointer, so this lock outlives
  // the manager they report to.
  std::mutex mutex;
  engine::MainThreadQueue* queue = nullptr;
  AdManager* owner = nullptr;

  // Any thread: runs `step` on the manager at the next frame, if the manager is still there.
  static void PostToOwner(const std::shared_ptr<Bridge>& bridge, void (AdManager::*step)()) {
    // Held across the post, so OnDestroy cannot clear the queue between the test and the call.
    std::lock_guard lock(bridge->mutex);
    if (bridge->queue == nullptr) return;
    bridge->queue->Post([bridge, step] {
      AdManager* manager = nullptr;
      {
        // Released before the step runs: a step that posts again or destroys the manager takes
        // this same non-recursive mutex and would otherwise lock up.
        std::lock_guard inner(bridge->mutex);
        manager = bridge->owner;
      }
      if (manager != nullptr) (manager->*step)();
    });
  }
};

std::unique_ptr<IConfigUtilityClient> AdManager::MakeInstalledClient() {
  const AdSdks& sdks = AdSdks::Installed();
  if (sdks.mobileAds == nullptr || sdks.mediation == nullptr) return std::make_unique<DummyConfigUtilityClient>();
  // A new run: the banner starts on the mobile ads SDK again.
  ConfigUtilityClientAdmobAdaptor::ResetRunState();
  return std::make_unique<ConfigUtilityClientAdmobAdaptor>(sdks.mobileAds, sdks.mediation);
}

AdManager::AdManager(ClientFactory factory) : factory_(std::move(factory)) {}

AdManager::~AdManager() = default;

void AdManager::Awake() {
  // A new run of the manager: no network has reported anything to it yet.
  admob_full_ok = false;
  applovin_full_ok = false;
  admob_video_ok = false;
  applovin_video_ok = false;
  didWatchRewardVideo = false;

  if (videoBtn == nullptr) videoBtn = GetScene().Root().FindByName(kVideoButtonName);
  const GameConfig* config = GameConfig::Instance();
  banner_id = config != nullptr ? config->online_banner_id : std::string();

  // Must exist before SubscribeListeners, whose handlers copy the pointer.
  bridge_ = std::make_shared<Bridge>();
  bridge_->queue = queue_ != nullptr ? queue_ : &GetScene().GetMainThreadQueue();
  bridge_->owner = this;

  configclient_ = factory_ ? factory_() : MakeInstalledClient();
  // A factory may return null; falling back to the dummy client keeps the pointer usable for the
  // calls that follow.
  if (!configclient_) configclient_ = std::make_unique<DummyConfigUtilityClient>();
  configclient_->SetHost(this);
  configclient_->initialize();
  SubscribeListeners();
  checkVideo();
}

void AdManager::OnDestroy() {
  // The bridge is emptied first, so events arriving during the teardown post nothing, and the lock
  // is released before the client is cleaned up so that a waiting handler can finish.
  if (bridge_) {
    std::lock_guard lock(bridge_->mutex);
    bridge_->queue = nullptr;
    bridge_->owner = nullptr;
  }
  UnsubscribeListeners();
  if (configclient_) {
    configclient_->CleanUp();
    configclient_->SetHost(nullptr);
  }
}

void AdManager::SubscribeListeners() {
  using engine::Log;
  // Keeps just the pointer, which works because the callers pass string literals, and those live
  // as long as the program.
  const auto logOnly = [](const char* line) {
    return [line](IAdListener&, const AdLoadedEventArgs&) { Log::Info(line); };
  };
  if (const auto& inter = configclient_->interadListener) {
    listenerSubscriptions_.Add(inter->OnDismiss.Scoped(logOnly("HandleFullAdClosed event received")));
    listenerSubscriptions_.Add(inter->OnShow.Scoped(logOnly("HandleFullAdOpened event received")));
    listenerSubscriptions_.Add(inter->OnSuccess.Scoped(logOnly("HandleFullAdLoaded event received")));
    listenerSubscriptions_.Add(
        inter->OnFailure.Scoped(logOnly("HandleFullFailedToReceiveAd event received with message")));
    listenerSubscriptions_.Add(inter->OnClick.Scoped(logOnly("HandleFullAdLeavingApplication event received")));
  } else {
    Log::Error("<Admob Mediation>the ad client made no interstitial listener");
  }
  // Asked for after the subscriptions, so a result that comes back at once still finds its
  // handlers; the rewarded video below follows the same order.
  configclient_->LoadInterstitial();

  if (const auto& reward = configclient_->rewardListener) {
    listenerSubscriptions_.Add(reward->OnFinishWithReward.Scoped([](IAdListener&, const AdLoadedEventArgs&) {
      Log::Info("HandleRewardBasedVideoRewarded event received for");
      // Set directly on the raising thread rather than posted, so it is already true when a close
      // raised afterwards runs its step on the main thread.
      didWatchRewardVideo = true;
    }));
    std::shared_ptr<Bridge> bridge = bridge_;
    listenerSubscriptions_.Add(reward->OnDismiss.Scoped([bridge](IAdListener&, const AdLoadedEventArgs&) {
      Log::Info("HandleRewardBasedVideoClosed event received");
      Bridge::PostToOwner(bridge, &AdManager::RewardVideoClosed);
    }));
    listenerSubscriptions_.Add(reward->OnSuccess.Scoped(logOnly("HandleRewardBasedVideoLoaded event received")));
    listenerSubscriptions_.Add(
        reward->OnClick.Scoped(logOnly("HandleRewardBasedVideoLeftApplication event received")));
    listenerSubscriptions_.Add(
        reward->OnFailure.Scoped(logOnly("HandleRewardBasedVideoFailedToLoad event received with message")));
    listenerSubscriptions_.Add(reward->OnShow.Scoped(logOnly("HandleRewardBasedVideoOpened event received")));
  } else {
    Log::Error("<Admob Mediation>the ad client made no rewarded-video listener");
  }
  configclient_->LoadRewardVideo();

  if (const auto& banner = configclient_->bannerListener) {
    std::shared_ptr<Bridge> bridge = bridge_;
    const auto changed = [bridge](IAdListener&, const AdLoadedEventArgs&) {
      Bridge::PostToOwner(bridge, &AdManager::BannerChanged);
    };
    listenerSubscriptions_.Add(banner->OnSuccess.Scoped(changed));
    listenerSubscriptions_.Add(banner->OnFailure.Scoped(changed));
  }
}

bool AdManager::BannerDrawn() const { return configclient_ != nullptr && configclient_->IsBannerLoaded(); }

void AdManager::BannerChanged() { AdLinks::Get().bannerAboutToShow(); }

void AdManager::UnsubscribeListeners() { listenerSubscriptions_.Clear(); }

bool AdManager::isInterstitialADReady() const {
  // The client's answer alone is not enough: with both network flags false this is false even when
  // the client reports a loaded ad.
  return configclient_ && configclient_->IsInterstitialLoaded(0) && (admob_full_ok || applovin_full_ok);
}

void AdManager::showInterstitialAd() {
  if (!configclient_ || !configclient_->IsInterstitialLoaded(0)) return;
  if (!admob_full_ok && !applovin_full_ok) return;
  // Marked before the show, since the pause can come as soon as the ad opens.
  AdLinks::Get().markPauseByAd();
  configclient_->ShowInterstitial(0);
  GameData::AddFulladCnt(1);
  // One network's ad per show, AdMob's first.
  if (!admob_full_ok.exchange(false)) applovin_full_ok = false;
  FlurryManager::FirebaseLogEvent("fullads", "type", "full");
}

bool AdManager::isRewardADReady() const {
  return configclient_ && configclient_->IsRewardLoaded() && (admob_video_ok || applovin_video_ok);
}

void AdManager::showRewardAd() {
  if (!configclient_ || !configclient_->IsRewardLoaded()) return;
  if (!admob_video_ok && !applovin_video_ok) return;
  AdLinks::Get().markPauseByAd();
  // Cleared before the show: a reward for this video can only come after it.
  didWatchRewardVideo = false;
  configclient_->ShowRewardAd();
  GameData::AddVideoadCnt(1);
  if (!admob_video_ok.exchange(false)) applovin_video_ok = false;
  FlurryManager::FirebaseLogEvent("videoads", "type", "video");
}

void AdManager::RewardVideoClosed() {
  // The reward counts only if it arrived before the close reached the main thread.
  const bool completed = didWatchRewardVideo;
  // The answer is copied now, so a new video that clears the flag during the delay cannot change
  // it.
  After(kRewardEndDelaySeconds, [completed] {
    AdLinks::Get().rewardVideoEnded(completed);
  });
}

void AdManager::TryDisplayBannerAd() {
  engine::Log::Info("Ads: " + banner_id);
  const AdController* policy = AdController::Instance();
  if (configclient_ && policy != nullptr && policy->ShouldShowBannerAD()) {
    configclient_->ShowBanner(0, BannerPosition::Bottom);
  }
}

engine::Routine AdManager::DelayResetBannerPosition(double delay) {
  co_await engine::Wait{delay};
  // The level rule is not asked here; ResetBannerPosition in AdController tests it before starting
  // the wait.
  if (configclient_) configclient_->ShowBanner(0, BannerPosition::Bottom);
}

float AdManager::UIBannerAdHeight() const {
  engine::Log::Info("<Admob bannerheight>in");
  const float pixels = AdScreenMetrics::AdSizeHeightInPixel;
  engine::Log::Info("<Admob Mediation>bannerheight(before):" + DecimalText(pixels));
  engine::Log::Info("<Admob UIBannerAdHeight canvas_h>" + DecimalText(GameConfig::canvas_h));
  const engine::ScreenInfo screen =
      engine::Services::Current().platform != nullptr ? engine::Services::Device().Screen() : engine::ScreenInfo{};
  const float height =
      AdScreenMetrics::BannerHeightInCanvasUnits(pixels, screen.width, screen.height, GameConfig::canvas_h);
  engine::Log::Info("<Admob Mediation>bannerheight(after):" + DecimalText(height));
  return height;
}

void AdManager::checkVideo() {
  if (videoBtn != nullptr) {
    videoBtn->SetActive(isRewardADReady() && AdLinks::Get().isInGame());
  }
  // One poll chain, however often this is called.
  CancelTimer(videoPollTimer_);
  // The chain re-arms itself through this call. A direct call while a timer is pending replaces
  // that timer, so one remains.
  videoPollTimer_ = After(kVideoPollSeconds, [this] { checkVideo(); });
}

void AdManager::hideVideoBtn() {
  // Lasts until the next poll, which shows the button again if a video is ready and the play
  // screen is up.
  if (videoBtn != nullptr) videoBtn->SetActive(false);
}

}  // namespace Quillet
