#pragma once
// A global bar button that slides in and out: Enter restarts the animations carried by its enter
// objects (by turning each off and on again), Evacuate those of its evacuate objects.

#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace Quillet {

class UIViewAnimatableButton final : public engine::Component {
 public:
  std::vector<engine::Node*> EnterAnimationControlObject;
  std::vector<engine::Node*> EvacuateAnimationControlObject;
  bool didEnter = false;
  // Its anchored position once in view (where Enter brings it).
  engine::Vec2 restPosition{};

  void Enter();
  void Evacuate();
};

}  // namespace Quillet
