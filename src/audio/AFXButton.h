#pragma once
// Gives a button its click sound. The engine hands a node's pointer events to every receiver on
// it, so this plays beside whatever the button itself does on the same click. Only a node that
// is a button (an interface element) gets a sound; anything else stays silent.

#include "audio/UIAFX.h"
#include "engine/Component.h"
#include "engine/PointerReceiver.h"

namespace Quillet {

class AFXButton final : public engine::Component, public engine::PointerReceiver {
 public:
  UIAFX UIAFXType = UIAFX::ui_click;

  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerClick(const engine::PointerEvent& event) override;

  // Makes `node` a button with this sound (marks it an interface element, as the sound needs).
  static AFXButton& Attach(engine::Node& node, UIAFX type = UIAFX::ui_click);

 protected:
  void Start() override;

 private:
  bool listening_ = false;
  bool tookPress_ = false;  // the button took taps when this touch began
};

}  // namespace Quillet
