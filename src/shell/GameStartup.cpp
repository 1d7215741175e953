#include "shell/GameStartup.h"

#include "analytics/FacebookModel.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "shell/ApplicationController.h"
#include "state/GameConfig.h"

namespace Quillet {
namespace {

// The game's own services for the loading screen, where the caller left a member empty.
LoadingServices WithDefaults(LoadingServices services) { return services; }

// What the application controller drives in the main scene.
ApplicationLinks GameApplicationLinks() { return {}; }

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
  BuildLoadingScreen(scene.Root(), WithDefaults(options.loadingServices));
}

void BuildMainScene(engine::Scene& scene) {
  scene.Root().AddChild("MainCanvas");
  scene.Root().AddChild("ApplicationController").AddComponent<ApplicationController>(GameApplicationLinks());
}

void RegisterGameScenes(engine::Engine& engine, const GameStartOptions& options) {
  engine.RegisterScene(std::string(kLoadingScene), [options](engine::Scene& scene) { BuildLoadingScene(scene, options); });
  engine.RegisterScene(std::string(kMainScene), [](engine::Scene& scene) { BuildMainScene(scene); });
}

}  // namespace Quillet
