#pragma once
// Fades the target's image through the keyframes' alphas, from the alpha it had when it woke.
// Disabling it kills the sequence where it stands.

#include "uikit/SequenceAnimation.h"
#include "uikit/SequenceKeyframes.h"

namespace Quillet {

class GUIAlphaSeqenceAnimation : public SequenceAnimation<GUIAlpha> {
 public:
  bool PlayOnStart = true;
  float originAlpha = 1.0f;

  // Kills the sequence completing it, then fades the image out over `time`.
  void StopWithOriginAlpha(float time);

 protected:
  void Awake() override;
  bool PlaysOnStart() const override { return PlayOnStart; }
  void BeforePlay(engine::Node& target) override;
  engine::TweenHandle MakeTween(engine::Node& target, const GUIAlpha& keyframe) override;
  void OnDisabled() override;
};

}  // namespace Quillet
