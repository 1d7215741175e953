#pragma once
// The frame shared by the settings popup and the update dialog: a dimming shade, an appear and a
// disappear animation carrier, and the popup's group for its overall opacity. Enabling it stacks
// it on the interface controller and plays the appear animation; closing is ignored while that
// plays (one asked for meanwhile, such as the back key's, runs when it ends), and afterwards
// unstacks it, fades it out and switches it off when the shade has faded.

#include "engine/Component.h"
#include "uikit/ViewInterfaces.h"

namespace engine {
class Node;
}

namespace Quillet {

class AnimatedPopupController : public engine::Component, public IPopupView {
 public:
  static constexpr float kShadeAlpha = 0.8f;
  static constexpr double kFadeDuration = 0.3;

  engine::Node* BackgroundShadow = nullptr;  // the shade's image
  engine::Node* settingViewAppearAnimationObject = nullptr;
  engine::Node* settingViewDisppearAnimationObject = nullptr;
  engine::Node* viewCanvas = nullptr;  // the group whose alpha fades the whole popup
  bool didCloseSetting = false;

  // Closes the popup (the stack's close and the close control both come here).
  void CloseView() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowOnlyCarrier(engine::Node* carrier);
  void Appeared();

  bool appearing_ = false;
  bool closeAfterAppear_ = false;
};

}  // namespace Quillet
