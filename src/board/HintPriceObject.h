#pragma once
// The hint button's price label and, while hints cost half, the time left of that offer.
//
// Built on the hint button's node when it wakes, unless the layout gave them:
//   Price          `priceText`
//   CountDown      `coundDownObject`, shown only during the half-price offer
//     Text         `coundDownText`
//   OldPrice       the full price struck through, shown with the countdown
//     Text

#include <cstdint>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Component.h"

namespace engine {
class Node;
}  // namespace engine

namespace Quillet {

class HintPriceObject final : public engine::Component {
 public:
  static constexpr std::string_view kNoCountDown = "--:--";

  engine::Node* priceText = nullptr;
  engine::Node* coundDownText = nullptr;
  engine::Node* coundDownObject = nullptr;

  // "04:07": minutes and seconds, at least two digits each.
  static std::string CountDownText(int64_t minutes, int64_t seconds);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Setup();
  engine::Routine SetupRoutine();
  void ShowPrice();

  engine::Subscriptions forLife_;
  engine::RoutineHandle setup_ = 0;
  engine::Node* oldPrice_ = nullptr;
};

}  // namespace Quillet
