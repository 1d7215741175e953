/*
 * Plays tweens by turning elapsed time into a position and running the callbacks that position
 * calls for. Advance hands a frame's time to Step, which adds it to elapsed and calls GotoPosition
 * with the delay taken off; GotoPosition renders, then fires update, step and completion
 * callbacks. A finished or killed tween goes through Retire, which only marks it while active_ is
 * being walked; Compact removes it once the outermost walk ends. Callbacks may re-enter the
 * manager at nearly any point, so the flags are checked again after they run.
 */
#include "engine/Tween.h"

#include "engine/Log.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <string>

namespace engine {
namespace detail {

// The comparison also turns a negative or NaN duration into 0.
TweenCore::TweenCore(TweenManager* owner, const void* tweenTarget, double seconds)
    : manager(owner), target(tweenTarget), duration(seconds > 0.0 ? seconds : 0.0) {}

// Exceptions end here as log entries, so a throwing callback can't cut short the manager's walk or
// leave its counters raised.
void TweenCore::Fire(const Callback& callback) {
  if (!callback) return;
  const Callback call = callback;  // the callback may replace itself while it runs
  try {
    call();
  } catch (const std::exception& error) {
    Log::Error(std::string("tween callback failed: ") + error.what());
  } catch (...) {
    Log::Error("tween callback failed");
  }
}

void TweenCore::SetLoops(int count, LoopType type) {
  // A negative count means endless and is stored as -1; 0 becomes 1.
  loops = count < 0 ? -1 : std::max(count, 1);
  loopType = type;
}

double TweenCore::Eased(double fraction) const {
  // Only the input is clamped. The curve's result is passed on as it is, so an ease may overshoot
  // its end value.
  fraction = std::clamp(fraction, 0.0, 1.0);
  return curve ? curve(fraction) : EaseValue(ease, fraction);
}

// A position exactly on a loop boundary belongs to the loop that ends there, so the last frame of
// a loop (and of the tween) shows its end values.
void TweenCore::Split(double p, int& loop, double& local) const {
  if (duration <= 0.0) {
    loop = Infinite() ? 0 : loops - 1;
    local = 0.0;
    return;
  }
  // With duration 2, p = 4 gives ceil(2) - 1 = 1 and local 2, the end of loop 1 rather than the
  // start of loop 2. p = 0 gives -1, which the clamp lifts to 0.
  const double cycles = std::ceil(p / duration) - 1.0;
  loop = static_cast<int>(std::clamp(cycles, 0.0, static_cast<double>(INT_MAX / 2)));
  if (!Infinite()) loop = std::min(loop, loops - 1);
  local = std::clamp(p - loop * duration, 0.0, duration);
}

// An endless tween completes at the end of its current loop, or of the next one if that loop is an
// odd yoyo loop. With duration 1 and 1.5 s played, loop 1 is odd, so loop 2 is taken and the
// result is 3.
double TweenCore::CompletionPosition() const {
  if (!Infinite()) return Total();
  if (duration <= 0.0) return 0.0;
  const double p = std::max(0.0, elapsed - delay);
  double loop = std::max(0.0, std::ceil(p / duration) - 1.0);
  if (loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0) loop += 1.0;
  return (loop + 1.0) * duration;
}

void TweenCore::GotoPosition(double p) {
  if (targetDead || killed) return;
  // Still inside the delay: a tween that had already started goes back to its start values, and
  // its loop and completion state is cleared without callbacks.
  if (p < 0.0) {
    if (started) Rewind();
    completedLoops = 0;
    completeFired = false;
    return;
  }
  const double total = Total();
  if (p > total) p = total;
  if (p < total) completeFired = false;
  Render(p);
  if (targetDead || killed) return;
  Fire(onUpdate);
  if (targetDead || killed) return;
  int done = 0;
  // At the end the count is taken from loops directly, so rounding in the division can't lose the
  // last step callback.
  if (!Infinite() && p >= total) {
    done = loops;
  } else if (duration > 0.0) {
    done = static_cast<int>(std::min(std::floor(p / duration), static_cast<double>(INT_MAX / 2)));
  }
  // Moving back lowers the count silently; moving forward fires once per loop passed. With
  // duration 0.5, a jump from 0 to 1.25 in an endless tween fires onStepComplete twice.
  if (done < completedLoops) completedLoops = done;
  while (completedLoops < done) {
    ++completedLoops;
    Fire(onStepComplete);
    if (targetDead || killed) return;
  }
  if (!Infinite() && p >= total && !completeFired) {
    // Set before the call, so a callback that moves the tween to its end again doesn't fire
    // onComplete twice.
    completeFired = true;
    Fire(onComplete);
  }
}

}  // namespace detail

TweenHandle::TweenHandle(const Sequence& sequence) : TweenControl(sequence.core_) {}

TweenManager::~TweenManager() {
  // Destroying the tweens may run destructors of captured objects that call back into the manager.
  // closing_ turns kills and restarts away, and active_ is already empty by then. onKill doesn't
  // run.
  closing_ = true;
  auto tweens = std::move(active_);
  active_.clear();
  tweens.clear();
}

TweenHandle TweenManager::Add(std::unique_ptr<detail::TweenCore> tween) {
  std::shared_ptr<detail::TweenCore> shared(std::move(tween));
  // A fresh tween gets no time in its first Step. One made during Advance isn't fresh, because the
  // walk under way won't reach it and it is due the next frame's time in full.
  shared->fresh = advancing_ == 0;
  active_.push_back(shared);
  return TweenHandle(shared);
}

Sequence TweenManager::NewSequence(const void* target) {
  std::shared_ptr<detail::TweenCore> shared(std::make_unique<detail::SequenceCore>(this, target));
  shared->fresh = advancing_ == 0;
  active_.push_back(shared);
  return Sequence(shared);
}

void TweenManager::Advance(double deltaSeconds, double unscaledDeltaSeconds) {
  ++advancing_;
  ++iterating_;
  const std::size_t count = active_.size();  // tweens made by callbacks start next frame
  for (std::size_t i = 0; i < count; ++i) {
    // The shared pointer also keeps the tween alive through its own callbacks.
    const std::shared_ptr<detail::TweenCore> tween = active_[i];  // callbacks may grow active_
    if (tween->killed || tween->parent || tween->paused || tween->completeFired) continue;
    Step(*tween, tween->unscaled ? unscaledDeltaSeconds : deltaSeconds);
  }
  --advancing_;
  EndIteration();
}

void TweenManager::Step(detail::TweenCore& tween, double deltaSeconds) {
  tween.stepped = true;
  if (tween.fresh) {
    tween.fresh = false;
    deltaSeconds = 0.0;
  }
  tween.elapsed += std::max(0.0, deltaSeconds);
  // The position is negative while the delay runs: with delay 1 and elapsed 0.4 it is -0.6.
  tween.GotoPosition(tween.elapsed - tween.delay);
  if (!tween.killed && tween.completeFired && tween.autoKill) Retire(tween);
}

void TweenManager::Retire(detail::TweenCore& tween) {
  // Marked before onKill runs, so a Kill from inside that callback returns at once instead of
  // retiring the tween twice.
  tween.killed = true;
  detail::TweenCore::Fire(tween.onKill);
  tween.OnRetire();
  dirty_ = true;
  if (iterating_ == 0) Compact();
}

void TweenManager::EndIteration() {
  --iterating_;
  // Walks can nest, as when a callback in Advance calls KillTarget. Only the outermost one may
  // compact, since the others still index into active_.
  if (iterating_ == 0 && dirty_) Compact();
}

void TweenManager::Compact() {
  dirty_ = false;
  // Dead tweens are released after active_ is whole again: their callbacks' captures may reach
  // back into the manager when they are destroyed.
  std::vector<std::shared_ptr<detail::TweenCore>> dead;
  // The stable partition keeps the survivors in creation order, which is the order Advance steps
  // them in. Tweens adopted by a sequence leave the list here as well.
  const auto alive = std::stable_partition(active_.begin(), active_.end(), [](const auto& tween) {
    return !tween->killed && !tween->parent;
  });
  dead.assign(std::make_move_iterator(alive), std::make_move_iterator(active_.end()));
  active_.erase(alive, active_.end());
  dead.clear();
}

void TweenManager::Kill(detail::TweenCore& tween, bool complete) {
  if (tween.killed || tween.completing || closing_) return;
  if (complete && !tween.completeFired) {
    // While this is set, a Kill or Complete from a callback of the jump is ignored; the Retire
    // below finishes the job.
    tween.completing = true;
    tween.stepped = true;
    const double end = tween.CompletionPosition();
    tween.elapsed = tween.delay + end;
    tween.GotoPosition(end);
    // GotoPosition fires onComplete only for finite tweens, so an endless one gets it here.
    if (tween.Infinite() && !tween.killed) detail::TweenCore::Fire(tween.onComplete);
    tween.completing = false;
    // A callback can still have retired the tween through Goto, and onKill must not run again.
    if (tween.killed) return;
  }
  Retire(tween);
}

void TweenManager::Complete(detail::TweenCore& tween) {
  // Kill makes the same jump and then retires the tween; the rest of this method serves tweens
  // that stay after finishing.
  if (tween.autoKill) {
    Kill(tween, true);
    return;
  }
  if (tween.killed || tween.completing || tween.completeFired) return;
  tween.completing = true;
  tween.stepped = true;
  const double end = tween.CompletionPosition();
  tween.elapsed = tween.delay + end;
  tween.GotoPosition(end);
  tween.completing = false;
}

void TweenManager::Restart(detail::TweenCore& tween, bool includeDelay) {
  if (tween.killed || closing_) return;
  if (tween.started) tween.Rewind();
  tween.paused = false;
  tween.completeFired = false;
  tween.completedLoops = 0;
  tween.stepped = true;
  tween.fresh = advancing_ == 0;
  // With a delay of 1, elapsed 0 gives position -1 and the tween waits; without the delay the
  // position is 0 and the start values are rendered at once.
  tween.elapsed = includeDelay ? 0.0 : tween.delay;
  tween.GotoPosition(tween.elapsed - tween.delay);
}

void TweenManager::Goto(detail::TweenCore& tween, double position, bool andPlay) {
  if (tween.killed || closing_) return;
  position = std::max(0.0, position);
  // Rewinding first makes the jump start from the tween's start state, whichever direction it
  // goes.
  if (tween.started) tween.Rewind();
  tween.completeFired = false;
  tween.fresh = false;
  tween.stepped = true;
  tween.paused = !andPlay;
  tween.elapsed = tween.delay + position;
  tween.GotoPosition(position);
  // A jump to the end finishes the tween as Step would, even when it was asked to pause there.
  if (!tween.killed && tween.completeFired && tween.autoKill) Retire(tween);
}

void TweenManager::KillTarget(const void* target, bool complete) {
  // nullptr marks tweens that belong to no target, so it must not match them.
  if (target == nullptr || closing_) return;
  ++iterating_;  // keeps active_ in place while callbacks run
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<detail::TweenCore> tween = active_[i];
    if (tween->killed || tween->parent) continue;
    if (tween->target == target) {
      Kill(*tween, complete);
    } else if (tween->IsSequence()) {
      // A sequence of another target stays alive; only what it holds for this target is stopped.
      tween->KillTargetInside(target, complete);
    }
  }
  EndIteration();
}

void TweenManager::KillAll(bool complete) {
  if (closing_) return;
  ++iterating_;
  // Tweens that callbacks add during the walk lie beyond count and survive.
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<detail::TweenCore> tween = active_[i];
    if (!tween->killed && !tween->parent) Kill(*tween, complete);
  }
  EndIteration();
}

void TweenManager::PauseTarget(const void* target) {
  // Setting a flag runs no callbacks, so active_ can't change here and needs no iteration guard.
  for (const auto& tween : active_) {
    if (tween->target == target && !tween->parent) tween->paused = true;
  }
}

void TweenManager::PlayTarget(const void* target) {
  for (const auto& tween : active_) {
    if (tween->target == target && !tween->parent) tween->paused = false;
  }
}

// Paused tweens count too, and so do finished ones kept because auto-kill is off.
bool TweenManager::IsTweening(const void* target) const {
  return std::any_of(active_.begin(), active_.end(), [target](const auto& tween) {
    return tween->target == target && !tween->killed && !tween->parent;
  });
}

std::size_t TweenManager::ActiveCount() const {
  // Killed tweens can stay in active_ until the walk ends, so its size alone would be too high.
  return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), [](const auto& tween) {
    return !tween->killed && !tween->parent;
  }));
}

}  // namespace engine
