#pragma once
// The scale animation that can start from nothing; disabling it completes the sequence at once
// (and settles on completeSequence when finishToCompleteRotate is set).

#include "uikit/GUIScaleSequenceAnimation.h"

namespace Quillet {

class GUIObjectScaleSequenceAnimation final : public GUIScaleSequenceAnimation {
 public:
  bool startFromZero = false;

 protected:
  void Awake() override {
    GUIScaleSequenceAnimation::Awake();
    if (startFromZero) originScale = Vector3{0.0f, 0.0f, 0.0f};
  }
  void OnDisabled() override {
    sq.Kill(true);
    if (finishToCompleteRotate) Target().Transform().localScale = completeSequence.endValue.xy();
  }
};

}  // namespace Quillet
