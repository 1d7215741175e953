#pragma once
// The flight of a new bonus word: its label leaves the spelled-word display in upper case, shrinks
// along a curve into the bonus button and, once there, hands over to the button (its count goes
// up) and goes back, empty, to its place. The scene manager is told that a word is flying while
// it flies.

#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/SingleInstance.h"
#include "engine/Tween.h"

namespace Quillet {

class FlyBonusWordController final : public engine::SingleInstance<FlyBonusWordController> {
 public:
  static constexpr float kStartScale = 1.25f;
  static constexpr float kEndScale = 0.75f;
  static constexpr double kShrinkDelay = 0.15;

  engine::Node* bonusWordText = nullptr;  // the flying label (its own node by default)
  engine::Node* bonusWordRect = nullptr;  // its rectangle
  float eachDuration = 0.025f;            // seconds per path point

  // Flies `word` to `target`, then runs `callback`. A flight still under way when another starts
  // ends at once (its callback runs), so the button never misses a word.
  void OnFoundNewBonusWord(const std::string& word, engine::Node& target, std::function<void()> callback);
  bool Flying() const { return flight_.IsActive(); }

  // The flying label "FlyBonusWord", centred on `parent` (the spelled-word display's place).
  static engine::Node& Build(engine::Node& parent);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void EndFlight();
  void Land();

  engine::Sequence flight_;
  engine::Sequence shrink_;
  engine::TimerHandle stopFlying_ = 0;
  std::function<void()> landed_;
};

}  // namespace Quillet
