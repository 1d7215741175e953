/*
 * Rocks the target through five angles, 9, -9, 4.5, -4.5 and 0 degrees, in 0.3 s in all, each time
 * the component is enabled.
 */
#include "board/CellShakeAnimation.h"

#include "engine/NodeTweens.h"
#include "engine/Scene.h"

namespace Quillet {

void CellShakeAnimation::OnEnable() {
  if (target == nullptr) return;
  engine::TweenManager& tweens = GetScene().GetTweens();
  // Ends a shake still running, so two sequences never turn the target together.
  running_.Kill();
  target->Transform().localRotation = 0.0f;
  running_ = tweens.NewSequence(target);
  for (const float angle : {kAngle, -kAngle, kAngle * 0.5f, -kAngle * 0.5f, 0.0f}) {
    running_.Append(engine::TweenRotation(*target, angle, kStep));
  }
}

}  // namespace Quillet
