#pragma once
// Scales the target through the keyframes, from the scale it had when it woke (set back just
// before each start is scheduled). Disabling it pauses the sequence. With finishToCompleteRotate
// the scale settles on completeSequence once the sequence completes.

#include "uikit/SequenceAnimation.h"
#include "uikit/SequenceKeyframes.h"

namespace Quillet {

class GUIScaleSequenceAnimation : public SequenceAnimation<GUIKeyFrame> {
 public:
  Vector3 originScale{1.0f, 1.0f, 1.0f};
  bool finishToCompleteRotate = false;
  GUIKeyFrame completeSequence;

 protected:
  void Awake() override;
  void BeforeSchedule(engine::Node& target) override;
  engine::TweenHandle MakeTween(engine::Node& target, const GUIKeyFrame& keyframe) override;
  void AfterBuild(engine::Node& target) override;
  void OnDisabled() override { sq.Pause(); }
};

}  // namespace Quillet
