#pragma once

// Tweens and sequences on the engine clock.
//
//   tweens.To<float>(node, getter, setter, 1.0f, 0.3).SetEase(Ease::OutBack).OnComplete(done);
//   auto seq = tweens.NewSequence(node);
//   seq.Append(tweens.To(...)).Join(tweens.To(...)).AppendInterval(0.5).SetLoops(-1);
//
// - The manager owns every tween; handles are weak: a handle to a finished or killed tween (or one
//   whose manager is gone) is safe to use and does nothing. A finished or killed tween frees its
//   memory (inside Advance, at the end of that pass).
// - Timing: a tween created outside Advance counts from the current frame: its first Advance adds
//   no time (it only captures the start value), so a 0.5 s tween made at frame time t ends at the
//   first frame at or after t + 0.5, like Scheduler::After(0.5). One created by a callback inside
//   Advance gets the next Advance's time in full.
// - The start value is read when the tween first plays (after its delay; inside a sequence, when
//   the sequence reaches it), so keyframe chains (scale to a, then to b) work.
// - A tween dies with its target (KillTarget). Inside a sequence, a tween whose target dies is
//   never touched again while the sequence runs on.
// - Control calls (Kill, Pause, Restart...) on a tween nested in a sequence do nothing: control
//   the sequence.

#include "engine/Ease.h"
#include "engine/TweenCore.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class TweenHandle;
class Sequence;

template <typename Self>
class TweenControl {
 public:
  bool IsActive() const {
    auto core = core_.lock();
    return core && !core->killed;
  }
  bool IsPlaying() const {
    auto core = core_.lock();
    return core && !core->killed && !core->paused && !core->completeFired;
  }
  bool IsComplete() const {
    auto core = core_.lock();
    return core && core->completeFired;
  }
  // Seconds since the start, delay included.
  double Elapsed() const {
    auto core = core_.lock();
    return core ? core->elapsed : 0.0;
  }
  // One loop's duration (a sequence's: its timeline).
  double Duration() const {
    auto core = core_.lock();
    return core ? core->duration : 0.0;
  }
  int CompletedLoops() const {
    auto core = core_.lock();
    return core ? core->completedLoops : 0;
  }
  const void* Target() const {
    auto core = core_.lock();
    return core ? core->target : nullptr;
  }

  Self& SetEase(Ease ease) {
    if (auto core = core_.lock()) {
      core->ease = ease;
      core->curve = nullptr;
    }
    return Me();
  }
  Self& SetEase(EaseCurve curve) {
    if (auto core = core_.lock()) core->curve = std::move(curve);
    return Me();
  }
  Self& SetDelay(double seconds) {
    if (auto core = core_.lock()) core->delay = seconds > 0.0 ? seconds : 0.0;
    return Me();
  }
  // count: 1 plays once, -1 repeats without end.
  Self& SetLoops(int count, LoopType type = LoopType::Restart) {
    if (auto core = core_.lock()) core->SetLoops(count, type);
    return Me();
  }
  // Runs on unscaled time (Advance's second argument): menus that move while the game is slowed.
  Self& SetUnscaled(bool unscaled = true) {
    if (auto core = core_.lock()) core->unscaled = unscaled;
    return Me();
  }
  // false keeps a finished tween (at its end) until it is killed, so it can be restarted.
  Self& SetAutoKill(bool autoKill) {
    if (auto core = core_.lock()) core->autoKill = autoKill;
    return Me();
  }
  Self& OnComplete(std::function<void()> callback) { return Set(&detail::TweenCore::onComplete, std::move(callback)); }
  Self& OnUpdate(std::function<void()> callback) { return Set(&detail::TweenCore::onUpdate, std::move(callback)); }
  Self& OnStepComplete(std::function<void()> callback) { return Set(&detail::TweenCore::onStepComplete, std::move(callback)); }
  // Runs when the tween dies: finished, killed (with or without completing) or target gone.
  Self& OnKill(std::function<void()> callback) { return Set(&detail::TweenCore::onKill, std::move(callback)); }

  // complete: first jump to the end (the target takes its end values) and run OnComplete.
  void Kill(bool complete = false);
  // Jumps to the end and runs OnComplete; the tween then dies unless auto-kill is off.
  void Complete();
  void Pause();
  void Play();
  void TogglePause();
  // Back to the start values and playing; the delay runs again unless includeDelay is false.
  void Restart(bool includeDelay = true);
  // Jumps to position seconds after the delay; plays from there when andPlay, else pauses.
  void Goto(double position, bool andPlay = false);

 protected:
  TweenControl() = default;
  explicit TweenControl(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
  Self& Me() { return static_cast<Self&>(*this); }
  Self& Set(detail::Callback detail::TweenCore::*member, std::function<void()> callback) {
    if (auto core = core_.lock()) (*core).*member = std::move(callback);
    return Me();
  }

  std::weak_ptr<detail::TweenCore> core_;

  friend class TweenManager;
  friend class Sequence;
  friend class TweenHandle;
};

class TweenHandle : public TweenControl<TweenHandle> {
 public:
  TweenHandle() = default;
  TweenHandle(const Sequence& sequence);  // NOLINT: a sequence nests like a tween

  // The end value given is an offset from the start value.
  TweenHandle& SetRelative(bool relative = true) {
    if (auto core = core_.lock()) core->SetRelative(relative);
    return *this;
  }
  // Plays from the given value to the current one instead: the target jumps to the given value
  // now. relative: the given value is an offset from the current one.
  TweenHandle& From(bool relative = false) {
    if (auto core = core_.lock()) core->ApplyFrom(relative);
    return *this;
  }

