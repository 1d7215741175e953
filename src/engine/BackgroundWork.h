#pragma once
// Work the game hands off the main thread (building the word tables, reading word meanings).
// The program installs a runner at start-up: the desktop build runs each piece on a thread of
// its own; a platform without threads runs the pieces on the main thread, a slice at a time
// between frames (the platform loop calls RunBackgroundSlices). Until a runner is installed, the
// sliced one serves.
//
// A piece of work is a step function: each call does a bounded share of it and returns true
// while work remains. Either runner sees a stop request between two steps, and the sliced one
// can hand the frame back between them.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace engine {

// A stop request shared between the owner of some work and the work (std::stop_token is not in
// every standard library the game is built with).
class StopToken {
 public:
  StopToken() = default;
  bool StopRequested() const { return flag_ && flag_->load(std::memory_order_acquire); }

 private:
  friend class StopSource;
  explicit StopToken(std::shared_ptr<const std::atomic<bool>> flag) : flag_(std::move(flag)) {}
  std::shared_ptr<const std::atomic<bool>> flag_;
};

class StopSource {
 public:
  StopSource() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
  StopToken Token() const { return StopToken(flag_); }
  void RequestStop() { flag_->store(true, std::memory_order_release); }
  bool StopRequested() const { return flag_->load(std::memory_order_acquire); }

 private:
  std::shared_ptr<std::atomic<bool>> flag_;
};

// One call does a bounded share of the work; true while some remains. Under a thread runner it
// runs on another thread, so it touches only state it shares safely with its owner.
using WorkStep = std::function<bool()>;

// The owner's handle on started work. Destroying it stops the work and waits for it.
class BackgroundTask {
 public:
  virtual ~BackgroundTask() = default;
  // Asks the work to stop after its current step and waits until it has; no step runs after.
  virtual void Stop() = 0;
  // Waits until the work has done its last step, at most `timeout` (false when it ran out); the
  // sliced runner runs the remaining steps here, whatever the timeout. True at once after Stop.
  virtual bool Complete(std::chrono::milliseconds timeout = std::chrono::milliseconds::max()) = 0;
  // True once the last step has run or the work was stopped. Safe from any thread.
  virtual bool Done() const = 0;
};

class BackgroundWork {
 public:
  virtual ~BackgroundWork() = default;
  virtual std::unique_ptr<BackgroundTask> Start(WorkStep step) = 0;
  // Whether work runs on other threads; code with a worker thread of its own (the test ad
  // network) runs its jobs in place when not.
  virtual bool Threaded() const = 0;
};

// Not owned; it must outlive every task it started. nullptr puts the sliced runner back.
void InstallBackgroundWork(BackgroundWork* work);
BackgroundWork* InstalledBackgroundWork();  // nullptr: the sliced runner
BackgroundWork& CurrentBackgroundWork();

// Runs steps of the sliced runner's work, oldest work first, until none is left or
// `budgetSeconds` have passed (at least one step when any work waits). Main thread only;
// nothing happens under a thread runner.
void RunBackgroundSlices(double budgetSeconds);

}  // namespace engine
