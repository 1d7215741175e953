#pragma once
// Home's gift button: the day's gift stays within reach after its panel was closed. While today's
// gift is not taken the button shows its badge and opens the panel; once taken it dims and says
// when the next one comes.

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Node;
}

namespace Quillet {

class HomeGiftButton final : public engine::Component {
 public:
  static constexpr double kNoticeSeconds = 2.0;
  static constexpr float kTakenAlpha = 0.55f;

  engine::Node* picture = nullptr;  // the gift box
  engine::Node* badge = nullptr;    // the dot that says a gift waits
  engine::Node* notice = nullptr;      // the plate of the notice
  engine::Node* noticeText = nullptr;  // "Your next gift comes tomorrow!"

  void Refresh();
  // The button's tap.
  void Open();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription tap_;
  engine::Subscription taken_;
};

}  // namespace Quillet
