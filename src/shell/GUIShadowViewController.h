#pragma once
// A popup frame with a dimming shade: the shade fades in when the frame is enabled and out when it
// closes (the frame turns itself off after that), and the appear / disappear animation carriers
// restart with it.

#include "engine/Component.h"
#include "uikit/ViewInterfaces.h"

namespace engine {
class Node;
}

namespace Quillet {

class GUIShadowViewController final : public engine::Component, public ICloseView {
 public:
  static constexpr float kShadeAlpha = 0.8f;
  static constexpr double kShadeFade = 0.5;

  engine::Node* BackgroundShadow = nullptr;  // the shade's image
  engine::Node* settingViewAppearAnimationObject = nullptr;
  engine::Node* settingViewDisppearAnimationObject = nullptr;

  void CloseView() override;

 protected:
  void OnEnable() override;

 private:
  void ShowCarrier(engine::Node* carrier);
};

}  // namespace Quillet
