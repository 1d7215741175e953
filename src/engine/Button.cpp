/*
 * Touches and calls from code share Click, which raises onClick only while interactable and live.
 */
#include "engine/Button.h"

#include "engine/Node.h"

namespace engine {

void Button::Awake() { GetNode().SetInterfaceElement(true); }

void Button::Click() {
  if (interactable && IsActiveAndEnabled()) onClick.Raise();
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

}  // namespace engine
