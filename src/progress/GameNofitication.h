#pragma once
// The notice banner of the play screen: a word of impossible length, or a bonus word found again.
// It rests hidden above the screen's top and slides in to just below the top bar (drawn over
// the screens, it would cut the notice), stays half a second and slides back. A second notice
// while it moves only replaces the text; it slides once.

#include <cstddef>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Tween.h"

namespace engine {
class Node;
}

namespace Quillet {

class GameNofitication final : public engine::Component {
 public:
  static constexpr double kSlideSeconds = 0.5;
  static constexpr double kStaySeconds = 0.5;
  static constexpr float kRestGap = 10.0f;
  static constexpr float kTopBarHeight = 160.0f;
  static constexpr float kWidth = 760.0f;
  static constexpr int kSortingOrder = 2;  // above the play screen and its board (1), below the bar (5)  // the bar buttons reach 154 down

  engine::Node* rt = nullptr;       // its own rectangle (anchored at the top of its parent)
  engine::Node* content = nullptr;  // the text label
  engine::Node* img = nullptr;      // the background image
  engine::Sequence moveTween;       // the running slide, or none

  void onWrongWordLength();
  void onBounsWordAlreayFound(const std::string& word);
  bool Moving() const { return moveTween.IsActive(); }
  // The anchored y it rests at, hidden: its own height + 10.
  float RestY() const;
  // The anchored y it shows at, just below the top bar.
  static float ShownY();
  // The wrong-length notice for a word of that many letters.
  static std::string WrongLengthText(size_t letters);

  // The banner: "GameNotification" with its "Content" label, anchored to the top of `parent`.
  static engine::Node& Build(engine::Node& parent);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Notify(const std::string& text);
  void Move();

  engine::Subscriptions evaluator_;
};

}  // namespace Quillet
