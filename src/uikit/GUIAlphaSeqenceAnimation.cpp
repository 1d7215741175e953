/*
 * Provides the fading steps of a sequence: Awake records the image's alpha, BeforePlay puts it
 * back, and each keyframe becomes one alpha tween.
 */
#include "uikit/GUIAlphaSeqenceAnimation.h"

#include "engine/NodeTweens.h"

namespace Quillet {

void GUIAlphaSeqenceAnimation::Awake() {
  const engine::Image* image = Target().GetImage();
  originAlpha = image != nullptr ? image->color.a : 1.0f;
}

void GUIAlphaSeqenceAnimation::BeforePlay(engine::Node& target) {
  if (engine::Image* image = target.GetImage()) image->color.a = originAlpha;
}

engine::TweenHandle GUIAlphaSeqenceAnimation::MakeTween(engine::Node& target, const GUIAlpha& keyframe) {
  return engine::TweenImageAlpha(target, keyframe.endValue, keyframe.duration);
}

void GUIAlphaSeqenceAnimation::OnDisabled() {
  sq.Kill(false);
  sq = {};
}

void GUIAlphaSeqenceAnimation::StopWithOriginAlpha(float time) {
  // The sequence must end before the fade starts, or both would drive the same alpha.
  sq.Kill(true);
  engine::TweenImageAlpha(Target(), 0.0f, time);
}

}  // namespace Quillet
