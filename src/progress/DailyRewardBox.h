#pragma once
// One gift box of the daily reward panel. It breathes while the player chooses; tapped, it
// flashes, bounces, slides to the middle and opens (its rays start turning); the other boxes fade
// away. Every box carries the same reward: the panel draws it before the player picks.

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Tween.h"
#include "state/GameConfig.h"

namespace engine {
class Button;
}

namespace Quillet {

class GUIRotateSeqenceAnimation;
class GUIScaleSequenceAnimation;

class DailyRewardBox final : public engine::Component {
 public:
  static constexpr float kMaskFlashAlpha = 0.18f;
  static constexpr double kAbandonSeconds = 0.35;
  static constexpr double kFadeOutSeconds = 0.3;

  engine::Event<DailyRewardBox*> onSelectSelfAsDailyReward;
  engine::Event<> onOpenGiftBox;
  DailyRewardItem reward;                                // a copy of the panel's reward
  engine::Button* btn = nullptr;                         // the box's button (on its own node)
  engine::Node* canvasGroup = nullptr;                   // its alpha group (its own node)
  engine::Node* selfRect = nullptr;                      // its rectangle (its own node)
  engine::Node* giftBoxMask = nullptr;                   // the flash over the box
  GUIRotateSeqenceAnimation* rotateAnimation = nullptr;  // turns once opened
  GUIScaleSequenceAnimation* scaleAnimation = nullptr;   // idle breathing
  engine::Node* boxPicture = nullptr;                    // the closed box, then the open one
  engine::Node* lid = nullptr;                           // the lid that flies off
  std::string openSprite;                                // the box without its lid

  static constexpr float kLidFlightX = 70.0f;
  static constexpr float kLidFlightY = 230.0f;
  static constexpr float kLidTurnDegrees = -35.0f;
  static constexpr double kLidSeconds = 0.45;

  // The box's tap.
  void Select();
  // Another box was picked: this one fades away and goes.
  void Abandon();
  // The picked box gives way to the reward.
  void FadeOut();
  // At the middle: the lid flies off and the rays burst out (once).
  void PopTheLid();
  bool Opened() const { return opened_; }

  // "GiftBox<index>" under `parent` at anchored x, with its mask and its rays.
  static engine::Node& Build(engine::Node& parent, int index, float x);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void FadeAndDestroy(double seconds);

  engine::Subscription tap_;
  bool opened_ = false;
};

}  // namespace Quillet
