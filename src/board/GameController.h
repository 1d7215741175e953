#pragma once
// Completes the level once the last found word's letters have landed on the board.

#include "engine/Event.h"
#include "engine/SingleInstance.h"

namespace Quillet {

class GameController final : public engine::SingleInstance<GameController> {
 public:
  static constexpr double kCompleteSceneDelay = 0.5;

  // afterAddWordAnimation: when every level word is found, raise onLevelCompleted and switch to
  // the level-complete screen 0.5 s later.
  void checkCompletedWord();

 protected:
  void Start() override;

 private:
  engine::Subscription afterAnimation_;
};

}  // namespace Quillet
