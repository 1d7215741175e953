/*
 * Opens and closes a popup frame by pairing a fade of the shade with one of two animation
 * carriers.
 */
#include "shell/GUIShadowViewController.h"

#include "engine/Node.h"
#include "engine/NodeTweens.h"
#include "uikit/SafeSetActive.h"

namespace Quillet {

void GUIShadowViewController::ShowCarrier(engine::Node* carrier) {
  // Both carriers go off first, so the chosen one is enabled afresh even if it was already on.
  SafeSetActive(settingViewAppearAnimationObject, false);
  SafeSetActive(settingViewDisppearAnimationObject, false);
  SafeSetActive(carrier, true);
}

void GUIShadowViewController::OnEnable() {
  if (BackgroundShadow != nullptr) engine::TweenImageAlpha(*BackgroundShadow, kShadeAlpha, kShadeFade);
  ShowCarrier(settingViewAppearAnimationObject);
}

void GUIShadowViewController::CloseView() {
  engine::Node* self = &GetNode();
  if (BackgroundShadow != nullptr) {
    // The frame stays active until the fade ends; without a shade it goes off at once.
    engine::TweenImageAlpha(*BackgroundShadow, 0.0f, kShadeFade).OnComplete([self] { self->SetActive(false); });
  } else {
    self->SetActive(false);
  }
  ShowCarrier(settingViewDisppearAnimationObject);
}

}  // namespace Quillet
