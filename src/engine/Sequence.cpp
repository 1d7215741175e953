/*
 * Plays tweens and callbacks from one timeline. Before the first Render, the builder calls lay
 * them out as items sorted by start time, and adopted tweens become children that the sequence
 * positions itself. Render splits its position into a loop and a local time, bends that through
 * yoyo and easing, and lets Play walk from the last timeline time to the new one. lastStart links
 * the builder calls: Join starts its tween where the previous call left it.
 */
#include "engine/Log.h"
#include "engine/Tween.h"

#include <algorithm>

namespace engine {
namespace detail {
namespace {
// A frame that skips more loops than this (a huge step on a tiny loop) plays only the last ones.
constexpr int kMaxLoopsPerStep = 64;
}  // namespace

SequenceCore::SequenceCore(TweenManager* owner, const void* sequenceTarget)
    : TweenCore(owner, sequenceTarget, 0.0) {
  ease = Ease::Linear;
}

// A sequence that already has a parent takes no more tweens: the parent sized its own duration
// from this one's Span when it took it in, and would not see it grow.
bool SequenceCore::CanAdopt(const std::shared_ptr<TweenCore>& child) const {
  // A From() tween has already taken its start values but has not played: it may still nest.
  return child && child.get() != this && !child->killed && !child->parent &&
         child->manager == manager && !child->stepped && !child->completeFired && !started &&
         !stepped && !killed && !parent;
}

void SequenceCore::Insert(double at, std::shared_ptr<TweenCore> child) {
  at = std::max(0.0, at);
  if (child->Infinite()) Log::Warning("a tween looping without end plays one loop inside a sequence");
  child->parent = this;
  duration = std::max(duration, at + child->Span());
  // Kept in start order (ties in the order added): playing forward walks them in order.
  const auto place = std::upper_bound(items_.begin(), items_.end(), at,
                                      [](double time, const Item& item) { return time < item.start; });
  items_.insert(place, Item{at, std::move(child), nullptr});
}

void SequenceCore::InsertCallback(double at, Callback callback) {
  at = std::max(0.0, at);
  duration = std::max(duration, at);
  const auto place = std::upper_bound(items_.begin(), items_.end(), at,
                                      [](double time, const Item& item) { return time < item.start; });
  items_.insert(place, Item{at, nullptr, std::move(callback)});
}

// Moving every start by the same amount keeps items_ sorted; lastStart moves along so that a later
// Join still pairs with the same item.
void SequenceCore::Shift(double seconds) {
  if (seconds <= 0.0) return;
  for (Item& item : items_) item.start += seconds;
  duration += seconds;
  lastStart += seconds;
}

// An odd yoyo loop runs mirrored: with duration 2, local 0.5 in loop 1 gives 1.5. Easing then
// warps the timeline as a whole, unless duration is 0, which would divide by zero.
double SequenceCore::Timeline(int loop, double local) const {
  double time = (loopType == LoopType::Yoyo && loop % 2 == 1) ? duration - local : local;
  if (duration > 0.0 && (curve || ease != Ease::Linear)) time = Eased(time / duration) * duration;
  return time;
}

double SequenceCore::LoopEnd(int loop) const {
  return (loopType == LoopType::Yoyo && loop % 2 == 1) ? 0.0 : duration;
}

void SequenceCore::Render(double p) {
  if (!started) {
    started = true;
    lastLoop_ = 0;
    // Below zero, because Play excludes its from time and would otherwise miss callbacks placed at
    // 0.
    lastTime_ = -1.0;
  }
  int loop = 0;
  double local = 0.0;
  Split(p, loop, local);
  // A seek back to an earlier loop starts over from loop 0 and replays up to the goal.
  if (loop < lastLoop_) {
    RewindChildren();
    lastLoop_ = 0;
    lastTime_ = -1.0;
  }
  const double goal = Timeline(loop, local);
  if (loop == lastLoop_) {
    Play(lastTime_, goal);
  } else {
    Play(lastTime_, LoopEnd(lastLoop_));
    int first = lastLoop_ + 1;
    // The skip keeps the parity of first, so a yoyo carries on in the right direction: going from
    // loop 0 to 200, first moves from 1 to 200 - 64 - 1 = 135, and LoopEnd(134) equals LoopEnd(0).
    if (loop - first > kMaxLoopsPerStep) first = loop - kMaxLoopsPerStep - ((loop - first) % 2);
    double now = LoopEnd(first - 1);
    for (int l = first; l <= loop && !killed && !targetDead; ++l) {
      const double to = l == loop ? goal : LoopEnd(l);
      if (loopType == LoopType::Yoyo) {
        Play(now, to);
      } else {  // Restart; a sequence's Incremental loops also start over
        RewindChildren();
        Play(-1.0, to);
      }
      now = to;
    }
  }
  lastLoop_ = loop;
  lastTime_ = goal;
}

// Child positions count from the end of its delay. With start 1, Span 2.5 and delay 0.5, time 2
// gives 0.5, time 1.2 gives -0.3 (still waiting), and time 10 is clamped to the child's end at 2.
void SequenceCore::RenderChild(const Item& item, double time) {
  TweenCore& child = *item.tween;
  child.GotoPosition(std::clamp(time - item.start, 0.0, child.Span()) - child.delay);
}

// Forward, items whose span meets (from, to] play in start order and callbacks in (from, to]
// fire; backward (yoyo), items meeting [to, from) play in reverse order and callbacks in
// [to, from) fire. Each pass over a callback fires it once.
void SequenceCore::Play(double from, double to) {
  // Both directions leave out from itself, so a callback at a yoyo turning point fires on arrival
  // and not again on the way back.
  if (to >= from) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (killed || targetDead) return;
      const Item& item = items_[i];
      if (item.tween) {
        if (item.start <= to && item.End() > from) RenderChild(item, to);
      } else if (item.start > from && item.start <= to) {
        Fire(item.callback);
      }
    }
  } else {
    for (std::size_t i = items_.size(); i-- > 0;) {
      if (killed || targetDead) return;
      const Item& item = items_[i];
      if (item.tween) {
        if (item.start < from && item.End() >= to) RenderChild(item, to);
      } else if (item.start >= to && item.start < from) {
        Fire(item.callback);
      }
    }
  }
}

