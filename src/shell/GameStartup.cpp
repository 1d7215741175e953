#include "shell/GameStartup.h"

#include "ads/AdController.h"
#include "ads/AdManager.h"
#include "ads/ConsentManager.h"
#include "ads/TestAdPresenter.h"
#include "analytics/FacebookModel.h"
#include "analytics/FlurryManager.h"
#include "content/BackgroundControl.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "shell/ApplicationController.h"
#include "shell/GameLinks.h"
#include "shell/MainScene.h"
#include "shell/SaveProblemNotice.h"
#include "state/GameConfig.h"

namespace Quillet {
namespace {

// Above every screen and popup: the resume cover must hide the whole play area.
constexpr int kAdCoverSortingOrder = 100;

}  // namespace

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
  // Read from the right in Arabic, as the main scene is: the bar fills from the right.
  BackgroundControl::GetLanguagePrefix();
  scene.Root().SetLayoutDirection(BackgroundControl::is_ar_language ? engine::LayoutDirection::RightToLeft
                                                                    : engine::LayoutDirection::Inherit);
  BuildLoadingScreen(scene.Root());
  // The test networks' ads (the app-open ad) draw over the loading screen.
  TestAdPresenter::Build(scene.Root());
  SaveProblemNotice::Build(scene.Root());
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
  WireGameLinks();
  // The screens come first, so the services find what they look up by name when they wake.
  MainSceneOptions content;
  content.config.serverBase = options.serverBase;
  MainScene::BuildContent(scene.Root(), content);
  AddMainSceneServices(scene.Root());
  SaveProblemNotice::Build(scene.Root());
}

void RegisterGameScenes(engine::Engine& engine, const GameStartOptions& options) {
  WireGameLinks();
  engine.RegisterScene(std::string(kLoadingScene), [options](engine::Scene& scene) { BuildLoadingScene(scene, options); });
  engine.RegisterScene(std::string(kMainScene), [options](engine::Scene& scene) { BuildMainScene(scene, options); });
}

}  // namespace Quillet
