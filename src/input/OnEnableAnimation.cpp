/*
 * Plays one short tween sequence each time its component is switched on. OnEnable builds the
 * sequence for the component's kind, and OnDisable kills it and, for a pulse or a shake, writes
 * the resting scale or position back. Both work on the node Target() returns, so a host node can
 * be switched on and off to animate another one.
 */
#include "input/OnEnableAnimation.h"

#include <iterator>

#include "engine/Node.h"
#include "engine/NodeTweens.h"
#include "engine/Scene.h"

namespace Quillet {
namespace {

constexpr float kSmall = 0.8f;
constexpr float kPulse = 1.15f;
constexpr float kShakeOffset = 34.0f;  // canvas units

}  // namespace

engine::Node& OnEnableAnimation::Target() const { return target_ ? *target_ : GetNode(); }

void OnEnableAnimation::OnEnable() {
  engine::Node& target = Target();
  engine::TweenManager& tweens = GetScene().GetTweens();
  sequence_ = tweens.NewSequence(&GetNode());
  switch (kind_) {
    case Kind::Appear:
      // Appear sets its own start values, so it looks the same whatever scale and alpha the node
      // had; Disappear sets none and leaves from the current ones.
      target.Transform().localScale = {kSmall, kSmall};
      target.SetAlpha(0.0f);
      sequence_.Append(engine::TweenScale(target, 1.0f, kDuration)).Join(engine::TweenAlpha(target, 1.0f, kDuration));
      break;
    case Kind::Disappear:
      sequence_.Append(engine::TweenScale(target, kSmall, kDuration)).Join(engine::TweenAlpha(target, 0.0f, kDuration));
      break;
    case Kind::Pulse:
      sequence_.Append(engine::TweenScale(target, kPulse, kDuration / 2.0))
          .Append(engine::TweenScale(target, 1.0f, kDuration / 2.0));
      break;
    case Kind::Shake: {
      // Recorded before the first swing moves the node, because OnDisable writes this value back.
      restPosition_ = target.Transform().anchoredPosition;
      hasRest_ = true;
      const engine::Vec2 rest = restPosition_;
      // Three swings that die away: big enough to read as "no" at a glance.
      constexpr float kSwings[] = {1.0f, -1.0f, 0.7f, -0.7f, 0.3f, 0.0f};
      // Six entries share 0.3 s, so each swing takes 0.05 s; the x offsets are 34, -34, 23.8,
      // -23.8, 10.2 and 0, and the closing 0 lands the node on its rest position.
      const double swing = kDuration / static_cast<double>(std::size(kSwings));
      for (const float f : kSwings) {
        sequence_.Append(engine::TweenAnchoredPosition(target, rest + engine::Vec2{kShakeOffset * f, 0}, swing));
      }
      break;
    }
  }
}

void OnEnableAnimation::OnDisable() {
  sequence_.Kill(false);
  engine::Node& target = Target();
  switch (kind_) {
    case Kind::Pulse:
      target.Transform().localScale = {1.0f, 1.0f};
      break;
    case Kind::Shake:
      // Without a recorded position, restPosition_ says nothing about where the node belongs.
      if (hasRest_) target.Transform().anchoredPosition = restPosition_;
      break;
    case Kind::Appear:
    case Kind::Disappear:
      break;  // the next of the pair starts from wherever this one stopped
  }
}

}  // namespace Quillet
