#pragma once

// The one engine header that reaches the coroutine library. A toolchain that only ships
// <experimental/coroutine> is served by the fallback below; nothing else needs to change.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::co
#else
#include <experimental/coroutine>
namespace engine::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::co
#endif

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace engine {

// What a routine can wait for:
//   co_await Wait{0.5};            resumes on the first Resume(now) with now >= start + 0.5, where
//                                  start is the clock when the wait began (never in the same pass,
//                                  even for 0 or a negative time);
//   co_await NextFrame{};          resumes on the next Resume;
//   co_await WaitUntil{predicate}; goes on at once when the predicate already holds, otherwise
//                                  checks it on each Resume and resumes there once it holds;
//   co_await Child();              runs another Routine to its end inside this one (a stopped
//                                  parent stops its child); the child's failure rethrows here.
struct Wait {
  double seconds;
};
struct NextFrame {};
struct WaitUntil {
  std::function<bool()> predicate;
};

using RoutineHandle = std::uint64_t;  // 0 is never a valid handle

namespace detail {
enum class WaitKind { None, NextFrame, Time, Until };

// Shared by a routine and the children it awaits: what the chain waits for and which frame to
// resume when that arrives.
struct RoutineState {
  const double* clock = nullptr;
  WaitKind kind = WaitKind::None;
  double resumeAt = 0.0;
  std::function<bool()> until;
  co::coroutine_handle<> leaf;
  // Set when a frame suspends only to hand over to another one (a child starting, a child
  // ending): the runner resumes `leaf` at once, in its own loop. Awaiters never resume a frame
  // themselves or return one from await_suspend, which some WebAssembly toolchains cannot do.
  bool handOff = false;
};
}  // namespace detail

// The return type of a resumable routine: `Routine Blink() { ... co_await Wait{1}; ... }`.
// A Routine does nothing until a RoutineRunner starts it (or a running routine awaits it).
class Routine {
 public:
  struct promise_type;
  using Handle = co::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle self) noexcept;
    void await_resume() const noexcept {}
  };

  struct TimedAwaiter {
    detail::RoutineState* state;
    detail::WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<> self) const noexcept {
      state->kind = kind;
      state->resumeAt = *state->clock + (seconds > 0.0 ? seconds : 0.0);  // NaN waits one frame
      state->leaf = self;
    }
    void await_resume() const noexcept {}
  };

  struct UntilAwaiter {
    detail::RoutineState* state;
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || predicate(); }
    void await_suspend(co::coroutine_handle<> self) {
      state->kind = detail::WaitKind::Until;
      state->until = std::move(predicate);
      state->leaf = self;
    }
    void await_resume() const noexcept {}
  };

  struct ChildAwaiter {
    detail::RoutineState* state;
    Routine& child;
    bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
    void await_suspend(co::coroutine_handle<> parent) noexcept {
      promise_type& promise = child.handle_.promise();
      promise.state = state;
      promise.parent = parent;
      state->leaf = child.handle_;
      state->handOff = true;
    }
    void await_resume() const {
      if (child.handle_ && child.handle_.promise().error) {
        std::rethrow_exception(child.handle_.promise().error);
      }
    }
  };

  struct promise_type {
    detail::RoutineState* state = nullptr;
    co::coroutine_handle<> parent;
    std::exception_ptr error;

    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    co::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    TimedAwaiter await_transform(Wait wait) const noexcept {
      return {state, detail::WaitKind::Time, wait.seconds};
    }
    TimedAwaiter await_transform(NextFrame) const noexcept {
      return {state, detail::WaitKind::NextFrame, 0.0};
    }
    UntilAwaiter await_transform(WaitUntil wait) const {
      return {state, std::move(wait.predicate)};
    }
    ChildAwaiter await_transform(Routine& child) const noexcept { return {state, child}; }
    ChildAwaiter await_transform(Routine&& child) const noexcept { return {state, child}; }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }

 private:
  friend class RoutineRunner;
  explicit Routine(Handle handle) : handle_(handle) {}
  void Reset() noexcept {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  Handle handle_;
};

inline void Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
  promise_type& promise = self.promise();
  if (promise.parent) {
    promise.state->leaf = promise.parent;
    promise.state->handOff = true;
  }
}

// Runs routines on the engine clock. Main thread only.
// - Start runs the routine at once, up to its first co_await.
// - Resume(now), once per frame, resumes each routine that was running when the pass began and
//   whose wait is over, in start order, each at most once per pass; a routine started during the
//   pass first resumes in the next one.
// - A routine may start or stop routines (itself included): a stopped routine that is executing
//   right now is destroyed as soon as it suspends, never resumed again.
// - A routine that throws is logged and ends.
class RoutineRunner {
 public:
  RoutineRunner() = default;
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;
  ~RoutineRunner();

  // Returns 0 for an empty Routine; a routine that ends before its first co_await gets a handle
  // that is no longer running.
  RoutineHandle Start(const void* owner, Routine routine);
  // false when the routine has already ended or was stopped.
  bool Stop(RoutineHandle handle);
  // Stops every routine of owner (a component's routines stop when it is disabled). A nullptr
  // owner stops nothing: owner-less routines are stopped by handle.
  void StopOwner(const void* owner);
  bool IsRunning(RoutineHandle handle) const;
  void Resume(double now);
  // Moves the clock that new waits count from (the scene calls it at the start of a frame).
  void SetNow(double now) { now_ = now; }
  double Now() const { return now_; }
  std::size_t RunningCount() const;

 private:
  struct Entry {
    const void* owner = nullptr;
    Routine routine;
    detail::RoutineState state;
    bool stopped = false;
    int executing = 0;
  };

  bool IsReady(RoutineHandle handle, Entry& entry);
  void Step(RoutineHandle handle, Entry& entry);
  void Finish(RoutineHandle handle);

  std::map<RoutineHandle, std::unique_ptr<Entry>> routines_;
  RoutineHandle nextHandle_ = 1;
  double now_ = 0.0;
};

}  // namespace engine
