#pragma once

// The inner workings of tweens and sequences, shared by Tween.h's templates. Game code uses
// Tween.h (TweenManager, TweenHandle, Sequence) and never these classes directly.

#include "engine/Ease.h"

#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class TweenManager;

// How a tween with several loops goes round: from the start again, back and forth, or from where
// the last loop ended (each loop adds the tween's change once more).
enum class LoopType { Restart, Yoyo, Incremental };

// How a tweened value type mixes. The default uses the type's +, - and * float operators, which
// float and the engine's vector and colour types have; specialise it for a type that lacks them.
template <typename T>
struct TweenValueTraits {
  static T Add(const T& a, const T& b) { return a + b; }
  static T Sub(const T& a, const T& b) { return a - b; }
  static T Scale(const T& value, double factor) {
    if constexpr (std::is_floating_point_v<T>) {
      return static_cast<T>(value * factor);
    } else {
      return value * static_cast<float>(factor);
    }
  }
};

namespace detail {

using Callback = std::function<void()>;

class SequenceCore;

class TweenCore {
 public:
  TweenCore(TweenManager* owner, const void* tweenTarget, double seconds);
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // Settings.
  TweenManager* manager;
  const void* target;
  double duration;  // one loop
  double delay = 0.0;
  int loops = 1;  // -1: without end
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  EaseCurve curve;  // replaces ease when set
  bool unscaled = false;
  bool autoKill = true;
  Callback onComplete, onUpdate, onStepComplete, onKill;

  // State.
  SequenceCore* parent = nullptr;  // set when nested: the sequence drives it
  double elapsed = 0.0;            // since the start, delay included (top-level tweens)
  bool paused = false;
  bool killed = false;
  bool targetDead = false;  // a nested tween whose target died: never touched again
  bool fresh = true;        // created since the last Advance: its first Advance adds no time
  bool started = false;     // rendered at least once (start values captured)
  bool stepped = false;     // moved by the manager at least once (too late to nest it)
  bool completeFired = false;
  bool completing = false;
  int completedLoops = 0;

  bool Infinite() const { return loops < 0; }
  double Total() const {
    return Infinite() ? std::numeric_limits<double>::infinity() : duration * loops;
  }
  // The time a nested tween takes inside a sequence (a nested tween cannot loop without end).
  double Span() const { return delay + duration * (Infinite() ? 1 : loops); }
  // The position Complete jumps to: the end, or for endless loops the end of the current loop
  // that finishes on the end values.
  double CompletionPosition() const;
  double Eased(double fraction) const;

  // Moves to p seconds after the delay (p < 0: back before the start) and fires callbacks.
  void GotoPosition(double p);
  void SetLoops(int count, LoopType type);

  virtual void Render(double p) = 0;  // 0 <= p <= Total()
  virtual void Rewind() = 0;          // back to the start values (only once started)
  virtual void KillTargetInside(const void* /*deadTarget*/, bool /*complete*/) {}
  virtual void OnRetire() {}  // the tween has died: a sequence lets its nested tweens die too
  virtual bool IsSequence() const { return false; }
  virtual void ApplyFrom(bool /*relative*/) {}
  virtual void SetRelative(bool /*relative*/) {}

  static void Fire(const Callback& callback);

 protected:
  void Split(double p, int& loop, double& local) const;
};

template <typename T>
class ValueTween final : public TweenCore {
 public:
  using Traits = TweenValueTraits<T>;

  ValueTween(TweenManager* owner, const void* tweenTarget, std::function<T()> get,
             std::function<void(const T&)> set, T end, double seconds)
      : TweenCore(owner, tweenTarget, seconds), getter_(std::move(get)), setter_(std::move(set)),
        startValue_(end), endValue_(end) {}

  void SetFixedStart(T start) {
    startValue_ = start;
    hasFixedStart_ = true;
  }

  void SetRelative(bool relative) override { relative_ = relative; }

  void ApplyFrom(bool relative) override {
    if (started || !getter_) return;
    const T current = getter_();
    startValue_ = relative ? Traits::Add(current, endValue_) : endValue_;
    endValue_ = current;
    relative_ = false;
    started = true;
    if (setter_) setter_(startValue_);
  }

  void Render(double p) override {
    if (!started) Startup();
    int loop = 0;
    double local = 0.0;
    Split(p, loop, local);
    double fraction = duration > 0.0 ? local / duration : 1.0;
    if (loopType == LoopType::Yoyo && loop % 2 == 1) fraction = 1.0 - fraction;
    const T change = Traits::Sub(endValue_, startValue_);
    T value = Traits::Add(startValue_, Traits::Scale(change, Eased(fraction)));
    if (loopType == LoopType::Incremental && loop > 0) {
      value = Traits::Add(value, Traits::Scale(change, loop));
    }
    if (setter_) setter_(value);
  }

  void Rewind() override {
    if (started && setter_) setter_(startValue_);
  }

 private:
  void Startup() {
    started = true;
    if (!hasFixedStart_ && getter_) startValue_ = getter_();
    if (relative_) endValue_ = Traits::Add(startValue_, endValue_);
  }

  std::function<T()> getter_;
  std::function<void(const T&)> setter_;
  T startValue_;
  T endValue_;
  bool hasFixedStart_ = false;
  bool relative_ = false;
};

class SequenceCore final : public TweenCore {
 public:
  SequenceCore(TweenManager* owner, const void* sequenceTarget);

  struct Item {
    double start;
    std::shared_ptr<TweenCore> tween;  // or a callback
    Callback callback;
    double End() const { return tween ? start + tween->Span() : start; }
  };

  // Building (before the sequence first plays).
  bool CanAdopt(const std::shared_ptr<TweenCore>& child) const;
  void Insert(double at, std::shared_ptr<TweenCore> child);
  void InsertCallback(double at, Callback callback);
  void Shift(double seconds);  // moves everything later (prepending)
  double lastStart = 0.0;      // where a Join goes

  void Render(double p) override;
  void Rewind() override;
  void KillTargetInside(const void* deadTarget, bool complete) override;
  void OnRetire() override;
  bool IsSequence() const override { return true; }

 private:
  double Timeline(int loop, double local) const;
  double LoopEnd(int loop) const;
  void Play(double from, double to);
  void RenderChild(const Item& item, double time);
  void RewindChildren();

  std::vector<Item> items_;
  int lastLoop_ = 0;
  double lastTime_ = -1.0;  // -1: before the start, so items at 0 play
};

}  // namespace detail
}  // namespace engine
