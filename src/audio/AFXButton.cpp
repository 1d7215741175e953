#include "audio/AFXButton.h"

#include "audio/SoundManager.h"
#include "engine/Node.h"

namespace Quillet {

void AFXButton::Start() { listening_ = GetNode().IsInterfaceElement(); }

void AFXButton::OnPointerClick(const engine::PointerEvent&) {
  if (!listening_) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayUISoundEffect(UIAFXType);
}

}  // namespace Quillet