// Goes last to first, so where two children drive the same value the earlier one is undone last.
void SequenceCore::RewindChildren() {
  for (std::size_t i = items_.size(); i-- > 0;) {
    TweenCore* child = items_[i].tween.get();
    if (!child || !child->started || child->targetDead) continue;
    child->Rewind();
    child->completedLoops = 0;
    child->completeFired = false;
  }
}

void SequenceCore::Rewind() {
  RewindChildren();
  lastLoop_ = 0;
  lastTime_ = -1.0;
}

// The child stays in items_, so the timing of the others holds. It is marked dead before onKill
// fires, so a callback that comes back in here skips it.
void SequenceCore::KillTargetInside(const void* deadTarget, bool complete) {
  for (const Item& item : items_) {
    TweenCore* child = item.tween.get();
    if (!child || child->targetDead || child->killed) continue;
    if (child->target == deadTarget) {
      if (complete) child->GotoPosition(child->Span() - child->delay);
      child->targetDead = true;
      Fire(child->onKill);
    } else {
      child->KillTargetInside(deadTarget, complete);
    }
  }
}

void SequenceCore::OnRetire() {
  for (const Item& item : items_) {
    TweenCore* child = item.tween.get();
    if (!child || child->targetDead || child->killed) continue;
    // Set before onKill runs; together with the check above it keeps onKill from firing twice for
    // a child.
    child->killed = true;
    Fire(child->onKill);
    child->OnRetire();
  }
}

}  // namespace detail

// An expired handle, or one to a plain tween, gives nullptr, which turns the builder calls into
// no-ops that still chain.
std::shared_ptr<detail::SequenceCore> Sequence::Lock() const {
  auto core = core_.lock();
  if (!core || !core->IsSequence()) return nullptr;
  return std::static_pointer_cast<detail::SequenceCore>(core);
}

std::shared_ptr<detail::TweenCore> Sequence::Adoptable(const detail::SequenceCore& sequence,
                                                       const TweenHandle& tween) const {
  auto child = tween.core_.lock();
  if (!sequence.CanAdopt(child)) {
    Log::Error("sequence: cannot add a tween that is dead, playing or already in a sequence, or once the sequence plays");
    return nullptr;
  }
  return child;
}

Sequence& Sequence::Append(const TweenHandle& tween) {
  auto sequence = Lock();
  if (!sequence) return *this;
  if (auto child = Adoptable(*sequence, tween)) {
    // Must precede Insert, which grows duration. Appending A (1 s) and then B (2 s) leaves
    // lastStart at 1, so a joined C starts together with B.
    sequence->lastStart = sequence->duration;
    sequence->Insert(sequence->duration, std::move(child));
    sequence->manager->Adopted();
  }
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
  auto sequence = Lock();
  if (!sequence) return *this;
  if (auto child = Adoptable(*sequence, tween)) {
    sequence->Insert(sequence->lastStart, std::move(child));
    sequence->manager->Adopted();
  }
  return *this;
}

Sequence& Sequence::Insert(double at, const TweenHandle& tween) {
  auto sequence = Lock();
  if (!sequence) return *this;
  if (auto child = Adoptable(*sequence, tween)) {
    sequence->lastStart = std::max(0.0, at);
    sequence->Insert(at, std::move(child));
    sequence->manager->Adopted();
  }
  return *this;
}

Sequence& Sequence::Prepend(const TweenHandle& tween) {
  auto sequence = Lock();
  if (!sequence) return *this;
  if (auto child = Adoptable(*sequence, tween)) {
    // Makes room first, while child still holds the tween: prepending 2 s to a 1 s sequence moves
    // its items by 2 and ends it at 3.
    sequence->Shift(child->Span());
    sequence->lastStart = 0.0;
    sequence->Insert(0.0, std::move(child));
    sequence->manager->Adopted();
  }
  return *this;
}

// A gap adds no item, only duration; a Join after it starts where the gap begins.
Sequence& Sequence::AppendInterval(double seconds) {
  auto sequence = Lock();
  if (sequence && !sequence->started && seconds > 0.0) {
    sequence->lastStart = sequence->duration;
    sequence->duration += seconds;
  }
  return *this;
}

Sequence& Sequence::PrependInterval(double seconds) {
  auto sequence = Lock();
  if (sequence && !sequence->started) sequence->Shift(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  auto sequence = Lock();
  if (sequence && !sequence->started) {
    sequence->lastStart = sequence->duration;
    sequence->InsertCallback(sequence->duration, std::move(callback));
  }
  return *this;
}

Sequence& Sequence::InsertCallback(double at, std::function<void()> callback) {
  auto sequence = Lock();
  if (sequence && !sequence->started) {
    sequence->lastStart = std::max(0.0, at);
    sequence->InsertCallback(at, std::move(callback));
  }
  return *this;
}

}  // namespace engine
