#pragma once
// The bubble above the wheel that shows the word being spelled, and its reactions to the
// verdict: a new word leaves at once (its letters fly off as tiles), a word found before pulses
// (the correct animation), a wrong word turns red and shakes; both of the latter clear after
// half a second. The bubble is shown only while it
// has a word. Texts go through the right-to-left shaper, so Arabic words join and read right.

#include <string>

#include "engine/Color.h"
#include "engine/Event.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "engine/Component.h"

namespace Quillet {

class PickupLetterTextController final : public engine::Component {
 public:
  static constexpr double kFadeDuration = 0.09;
  static constexpr double kNewWordClearDelay = 0.1;
  static constexpr double kReactionClearDelay = 0.5;
  static constexpr int kGuideLayer = 12;  // above the first guide's shade
  static constexpr engine::Color kWrongColor{0.86f, 0.22f, 0.22f, 1.0f};

  std::string pickupWord;
  engine::Node* PickupLetterTray = nullptr;   // the bubble
  engine::Node* textBackground = nullptr;     // its background image
  engine::Node* pickupLetterText = nullptr;   // its text
  engine::Node* canvasGroup = nullptr;        // its alpha
  engine::Node* correctAnimation = nullptr;   // plays when switched on
  engine::Node* wrongAnimation = nullptr;

  // Shows `word` (the empty word hides the bubble), cancelling a pending clear and any reaction.
  void SetShownWord(const std::string& word);
  void ClearShownWord() { SetShownWord(std::string()); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void AnimationsOff();
  void SetBackgroundColor(engine::Color color);
  void OnNewWord();
  void OnReaction(engine::Node* animation);
  void ClearAfter(double seconds);
  void OnGuidePresent(const std::string& type);
  void OnGuideDismiss(const std::string& type);
  void SubscribeEvaluator();

  engine::TimerHandle clearTimer_ = 0;
  engine::TweenHandle fade_;
  engine::Subscriptions whileEnabled_;
  engine::Subscriptions forLife_;
  bool evaluatorWired_ = false;
};

}  // namespace Quillet
