#include "audio/AFXButton.h"

#include "audio/SoundManager.h"
#include "engine/Button.h"
#include "engine/Node.h"

namespace Quillet {

void AFXButton::Start() { listening_ = GetNode().IsInterfaceElement(); }

AFXButton& AFXButton::Attach(engine::Node& node, UIAFX type) {
  node.SetInterfaceElement(true);
  AFXButton& sound = node.AddComponent<AFXButton>();
  sound.UIAFXType = type;
  return sound;
}

void AFXButton::OnPointerClick(const engine::PointerEvent&) {
  if (!listening_) return;
  // A button that takes no taps (a locked level) makes no sound either.
  if (const auto* button = GetNode().GetComponent<engine::Button>(); button != nullptr && !button->interactable) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayUISoundEffect(UIAFXType);
}

}  // namespace Quillet