 private:
  friend class TweenManager;
  explicit TweenHandle(std::weak_ptr<detail::TweenCore> core) : TweenControl(std::move(core)) {}
};

// Building is allowed until the sequence first plays (the Advance after it was made).
// Positions are on the sequence's own timeline, in seconds.
class Sequence : public TweenControl<Sequence> {
 public:
  Sequence() = default;

  // After everything added so far.
  Sequence& Append(const TweenHandle& tween);
  // At the same start as the last item added.
  Sequence& Join(const TweenHandle& tween);
  Sequence& Insert(double at, const TweenHandle& tween);
  // Before everything (the rest moves later).
  Sequence& Prepend(const TweenHandle& tween);
  Sequence& AppendInterval(double seconds);
  Sequence& PrependInterval(double seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(double at, std::function<void()> callback);

 private:
  friend class TweenManager;
  friend class TweenHandle;
  explicit Sequence(std::weak_ptr<detail::TweenCore> core) : TweenControl(std::move(core)) {}
  std::shared_ptr<detail::SequenceCore> Lock() const;
  std::shared_ptr<detail::TweenCore> Adoptable(const detail::SequenceCore& sequence,
                                               const TweenHandle& tween) const;
};

class TweenManager {
 public:
  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  ~TweenManager();

  // Tweens a value through a getter and setter. target: what the tween belongs to (KillTarget);
  // may be nullptr.
  template <typename T>
  TweenHandle To(const void* target, std::type_identity_t<std::function<T()>> getter,
                 std::type_identity_t<std::function<void(const T&)>> setter, T endValue,
                 double duration) {
    return Add(std::make_unique<detail::ValueTween<T>>(this, target, std::move(getter),
                                                       std::move(setter), endValue, duration));
  }
  // Tweens a plain variable; it is its own target unless one is given.
  template <typename T>
  TweenHandle To(T* value, T endValue, double duration, const void* target = nullptr) {
    return To<T>(target ? target : value, [value] { return *value; },
                 [value](const T& v) { *value = v; }, endValue, duration);
  }
  // From a fixed start value (no getter needed).
  template <typename T>
  TweenHandle FromTo(const void* target, std::type_identity_t<std::function<void(const T&)>> setter,
                     T startValue, T endValue, double duration) {
    auto tween = std::make_unique<detail::ValueTween<T>>(this, target, nullptr, std::move(setter),
                                                         endValue, duration);
    tween->SetFixedStart(startValue);
    return Add(std::move(tween));
  }

  // A sequence's ease (default Linear) shapes its whole timeline.
  Sequence NewSequence(const void* target = nullptr);

  // Once per frame. unscaledDeltaSeconds drives tweens set to unscaled time.
  void Advance(double deltaSeconds) { Advance(deltaSeconds, deltaSeconds); }
  void Advance(double deltaSeconds, double unscaledDeltaSeconds);

  // Kills every tween and sequence of target, and stops tweens of target nested in other
  // sequences (the scene calls this when a node dies). complete: jump to the end first.
  void KillTarget(const void* target, bool complete = false);
  void KillAll(bool complete = false);
  void PauseTarget(const void* target);
  void PlayTarget(const void* target);
  bool IsTweening(const void* target) const;
  // Live top-level tweens and sequences (tweens inside a sequence count as their sequence).
  std::size_t ActiveCount() const;

 private:
  template <typename>
  friend class TweenControl;
  friend class Sequence;

  TweenHandle Add(std::unique_ptr<detail::TweenCore> tween);
  void Kill(detail::TweenCore& tween, bool complete);
  void Complete(detail::TweenCore& tween);
  void Restart(detail::TweenCore& tween, bool includeDelay);
  void Goto(detail::TweenCore& tween, double position, bool andPlay);
  void Step(detail::TweenCore& tween, double deltaSeconds);
  void Retire(detail::TweenCore& tween);
  void EndIteration();
  void Compact();
  // Sequence building moved a tween under a sequence: it leaves the top-level list.
  void Adopted() {
    dirty_ = true;
    if (iterating_ == 0) Compact();
  }

  std::vector<std::shared_ptr<detail::TweenCore>> active_;
  int advancing_ = 0;  // inside Advance: new tweens get the next frame's time in full
  int iterating_ = 0;  // walking active_: removals wait for the end of the walk
  bool dirty_ = false;
  bool closing_ = false;
};

// Control calls go through the manager, which owns the tween's place in the frame.
template <typename Self>
void TweenControl<Self>::Kill(bool complete) {
  if (auto core = core_.lock(); core && !core->parent) core->manager->Kill(*core, complete);
}
template <typename Self>
void TweenControl<Self>::Complete() {
  if (auto core = core_.lock(); core && !core->parent) core->manager->Complete(*core);
}
template <typename Self>
void TweenControl<Self>::Pause() {
  if (auto core = core_.lock(); core && !core->parent) core->paused = true;
}
template <typename Self>
void TweenControl<Self>::Play() {
  if (auto core = core_.lock(); core && !core->parent) core->paused = false;
}
template <typename Self>
void TweenControl<Self>::TogglePause() {
  if (auto core = core_.lock(); core && !core->parent) core->paused = !core->paused;
}
template <typename Self>
void TweenControl<Self>::Restart(bool includeDelay) {
  if (auto core = core_.lock(); core && !core->parent) core->manager->Restart(*core, includeDelay);
}
template <typename Self>
void TweenControl<Self>::Goto(double position, bool andPlay) {
  if (auto core = core_.lock(); core && !core->parent) core->manager->Goto(*core, position, andPlay);
}

}  // namespace engine
