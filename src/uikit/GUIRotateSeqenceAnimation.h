#pragma once
// Turns the target through the keyframes' angles (by their rotate mode and ease). Disabling it
// kills the sequence where it stands, back to no rotation when startFromZero is set. With
// finishToCompleteRotate it turns to completeSequence once the sequence completes.

#include "uikit/SequenceAnimation.h"
#include "uikit/SequenceKeyframes.h"

namespace Quillet {

class GUIRotateSeqenceAnimation final : public SequenceAnimation<GUIRotate> {
 public:
  bool PlayOnStart = true;
  bool startFromZero = false;
  bool finishToCompleteRotate = false;
  GUIRotate completeSequence;

  // The tween of one keyframe on a node (also used for the settling turn).
  static engine::TweenHandle RotateTween(engine::Node& target, const GUIRotate& keyframe);

 protected:
  bool PlaysOnStart() const override { return PlayOnStart; }
  engine::TweenHandle MakeTween(engine::Node& target, const GUIRotate& keyframe) override {
    return RotateTween(target, keyframe);
  }
  void AfterBuild(engine::Node& target) override;
  void OnDisabled() override;
};

}  // namespace Quillet
