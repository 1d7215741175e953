#pragma once
// Keyframes of the sequence animations, as the layout fills them in.

#include "engine/Ease.h"
#include "engine/Geometry.h"
#include "uikit/Vector3.h"

namespace Quillet {

struct GUIAlpha {
  float endValue = 1.0f;  // image alpha
  float duration = 0.0f;  // seconds
};

struct GUIKeyFrame {
  Vector3 endValue{1.0f, 1.0f, 1.0f};  // local scale
  float duration = 0.0f;
};

struct GUIAnchorMove {
  engine::Vec2 endValue;  // anchored position
  float duration = 0.0f;
  engine::EaseCurve curve;  // used when useEase is off (the default ease when empty)
  bool useEase = false;
  engine::Ease ease = engine::kDefaultEase;
};

enum class RotateMode {
  Fast,           // the short way round
  FastBeyond360,  // the full angle, turning past 360 degrees
  WorldAxisAdd,   // by the angle, from where it is
  LocalAxisAdd,   // by the angle, from where it is
};

struct GUIRotate {
  Vector3 rotateValue;  // degrees; the screen turns around z
  float duration = 0.0f;
  RotateMode rotateMode = RotateMode::Fast;
  engine::EaseCurve curve;
  engine::Ease ease = engine::kDefaultEase;
  bool useEase = false;
};

}  // namespace Quillet
