#include "shell/DisableApplicationEscape.h"

#include "shell/ApplicationController.h"

namespace Quillet {

void DisableApplicationEscape::OnEnable() {
  ApplicationController* controller = ApplicationController::Instance();
  if (controller == nullptr) return;
  controller->SetDisableEscape(true);
  // Whatever unlocks the key meanwhile (the end of a screen switch's lock), lock it again.
  relock_ = controller->onDisableEscapeValueChanged.Scoped([controller](bool locked) {
    if (!locked) controller->SetDisableEscape(true);
  });
}

void DisableApplicationEscape::OnDisable() {
  if (!relock_.Active()) return;
  relock_.Reset();
  if (ApplicationController* controller = ApplicationController::Instance()) controller->SetDisableEscape(false);
}

}  // namespace Quillet
