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

// A button that takes no taps (a locked level) makes no sound either. Whether it takes them is
// read when the touch begins: a one-tap button (a gift box) stops taking taps in its own click
// handler, which may run before this one, and still clicks.
void AFXButton::OnPointerDown(const engine::PointerEvent&) {
  const auto* button = GetNode().GetComponent<engine::Button>();
  tookPress_ = button == nullptr || button->interactable;
}

void AFXButton::OnPointerClick(const engine::PointerEvent&) {
  if (!listening_ || !tookPress_) return;
  tookPress_ = false;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayUISoundEffect(UIAFXType);
}

}  // namespace Quillet
