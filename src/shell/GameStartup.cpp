#include "shell/GameStartup.h"

#include "ads/AdController.h"
#include "ads/AdLinks.h"
#include "ads/AdManager.h"
#include "ads/ConsentManager.h"
#include "ads/TestAdPresenter.h"
#include "analytics/FacebookModel.h"
#include "analytics/FlurryManager.h"
#include "device/AccessAndroidNotification.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "shell/ApplicationController.h"
#include "shell/MainScene.h"
#include "state/GameConfig.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/ServiceLinks.h"
#include "uikit/ShellLinks.h"

namespace Quillet {
namespace {

// Above every screen and popup: the resume cover must hide the whole play area.
constexpr int kAdCoverSortingOrder = 100;

template <typename T, typename Fn>
auto WithInstance(Fn fn) {
  return [fn] {
    if (T* instance = T::Instance()) fn(*instance);
  };
}

}  // namespace

void InstallGameLinks() {
  ServiceLinks& service = ServiceLinks::links();
  service.hideVideoBtn = WithInstance<AdManager>([](AdManager& ads) { ads.hideVideoBtn(); });
  service.showRewardAd = WithInstance<AdManager>([](AdManager& ads) { ads.showRewardAd(); });
  // A reward popup asks before it waits for the video's end, which only a loaded video brings.
  service.isRewardADReady = [] {
    const AdManager* ads = AdManager::Instance();
    return ads != nullptr && ads->isRewardADReady();
  };
  service.UIBannerAdHeight = [] {
    const AdManager* ads = AdManager::Instance();
    return ads != nullptr ? ads->UIBannerAdHeight() : 0.0f;
  };
  service.ShouldShowBannerAD = [] {
    const AdController* policy = AdController::Instance();
    return policy != nullptr && policy->ShouldShowBannerAD();
  };
  service.TryShowInterstitalAD = WithInstance<AdController>([](AdController& policy) { policy.TryShowInterstitalAD(); });
  service.SendNotice = [] { AccessAndroidNotification::Instance().SendNotice(); };
  service.CancelNotification = [] { AccessAndroidNotification::Instance().CancelNotification(); };

  AdLinks& ads = AdLinks::Get();
  ads.isInGame = [] { return ShellLinks::inGameFlag; };
  ads.rewardVideoEnded = [](bool completed) {
    if (GUIEventHandler* hub = GUIEventHandler::Instance()) {
      completed ? hub->RewardVideoCompleted() : hub->RewardVideoInterrupted();
    }
  };
  ads.bannerAboutToShow = WithInstance<GUIEventHandler>([](GUIEventHandler& hub) { hub.BannerADAboutToShow(); });
}

void BuildLoadingScene(engine::Scene& scene, const GameStartOptions& options) {
  // A second visit to the loading scene keeps the objects of the first (they move in).
  if (GameConfig::Instance() == nullptr) {
    engine::Node& node = scene.Root().AddChild("GameConfig");
    GameConfigSettings settings;
    settings.serverBase = options.serverBase;
    node.AddComponent<GameConfig>(settings);
    engine::Engine::KeepAcrossScenes(node);
  }
  if (FacebookModel::Instance() == nullptr) {
    engine::Node& node = scene.Root().AddChild("FacebookModel");
    node.AddComponent<FacebookModel>(options.serverBase);
    engine::Engine::KeepAcrossScenes(node);
  }
  // Consent is gathered beside the loading screen, and its manager lives on with the game.
  if (ConsentManager::Instance() == nullptr) {
    engine::Node& node = scene.Root().AddChild("ConsentManager");
    node.AddComponent<ConsentManager>();
    engine::Engine::KeepAcrossScenes(node);
  }
  BuildLoadingScreen(scene.Root());
  // The test networks' ads (the app-open ad) draw over the loading screen.
  TestAdPresenter::Build(scene.Root());
}

void AddMainSceneServices(engine::Node& root) {
  engine::Node& coverCanvas = root.AddChild("ADCoverCanvas");
  engine::RectTransform& rect = coverCanvas.Transform();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.sizeDelta = {0, 0};
  engine::Canvas& canvas = coverCanvas.AddCanvas();
  canvas.overrideSorting = true;
  canvas.sortingOrder = kAdCoverSortingOrder;

  // Before the application controller: while a full-screen ad is up, the back key is the ad's.
  TestAdPresenter::Build(root);

  engine::Node& services = root.AddChild("GameServices");
  services.AddComponent<FlurryManager>();
  services.AddComponent<AdManager>();
  services.AddComponent<AdController>().bgcanvas = &coverCanvas;
  services.AddComponent<ApplicationController>();
}

void BuildMainScene(engine::Scene& scene, const GameStartOptions& options) {
  // The screens come first, so the services find what they look up by name when they wake.
  MainSceneOptions content;
  content.config.serverBase = options.serverBase;
  MainScene::BuildContent(scene.Root(), content);
  AddMainSceneServices(scene.Root());
}

void RegisterGameScenes(engine::Engine& engine, const GameStartOptions& options) {
  InstallGameLinks();
  engine.RegisterScene(std::string(kLoadingScene), [options](engine::Scene& scene) { BuildLoadingScene(scene, options); });
  engine.RegisterScene(std::string(kMainScene), [options](engine::Scene& scene) { BuildMainScene(scene, options); });
}

}  // namespace Quillet
