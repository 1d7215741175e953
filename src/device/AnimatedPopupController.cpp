/*
 * Runs a popup through appearing, open and closing, with appearing_ and didCloseSetting deciding
 * whether a close is accepted. OnEnable starts the shade fade, and Appeared opens the popup for
 * closing when it ends. CloseView then leaves the stack, fades out and deactivates the node.
 * Without a shade, a timer of the same length stands in for the fade.
 */
#include "device/AnimatedPopupController.h"

#include "engine/Node.h"
#include "engine/NodeTweens.h"
#include "uikit/SafeSetActive.h"
#include "uikit/ShellLinks.h"

namespace Quillet {

void AnimatedPopupController::ShowOnlyCarrier(engine::Node* carrier) {
  SafeSetActive(settingViewAppearAnimationObject, false);
  SafeSetActive(settingViewDisppearAnimationObject, false);
  SafeSetActive(carrier, true);
}

void AnimatedPopupController::OnEnable() {
  ShellLinks::links().pushViewToPresendingStack(GetNode());
  if (viewCanvas != nullptr) viewCanvas->SetAlpha(1.0f);
  didCloseSetting = true;  // no close during the appear animation
  appearing_ = true;
  closeAfterAppear_ = false;
  ShowOnlyCarrier(settingViewAppearAnimationObject);
  if (BackgroundShadow == nullptr) {
    After(kFadeDuration, [this] { Appeared(); });
    return;
  }
  if (engine::Image* shade = BackgroundShadow->GetImage()) shade->color.a = 0.0f;
  engine::TweenImageAlpha(*BackgroundShadow, kShadeAlpha, kFadeDuration).OnComplete([this] { Appeared(); });
}

void AnimatedPopupController::Appeared() {
  // A disable during the fade clears appearing_, so a late callback does nothing.
  if (!appearing_) return;
  appearing_ = false;
  // Cleared before the postponed CloseView below, which would otherwise return at once.
  didCloseSetting = false;
  SafeSetActive(settingViewAppearAnimationObject, false);
  // The back key may already have taken the popup off the stack: it must not stay on screen.
  if (closeAfterAppear_) CloseView();
}

void AnimatedPopupController::OnDisable() {
  // Cleared first, so a close call arriving from the stack is dropped rather than postponed.
  appearing_ = false;
  didCloseSetting = true;  // the stack's close call below must not start a second close
  ShellLinks::links().popPresendingViewMatchObject(GetNode());
}

void AnimatedPopupController::CloseView() {
  if (appearing_) {
    closeAfterAppear_ = true;
    return;
  }
  if (didCloseSetting) return;
  // Set before the pop, so a close call coming back from the stack ends at the check above.
  didCloseSetting = true;
  ShellLinks::links().popPresendingViewMatchObject(GetNode());
  engine::Node* self = &GetNode();
  if (viewCanvas != nullptr) engine::TweenAlpha(*viewCanvas, 0.0f, kFadeDuration);
  ShowOnlyCarrier(settingViewDisppearAnimationObject);
  engine::Node* carrier = settingViewDisppearAnimationObject;
  const auto closed = [self, carrier] {
    SafeSetActive(carrier, false);
    self->SetActive(false);
  };
  if (BackgroundShadow == nullptr) {
    After(kFadeDuration, closed);
    return;
  }
  engine::TweenImageAlpha(*BackgroundShadow, 0.0f, kFadeDuration).OnComplete(closed);
}

}  // namespace Quillet
