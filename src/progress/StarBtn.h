#pragma once
// The star on home's chapter plate: it shrinks away when the home screen disappears (the plate
// under it takes the taps).

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Node;
}

namespace Quillet {

class StarBtn final : public engine::Component {
 public:
  static constexpr double kShrinkDuration = 0.15;

  engine::Node* rt = nullptr;  // its rectangle; this node when unset

  void onViewDisappear();

 protected:
  void Update() override;

 private:
  engine::Subscription disappear_;
  bool updatedOnce_ = false;
};

}  // namespace Quillet
