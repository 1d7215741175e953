#pragma once
// The small animations of word input that play when their object is switched on: the wheel's
// appear and disappear, and the spelled-word bubble's correct (a pulse) and wrong (a shake)
// reactions. Each animates `target` (its own node when unset) and puts it back where it was
// when switched off, so the next play starts from the rest state.

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/Tween.h"

namespace Quillet {

class OnEnableAnimation final : public engine::Component {
 public:
  enum class Kind {
    Appear,     // grow from 0.8 and fade in
    Disappear,  // shrink to 0.8 and fade out
    Pulse,      // scale up and back
    Shake,      // wiggle sideways and settle
  };
  static constexpr double kDuration = 0.3;

  explicit OnEnableAnimation(Kind kind, engine::Node* target = nullptr) : kind_(kind), target_(target) {}

  Kind kind() const { return kind_; }
  bool Playing() const { return sequence_.IsPlaying(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Node& Target() const;

  Kind kind_;
  engine::Node* target_;
  engine::Sequence sequence_;
  engine::Vec2 restPosition_;
  bool hasRest_ = false;
};

}  // namespace Quillet
