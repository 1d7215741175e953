#pragma once
// Press feedback for a button: a "pressed" picture while the finger is down (after 0.3 s unless
// told to show it at once), and a short bounce of the button on a click.

#include "engine/Component.h"
#include "engine/PointerReceiver.h"
#include "engine/Scheduler.h"

namespace engine {
class Node;
}

namespace Quillet {

class UIViewButton final : public engine::Component, public engine::PointerReceiver {
 public:
  static constexpr double kPressedImageDelay = 0.3;
  static constexpr float kClickScale = 1.25f;
  static constexpr double kClickGrow = 0.3;
  static constexpr double kClickShrink = 0.25;

  engine::Node* pointerDownImage = nullptr;
  bool ScaleWhenPointerClick = true;
  bool DelayShowPointerDownImage = true;
  bool pointerDown = false;

  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;
  void OnPointerClick(const engine::PointerEvent& event) override;

 protected:
  void Start() override { started_ = true; }

 private:
  engine::TimerHandle showTimer_ = 0;
  bool started_ = false;  // the handlers are in place from the first update on
};

}  // namespace Quillet
