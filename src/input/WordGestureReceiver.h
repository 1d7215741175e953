#pragma once
// One wheel letter. It notices the finger pressing on it or sliding onto it and selects itself
// (the evaluator keeps the selection, the drawn path gets the letter's centre); sliding back onto
// the letter before the last one drops the last letter. A letter already selected cannot be
// used twice in one word.
//
// Input is blocked while a popup or a guide other than the two play guides is up, after the
// level's last word, once the level completed and while the play screen disappears; enabling
// the letter lifts every block.

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/PointerReceiver.h"
#include "uikit/Vector3.h"

namespace Quillet {

class WordGestureReceiver final : public engine::Component, public engine::PointerReceiver {
 public:
  bool didAddToList = false;     // in the current selection
  char16_t character = 0;        // one UTF-16 unit of the level's letters
  engine::Node* wordBackground = nullptr;  // the selection highlight (an image)
  engine::Node* letterText = nullptr;      // the letter (a text)
  bool textColorIsBlack = false; // the resting letter colour is black
  bool disableGesture = false;

  // Highlight on (a black letter turns white) / off (back to its resting colour).
  void Select();
  void Cancel();

  // The letter's centre in the gesture controller's space (where the path points live).
  Vector3 AnchorPosition() const;
  // The letter as UTF-8.
  std::string CharacterText() const;

  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerEnter(const engine::PointerEvent& event) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SubscribeWhileEnabled();
  void Pick();
  void SetLetterColor(engine::Color color);

  engine::Subscriptions whileEnabled_;
  engine::Subscriptions forLife_;
  bool hubSubscribed_ = false;  // the hub's word-collect rule is in whileEnabled_
  bool hubWired_ = false;       // the level-completed rule is in forLife_
};

}  // namespace Quillet
