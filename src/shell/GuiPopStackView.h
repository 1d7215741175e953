#pragma once
// Makes any object a stacked popup: on the interface controller's popup stack while enabled.

#include "engine/Component.h"
#include "uikit/ViewInterfaces.h"

namespace Quillet {

class GuiPopStackView final : public engine::Component, public IPopupView {
 public:
  // The object closes itself (by being disabled); the stack has nothing to add.
  void CloseView() override {}

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Quillet
