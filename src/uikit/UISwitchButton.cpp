/*
 * Moves a knob node between two stored positions, swaps two label nodes so that one shows per
 * state, and finds its image lazily.
 */
#include "uikit/UISwitchButton.h"

#include "engine/Node.h"
#include "uikit/SafeSetActive.h"

namespace Quillet {

void UISwitchButton::SetButtonState(bool isOn) {
  if (xiaobaidian != nullptr) xiaobaidian->Transform().anchoredPosition = isOn ? onPosition : offPosition;
  SafeSetActive(onText, isOn);
  SafeSetActive(offText, !isOn);
}

engine::Image* UISwitchButton::btnImage() {
  if (_btnImage == nullptr) _btnImage = GetNode().GetImage();
  return _btnImage;
}

}  // namespace Quillet
