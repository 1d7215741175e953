#pragma once
// Shared set-up for the advertising tests: an ad client that does load ads (driven by the test,
// like two ad networks would), and a world with a fresh store, a fake platform and wall clock, a
// scene stepped in 1/60 s frames, the configuration, the progress store, the ad manager and the
// ad policy.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdController.h"
#include "ads/AdLinks.h"
#include "ads/AdManager.h"
#include "ads/IConfigUtilityClient.h"
#include "analytics/FlurryManager.h"
#include "engine/Link.h"
#include "support/FakePlatform.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "support/TempDir.h"
#include "engine/WallClock.h"
#include "state/GameConfig.h"
#include "state/GameData.h"

namespace Quillet::testing {

enum class Network { AdMob, SecondSdk };

class FakeAdClient final : public IConfigUtilityClient {
 public:
  // What the SDKs hold now.
  int interstitials = 0;
  int rewardedVideos = 0;

  // What the game asked for.
  bool initialized = false;
  int loadInterstitialCalls = 0;
  int loadRewardCalls = 0;
  int showInterstitialCalls = 0;
  int showRewardCalls = 0;
  std::vector<BannerPosition> showBannerCalls;

  // A network reports a loaded interstitial / rewarded video, as the mediation adaptor does.
  void LoadInterstitialFrom(Network network) {
    ++interstitials;
    (network == Network::AdMob ? AdManager::admob_full_ok : AdManager::applovin_full_ok) = true;
    interadListener->OnSuccess.Raise(*interadListener, AdLoadedEventArgs::Empty());
  }
  void LoadRewardFrom(Network network) {
    ++rewardedVideos;
    (network == Network::AdMob ? AdManager::admob_video_ok : AdManager::applovin_video_ok) = true;
    rewardListener->OnSuccess.Raise(*rewardListener, AdLoadedEventArgs::Empty());
  }

  void initialize() override {
    initialized = true;
    bannerListener = std::make_shared<IBannerAdListener>();
    interadListener = std::make_shared<IInterstitialAdListener>();
    rewardListener = std::make_shared<IRewardVideoAdListener>();
  }
  void UpdateOrientation(int) override {}
  void ShowBanner(int, BannerPosition pos) override { showBannerCalls.push_back(pos); }
  void SetBannerVisibility(bool) override {}
  void SetBannerVisibility(bool, bool) override {}
  void SetPreferedBannerSize(BannerSize) override {}
  void ForceUpdateBannerPosition(BannerPosition) override {}
  bool IsBannerLoaded() override { return !showBannerCalls.empty(); }
  void LoadInterstitial() override { ++loadInterstitialCalls; }
  bool IsInterstitialLoaded(int) override { return interstitials > 0; }
  bool ShowInterstitial(int) override {
    ++showInterstitialCalls;
    if (interstitials == 0) return false;
    --interstitials;
    return true;
  }
  void LoadRewardVideo() override { ++loadRewardCalls; }
  bool IsRewardLoaded() override { return rewardedVideos > 0; }
  bool ShowRewardAd() override {
    ++showRewardCalls;
    if (rewardedVideos == 0) return false;
    --rewardedVideos;
    return true;
  }
  void CleanUp() override {}
};

class AdWorld {
 public:
  static constexpr int kLevelCount = 100;

  AdWorld() : scopedServices_({&store, &platform, nullptr, nullptr}), scopedClock_(clock) {
    clock.SetLocal(2024, 11, 5, 10, 0, 0);
    platform.dataPath = dataDir.path().string();
    GameData::links().levelCount = [] { return kLevelCount; };
    // No screens, application controller or server sync above the ads.
    engine::StubEmptyLinks("GameData.");
    engine::StubEmptyLinks("AdLinks.");
    FlurryManager::firebase_inited = true;
  }
  ~AdWorld() {
    scene_.reset();
    FlurryManager::firebase_inited = false;
  }
  AdWorld(const AdWorld&) = delete;
  AdWorld& operator=(const AdWorld&) = delete;

  // Builds the main scene's ad objects; the fake client is made when the manager wakes.
  // With `factory`, the manager makes that client instead of the fake one (`client` stays empty);
  // `extra` adds more objects to the scene.
  void Launch(AdManager::ClientFactory factory = {}, std::function<void(engine::Node&)> extra = {}) {
    scene_->Build([this, &factory, &extra](engine::Scene& scene) {
      config = &scene.Root().AddChild("GameConfig").AddComponent<GameConfig>();
      data = &scene.Root().AddChild("GameData").AddComponent<GameData>();
      canvas = &scene.Root().AddChild("bgcanvas");
      videoIcon = &canvas->AddChild(std::string(AdManager::kVideoButtonName));
      if (!factory) {
        factory = [this] {
          auto fake = std::make_unique<FakeAdClient>();
          client = fake.get();
          return std::unique_ptr<IConfigUtilityClient>(std::move(fake));
        };
      }
      manager = &scene.Root().AddChild("AdManager").AddComponent<AdManager>(std::move(factory));
      controller = &scene.Root().AddChild("AdController").AddComponent<AdController>();
      controller->bgcanvas = canvas;
      if (extra) extra(scene.Root());
    });
  }

  // Runs frames of 1/60 s on both clocks, as the headless runner would.
  void RunFor(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) Frame();
  }
  void Frame() {
    clock.Advance(1.0 / 60.0);
    scene_->Step(1.0 / 60.0);
  }
  engine::Scene& Scene() { return *scene_; }

  void SetLevels(int unlock, int lastPlaying) {
    store.SetInt(GameData::currentUnlockLevelKey, unlock);
    store.SetInt(GameData::lastPlayingLevelOrderKey, lastPlaying);
  }

  testing_support::TempDir dataDir{"ads"};
  engine::MemorySettingsStore store;
  engine::FakePlatform platform;
  engine::FakeWallClock clock;

  GameConfig* config = nullptr;
  GameData* data = nullptr;
  AdManager* manager = nullptr;
  AdController* controller = nullptr;
  FakeAdClient* client = nullptr;
  engine::Node* canvas = nullptr;
  engine::Node* videoIcon = nullptr;

 private:
  engine::ScopedServices scopedServices_;
  engine::ScopedWallClock scopedClock_;
  std::unique_ptr<engine::Scene> scene_ = std::make_unique<engine::Scene>("main");
};

}  // namespace Quillet::testing
