#pragma once
// The common pattern of the sequence animations: a list of keyframes played one after the other
// on a target (the component's own node unless `self` is set), started by enabling the object
// (PlayOnEnable) or once when the component first starts, after `delay` seconds, looping when
// asked. The members say which property moves and what happens when they are disabled.

#include <functional>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Tween.h"

namespace Quillet {

template <typename Keyframe>
class SequenceAnimation : public engine::Component {
 public:
  std::vector<Keyframe> allSequence;
  bool PlayOnEnable = false;
  float delay = 0.0f;
  bool isLoop = false;
  float interval = 0.0f;
  int loops = -1;            // with isLoop; -1 repeats without end
  engine::Sequence sq;       // the running sequence
  engine::Node* self = nullptr;

  engine::Node& Target() const { return self != nullptr ? *self : GetNode(); }

  // A new sequence of every keyframe in order (the reference to an older one is dropped).
  void Play() {
    engine::Node& target = Target();
    BeforePlay(target);
    sq = GetScene().GetTweens().NewSequence(&target);
    for (const Keyframe& keyframe : allSequence) sq.Append(MakeTween(target, keyframe));
    if (isLoop) {
      sq.AppendInterval(interval);
      sq.SetLoops(loops, LoopKind());
    }
    AfterBuild(target);
  }

  // Kills the sequence, completing it first (the target jumps to its end state); stopAction runs
  // when it is killed, or at once when nothing plays.
  void Stop(std::function<void()> stopAction) {
    if (!sq.IsActive()) {
      if (stopAction) stopAction();
      return;
    }
    sq.OnKill(std::move(stopAction));
    sq.Kill(true);
  }

  bool IsPlayScheduled() const { return pending_ != 0; }

 protected:
  // Members with a PlayOnStart flag answer it here.
  virtual bool PlaysOnStart() const { return true; }
  virtual void BeforeSchedule(engine::Node& /*target*/) {}
  virtual void BeforePlay(engine::Node& /*target*/) {}
  virtual engine::TweenHandle MakeTween(engine::Node& target, const Keyframe& keyframe) = 0;
  virtual engine::LoopType LoopKind() const { return engine::LoopType::Restart; }
  virtual void AfterBuild(engine::Node& /*target*/) {}
  virtual void OnDisabled() {}

  void Start() override {
    if (!PlayOnEnable && PlaysOnStart()) SchedulePlay();
  }
  void OnEnable() override {
    if (PlayOnEnable) SchedulePlay();
  }
  // A disabled animation does not start later: the pending start is dropped.
  void OnDisable() override {
    if (pending_ != 0) CancelTimer(pending_);
    pending_ = 0;
    OnDisabled();
  }

  // The keyframe's own ease when it asks for one, its curve otherwise, else the default ease.
  template <typename K>
  static void ApplyEase(engine::TweenHandle& tween, const K& keyframe) {
    if (keyframe.useEase) {
      tween.SetEase(keyframe.ease);
    } else if (keyframe.curve) {
      tween.SetEase(keyframe.curve);
    }
  }

 private:
  void SchedulePlay() {
    BeforeSchedule(Target());
    if (pending_ != 0) CancelTimer(pending_);
    pending_ = After(delay, [this] {
      pending_ = 0;
      Play();
    });
  }

  engine::TimerHandle pending_ = 0;
};

}  // namespace Quillet
