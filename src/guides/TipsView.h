#pragma once
// A guide the player dismisses with its button ("GotItButton"): the button destroys the view.

#include "engine/Component.h"
#include "engine/Event.h"

namespace Quillet {

class TipsView final : public engine::Component {
 public:
  void GotIt();

 protected:
  void Awake() override;

 private:
  engine::Subscription button_;
};

// The first-bonus-word guide's panel: its texts, and its place above the bonus button (raised by
// the banner's height while a banner shows). Like every guide's panel, laid out when the guide
// wakes, so that its first frame already shows it whole and in its place.
class BonusWordGuide final : public engine::Component {
 public:
  static constexpr float kContainerY = 88.3f;

  engine::Node* container = nullptr;
  engine::Node* msgTxt = nullptr;
  engine::Node* gotitText = nullptr;

 protected:
  void Awake() override;
};

// The shuffle-and-hint guide's panel, placed over the bottom area of the play screen.
class UseShuffleGuide final : public engine::Component {
 public:
  engine::Node* container = nullptr;

  // The container's anchored y for a screen ratio and its laid-out y.
  static float ContainerY(float ratio, float layoutY);

 protected:
  void Awake() override;
};

}  // namespace Quillet
