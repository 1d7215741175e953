#pragma once
// Moves the target's anchored position through the keyframes (each with its own ease or curve);
// loops go back and forth unless told otherwise. With setToCompletePosition the target ends at
// completePosition: a short move there after the sequence, or a jump there when disabled.

#include "uikit/SequenceAnimation.h"
#include "uikit/SequenceKeyframes.h"

namespace Quillet {

class GUIAnchorMoveSequenceAnimation final : public SequenceAnimation<GUIAnchorMove> {
 public:
  engine::LoopType loopType = engine::LoopType::Yoyo;
  bool setToCompletePosition = false;
  engine::Vec2 completePosition;
  float completeDuration = 0.05f;

 protected:
  engine::TweenHandle MakeTween(engine::Node& target, const GUIAnchorMove& keyframe) override;
  engine::LoopType LoopKind() const override { return loopType; }
  void AfterBuild(engine::Node& target) override;
  void OnDisabled() override;
};

}  // namespace Quillet
