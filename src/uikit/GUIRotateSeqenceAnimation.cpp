/*
 * Builds a rotation tween from one keyframe, and uses the same builder for the sequence's steps
 * and for the settling turn after it. AfterBuild hooks that turn to the sequence's completion,
 * while OnDisabled kills the sequence without completing it.
 */
#include "uikit/GUIRotateSeqenceAnimation.h"

#include <cmath>

#include "engine/NodeTweens.h"

namespace Quillet {

engine::TweenHandle GUIRotateSeqenceAnimation::RotateTween(engine::Node& target, const GUIRotate& keyframe) {
  float end = keyframe.rotateValue.z;
  const bool relative = keyframe.rotateMode == RotateMode::WorldAxisAdd || keyframe.rotateMode == RotateMode::LocalAxisAdd;
  if (keyframe.rotateMode == RotateMode::Fast) {
    // The short way: an end angle within half a turn of the current one.
    const float current = target.Transform().localRotation;
    // From 10 to 350 degrees the raw difference is 340, which becomes -20, so the tween runs to
    // -10 and not the long way up to 350.
    float delta = std::fmod(end - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    end = current + delta;
  }
  engine::TweenHandle tween = engine::TweenRotation(target, end, keyframe.duration);
  if (relative) tween.SetRelative(true);
  // The ease wins when both are given; with neither, the tween keeps its default.
  if (keyframe.useEase) {
    tween.SetEase(keyframe.ease);
  } else if (keyframe.curve) {
    tween.SetEase(keyframe.curve);
  }
  return tween;
}

void GUIRotateSeqenceAnimation::AfterBuild(engine::Node& target) {
  if (!finishToCompleteRotate) return;
  engine::Node* node = &target;
  // A copy, so the callback does not need this component when it runs.
  const GUIRotate settle = completeSequence;
  sq.OnComplete([node, settle] { RotateTween(*node, settle); });
}

void GUIRotateSeqenceAnimation::OnDisabled() {
  if (startFromZero && sq.IsActive()) {
    engine::Node* node = &Target();
    // Must be set before the Kill below, which is what fires it.
    sq.OnKill([node] { node->Transform().localRotation = 0.0f; });
  }
  sq.Kill(false);
}

}  // namespace Quillet
