#pragma once
// Keeps a guide's message panel (its text and its button) clear of what the guide lifts above
// its shade: cells of the board, wheel letters, bar buttons. Anything drawn above the guide
// canvas covers the panel, so a panel laid out over a lifted element would lose its text and the
// taps on its button. Once the guide has laid itself out, the panel keeps its place if it is clear;
// otherwise it moves, by as little as it can, to just below or just above the lifted elements in
// its way, staying on the screen and clear of the top bar.

#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace engine {
class Node;
}

namespace Quillet {

class GuidePanelPlacement final : public engine::Component {
 public:
  static constexpr float kGap = 24.0f;     // between the panel and a lifted element
  static constexpr float kTopBar = 140.0f;  // the screens' top bar
  static constexpr float kBottomMargin = 10.0f;

  // A vertical stretch of the guide's own space (y upwards).
  struct Span {
    float bottom = 0.0f;
    float top = 0.0f;
  };

  engine::Node* panel = nullptr;

  // Where the panel's bottom goes: `current` when its stretch [current, current + height] meets
  // none of `blocked`, else the nearest clear bottom that keeps it within [low, high] (the lowest
  // and highest bottom it may take). `current` when nothing fits.
  static float ClearBottom(float current, float height, const std::vector<Span>& blocked, float low, float high);

  // Moves the panel now. The guide's other components lay it out when they wake, and the
  // guide's announcement lifts what it lifts as it is enabled; this component comes after them
  // on the guide, so its Awake sees both, before the guide's first frame is drawn.
  void Place();

 protected:
  void Awake() override { Place(); }
};

}  // namespace Quillet
