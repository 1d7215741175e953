#pragma once
// The game's scenes and how the program starts them: the loading scene first, then the main
// scene "Scene/main" with every screen. The configuration and server-sync objects are made in the
// loading scene and kept across the switch.

#include <string>
#include <string_view>

#include "shell/Loading.h"

namespace engine {
class Engine;
class Node;
class Scene;
}  // namespace engine

namespace Quillet {

inline constexpr std::string_view kLoadingScene = "Scene/loading";
inline constexpr std::string_view kMainScene = Loading::kMainScene;

struct GameStartOptions {
  // Base address of the game server (the program's --server); empty: none.
  std::string serverBase;
};

// Registers the loading scene and the main scene, and fills the class-wide link slots through
// which the parts of the game reach each other (WireGameLinks). The program then loads
// kLoadingScene.
void RegisterGameScenes(engine::Engine& engine, const GameStartOptions& options);

// The loading scene's content: the configuration and server-sync objects (kept across scenes,
// made only if none exists yet) and the loading screen.
void BuildLoadingScene(engine::Scene& scene, const GameStartOptions& options);
// The main scene's content: the screens (MainScene), then the services that run beside them for the whole
// run (analytics, the ad manager and the ad policy with its cover canvas, the application
// controller).
void BuildMainScene(engine::Scene& scene, const GameStartOptions& options = {});
void AddMainSceneServices(engine::Node& root);

}  // namespace Quillet
