#pragma once
// The image fade of GUIAlphaSeqenceAnimation that can start from fully transparent.

#include "uikit/GUIAlphaSeqenceAnimation.h"

namespace Quillet {

class GUIObjectAlphaSequenceAnimation final : public GUIAlphaSeqenceAnimation {
 public:
  bool startFromZero = false;

 protected:
  void Awake() override {
    GUIAlphaSeqenceAnimation::Awake();
    if (startFromZero) originAlpha = 0.0f;
  }
};

}  // namespace Quillet
