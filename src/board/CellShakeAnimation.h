#pragma once
// The cell's shake: each time its object is switched on, the target (the cell's view) rocks a
// few degrees left and right and settles back upright.

#include "engine/Component.h"
#include "engine/Tween.h"

namespace Quillet {

class CellShakeAnimation final : public engine::Component {
 public:
  static constexpr float kAngle = 9.0f;
  static constexpr double kStep = 0.06;

  engine::Node* target = nullptr;

 protected:
  void OnEnable() override;

 private:
  engine::Sequence running_;
};

}  // namespace Quillet
