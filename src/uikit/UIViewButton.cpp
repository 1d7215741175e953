/*
 * Shows a pressed picture while a pointer is held and bounces the node on a click. Pressing starts
 * a timer and releasing cancels it, so a tap shorter than kPressedImageDelay shows no picture
 * unless the delay is switched off.
 */
#include "uikit/UIViewButton.h"

#include "engine/Node.h"
#include "engine/NodeTweens.h"
#include "uikit/SafeSetActive.h"

namespace Quillet {

void UIViewButton::OnPointerDown(const engine::PointerEvent&) {
  if (!started_) return;
  pointerDown = true;
  if (!DelayShowPointerDownImage) {
    SafeSetActive(pointerDownImage, true);
    return;
  }
  CancelTimer(showTimer_);
  showTimer_ = After(kPressedImageDelay, [this] {
    // The timer has fired, so its handle is forgotten before a later cancel could use it.
    showTimer_ = 0;
    if (pointerDown) SafeSetActive(pointerDownImage, true);
  });
}

void UIViewButton::OnPointerUp(const engine::PointerEvent&) {
  if (!started_) return;
  pointerDown = false;
  CancelTimer(showTimer_);
  showTimer_ = 0;
  SafeSetActive(pointerDownImage, false);
}

void UIViewButton::OnPointerClick(const engine::PointerEvent&) {
  if (!started_ || !ScaleWhenPointerClick) return;
  engine::Node* node = &GetNode();
  engine::TweenScale(*node, kClickScale, kClickGrow).OnComplete([node] { engine::TweenScale(*node, 1.0f, kClickShrink); });
}

}  // namespace Quillet
