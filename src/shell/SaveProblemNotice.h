#pragma once
// Tells the player, once per run, that progress is not being saved: the data folder cannot be
// written (the game plays on an in-memory copy) or writes have started failing (a full disk; the
// store keeps them in memory and tries again). A banner at the top of the screen for a few
// seconds, above every screen and popup, and a log line.

#include <string>

#include "engine/Component.h"

namespace engine {
class Node;
}

namespace Quillet {

class SaveProblemNotice final : public engine::Component {
 public:
  static constexpr double kCheckSeconds = 0.5;
  static constexpr double kShowSeconds = 5.0;
  static constexpr const char* kText = "Your progress cannot be saved on this device right now.";

  // The banner ("SaveProblemNotice", with its "Content" label) on a canvas of its own over
  // everything else; hidden until there is something to tell.
  static engine::Node& Build(engine::Node& root);

  // Whether the player was told in this run (class-wide: the loading and main scenes share it).
  static bool Told();
  static void ResetForTests();

 protected:
  void Start() override;

 private:
  void Check();

  engine::Node* banner_ = nullptr;
};

}  // namespace Quillet
