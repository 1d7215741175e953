#pragma once
// What the board asks of the scene manager, which lives above the board in the build: the
// switch to the level-complete screen and the word-flying flag. Filled by the main scene's wiring
// (WireGameLinks); each call reaches the scene manager if there is one.

#include "engine/Link.h"

namespace Quillet {

struct SceneManagerLinks {
  engine::Link<void()> switchToCompleteGameScene{"SceneManagerLinks.switchToCompleteGameScene"};
  engine::Link<void()> onWordFlying{"SceneManagerLinks.onWordFlying"};
  engine::Link<void()> onWordStopFlying{"SceneManagerLinks.onWordStopFlying"};

  static SceneManagerLinks& links();
};

// Made at start-up (not on first use), so every slot is listed before the wiring is checked.
inline SceneManagerLinks theSceneManagerLinks;
inline SceneManagerLinks& SceneManagerLinks::links() { return theSceneManagerLinks; }

}  // namespace Quillet
