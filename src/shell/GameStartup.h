#pragma once
// The game's scenes and how the program starts them: the loading scene first, then the main
// scene "Scene/main" with every screen. The configuration and server-sync objects are made in the
// loading scene and kept across the switch.

#include <string>
#include <string_view>

#include "shell/Loading.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace Quillet {

inline constexpr std::string_view kLoadingScene = "Scene/loading";
inline constexpr std::string_view kMainScene = Loading::kMainScene;

struct GameStartOptions {
  // Base address of the game server (the program's --server); empty: none.
  std::string serverBase;
  // What the loading screen starts besides the configuration; empty members use the game's own.
  LoadingServices loadingServices;
};

// Registers the loading scene and the main scene. The program then loads kLoadingScene.
void RegisterGameScenes(engine::Engine& engine, const GameStartOptions& options);

// The loading scene's content: the configuration and server-sync objects (kept across scenes,
// made only if none exists yet) and the loading screen.
void BuildLoadingScene(engine::Scene& scene, const GameStartOptions& options);
// The main scene's content.
void BuildMainScene(engine::Scene& scene);

}  // namespace Quillet
