/*
 * Records the target's scale on waking, puts it back before a start is scheduled, and tweens from
 * there to each keyframe's end value.
 */
#include "uikit/GUIScaleSequenceAnimation.h"

#include "engine/NodeTweens.h"

namespace Quillet {

void GUIScaleSequenceAnimation::Awake() {
  const engine::Vec2 scale = Target().Transform().localScale;
  // Node scales have two components, so z is filled with 1. A subclass may overwrite originScale
  // after this call to start from another scale.
  originScale = Vector3{scale.x, scale.y, 1.0f};
}

void GUIScaleSequenceAnimation::BeforeSchedule(engine::Node& target) {
  target.Transform().localScale = originScale.xy();
}

engine::TweenHandle GUIScaleSequenceAnimation::MakeTween(engine::Node& target, const GUIKeyFrame& keyframe) {
  return engine::TweenScale(target, keyframe.endValue.xy(), keyframe.duration);
}

void GUIScaleSequenceAnimation::AfterBuild(engine::Node& target) {
  if (!finishToCompleteRotate) return;
  engine::Node* node = &target;
  // Copied, so the callback does not reach back into this component.
  const GUIKeyFrame settle = completeSequence;
  sq.OnComplete([node, settle] { engine::TweenScale(*node, settle.endValue.xy(), settle.duration); });
}

}  // namespace Quillet
