#pragma once
// A scene for the widget tests: nodes are built under a holder that is switched on once their
// settings are in place (components read them when they wake, as in the game's layouts), and the
// pointer is driven through the scene's input one 1/60 s frame at a time.

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace Quillet::testing {

class WidgetScene {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  engine::Node& Staged(const std::string& name) {
    engine::Node& holder = scene.Root().AddChild(name + "Holder");
    holder.SetActive(false);
    holders_.push_back(&holder);
    return holder.AddChild(name);
  }
  void Go() {
    for (engine::Node* holder : holders_) holder->SetActive(true);
    holders_.clear();
  }
  void Step() { scene.Step(kFrame); }
  void RunFor(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) Step();
  }
  // Design-canvas point (origin top left) of a node's centre.
  engine::Vec2 Centre(const engine::Node& node) const {
    const auto corners = node.WorldCorners();
    return scene.Canvas().ToCanvas({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
  }
  void Press(engine::Vec2 at) {
    scene.GetInput().SetPointer(true, at);
    Step();
  }
  void Release() {
    scene.GetInput().SetPointer(false, scene.GetInput().PointerPosition());
    Step();
  }
  void Tap(const engine::Node& node) {
    Press(Centre(node));
    Release();
  }
  // A finger drag in `steps` frames.
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 8) {
    Press(from);
    for (int i = 1; i <= steps; ++i) {
      scene.GetInput().SetPointer(true, engine::Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
      Step();
    }
    Release();
  }

  engine::Scene scene;

 private:
  std::vector<engine::Node*> holders_;
};

}  // namespace Quillet::testing
