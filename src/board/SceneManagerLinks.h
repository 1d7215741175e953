#pragma once
// What the board asks of the scene manager, which lives above the board in the build: the
// switch to the level-complete screen and the word-flying flag. The scene manager installs these
// when it wakes and clears them when it goes; without them the calls do nothing.

#include <functional>

namespace Quillet {

struct SceneManagerLinks {
  std::function<void()> switchToCompleteGameScene;
  std::function<void()> onWordFlying;
  std::function<void()> onWordStopFlying;

  static SceneManagerLinks& links() {
    static SceneManagerLinks links;
    return links;
  }
  static void Call(std::function<void()> SceneManagerLinks::*member) {
    if (const auto& fn = links().*member) fn();
  }
};

}  // namespace Quillet
