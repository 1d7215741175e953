#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>

namespace engine {

using TimerHandle = std::uint64_t;  // 0 is never a valid handle

// Timed callbacks on the engine clock. Everything runs on the main thread, inside RunDue.
//
// - A callback is due at (the clock when it was scheduled) + seconds, where the clock is the time
//   of the last RunDue (or SetNow). Due callbacks run in due order; equal due times run in the
//   order they were scheduled.
// - A callback scheduled from inside a callback never runs in the same RunDue pass, even with a
//   delay of 0: it runs at the next RunDue. That keeps a callback that re-schedules itself from
//   spinning forever inside one frame.
// - A callback may cancel any other (or schedule new ones); a cancelled callback that was due in
//   the same pass does not run.
// - A callback that throws is logged and dropped; the others still run.
class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // owner may be nullptr; the callback runs once, when due. A negative delay counts as 0.
  TimerHandle After(const void* owner, double seconds, std::function<void()> fn);
  // false when the handle already ran, was cancelled or never existed.
  bool Cancel(TimerHandle handle);
  // Cancels every pending callback of owner (the scene calls this when an owner dies).
  // A nullptr owner cancels nothing: owner-less timers are only cancelled by handle.
  void CancelOwner(const void* owner);
  // Runs what is due at or before now.
  void RunDue(double now);
  // Moves the clock that new timers count from, without running anything. The scene calls it at
  // the start of a frame so timers set during Update count from this frame's time.
  void SetNow(double now) { now_ = now; }

  double Now() const { return now_; }
  std::size_t PendingCount() const { return byHandle_.size(); }
  bool IsPending(TimerHandle handle) const { return byHandle_.count(handle) != 0; }

 private:
  struct Key {
    double due;
    std::uint64_t seq;  // the handle: handles grow in scheduling order
    bool operator<(const Key& other) const {
      return due < other.due || (due == other.due && seq < other.seq);
    }
  };
  struct Entry {
    const void* owner;
    std::function<void()> fn;
  };

  std::map<Key, Entry> queue_;
  std::unordered_map<TimerHandle, Key> byHandle_;
  TimerHandle nextHandle_ = 1;
  double now_ = 0.0;
};

}  // namespace engine
