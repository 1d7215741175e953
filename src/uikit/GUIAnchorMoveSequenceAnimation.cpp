/*
 * Turns keyframes into anchored-position tweens and settles where the target comes to rest.
 */
#include "uikit/GUIAnchorMoveSequenceAnimation.h"

#include "engine/NodeTweens.h"

namespace Quillet {

engine::TweenHandle GUIAnchorMoveSequenceAnimation::MakeTween(engine::Node& target, const GUIAnchorMove& keyframe) {
  engine::TweenHandle tween = engine::TweenAnchoredPosition(target, keyframe.endValue, keyframe.duration);
  ApplyEase(tween, keyframe);
  return tween;
}

void GUIAnchorMoveSequenceAnimation::AfterBuild(engine::Node& target) {
  if (!setToCompletePosition) return;
  engine::Node* node = &target;
  const engine::Vec2 position = completePosition;
  const float duration = completeDuration;
  // Position and duration are copied, so later changes to the fields do not affect this callback;
  // the node is held by pointer and must still exist when it runs.
  sq.OnComplete([node, position, duration] { engine::TweenAnchoredPosition(*node, position, duration); });
}

void GUIAnchorMoveSequenceAnimation::OnDisabled() {
  if (setToCompletePosition && sq.IsActive()) {
    engine::Node* node = &Target();
    const engine::Vec2 position = completePosition;
    // Cleared before Kill(true), which completes the sequence, so that the closing tween is not
    // started while disabling; the kill callback sets the position at once instead.
    sq.OnComplete(nullptr);
    sq.OnKill([node, position] { node->Transform().anchoredPosition = position; });
  }
  sq.Kill(true);
}

}  // namespace Quillet
