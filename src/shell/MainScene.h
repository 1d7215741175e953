#pragma once
// The content of the main scene, "Scene/main": every screen of the game (home, play, level
// complete, level and chapter selection), the global interface over them, the popup and guide
// layers, and the managers they run on. The loading scene opens it when start-up is done; it can
// also be opened directly (then it makes its own configuration from the stored or packaged
// document, as the loading scene would have carried one over).

#include <string_view>

#include "state/GameConfig.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace Quillet {

struct MainSceneOptions {
  // For the configuration the scene makes when none was carried over from the loading scene.
  GameConfigSettings config;
};

struct MainScene {
  // Drawing groups, bottom to top (the ad cover of the start-up code goes above them all).
  static constexpr int kBackdropSortingOrder = -1;
  static constexpr int kPopupSortingOrder = 8;  // below the guides' canvas

  // The screens, the interface over them and the managers they run on, under the scene's root
  // (inside the scene's build). The start-up code adds the ad and lifecycle services after them.
  static void BuildContent(engine::Node& root, const MainSceneOptions& options = {});
  // A scene holding only that content (tests).
  static void Build(engine::Scene& scene, const MainSceneOptions& options = {});
};

}  // namespace Quillet
