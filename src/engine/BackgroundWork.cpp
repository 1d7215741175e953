/*
 * Runs step functions on the calling thread when no other runner is installed. Start puts a state
 * in the pending queue and gives the caller a task sharing it, so either side can let go first.
 * Steps then run from RunSlices, which stays on the oldest work until it is done, or from the
 * task's Complete, which runs them all.
 */
#include "engine/BackgroundWork.h"

#include <chrono>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct SlicedState {
  WorkStep step;
  bool done = false;
  bool running = false;        // a step is executing right now
  bool stopRequested = false;  // asked to stop from inside its own step
  std::atomic<bool> finished{false};

  // One step; false once the work is over.
  bool RunStep() {
    if (done) return false;
    running = true;
    const bool more = step();
    running = false;
    // A stop asked for inside the step is carried out only now, because Finish destroys the
    // function, which must not happen while it executes.
    if (!more || stopRequested) Finish();
    return !done;
  }
  void Stop() {
    if (done) return;
    if (running) {
      stopRequested = true;  // the step function is on the stack: it goes when the step returns
    } else {
      Finish();
    }
  }
  void Finish() {
    done = true;
    // Frees what the function captured, even while the task or the queue still holds this state.
    step = nullptr;
    finished.store(true, std::memory_order_release);
  }
};

class SlicedWork;
SlicedWork& Sliced();

class SlicedTask final : public BackgroundTask {
 public:
  explicit SlicedTask(std::shared_ptr<SlicedState> state) : state_(std::move(state)) {}
  ~SlicedTask() override { Stop(); }
  void Stop() override { state_->Stop(); }
  bool Complete(std::chrono::milliseconds) override {
    if (state_->running) return false;  // called from inside its own step
    while (state_->RunStep()) {
    }
    return true;
  }
  bool Done() const override { return state_->finished.load(std::memory_order_acquire); }

 private:
  std::shared_ptr<SlicedState> state_;
};

class SlicedWork final : public BackgroundWork {
 public:
  std::unique_ptr<BackgroundTask> Start(WorkStep step) override {
    auto state = std::make_shared<SlicedState>();
    state->step = std::move(step);
    // An empty function counts as finished at once, so RunStep never calls it.
    if (!state->step) state->Finish();
    pending_.push_back(state);
    return std::make_unique<SlicedTask>(std::move(state));
  }
  bool Threaded() const override { return false; }

  void RunSlices(double budgetSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(budgetSeconds));
    bool first = true;
    while (!pending_.empty()) {
      // Holds its own reference: the step may start more work, and growing pending_ moves its
      // elements.
      std::shared_ptr<SlicedState> state = pending_.front();
      if (state->done) {
        pending_.erase(pending_.begin());
        continue;
      }
      // The first step runs even with a budget of 0; dropping finished entries does not use up
      // that turn.
      if (!first && Clock::now() >= deadline) return;
      first = false;
      state->RunStep();  // a finished one is dropped on the next turn
    }
  }

 private:
  std::vector<std::shared_ptr<SlicedState>> pending_;
};

SlicedWork& Sliced() {
  static SlicedWork work;
  return work;
}

std::atomic<BackgroundWork*> installed{nullptr};

}  // namespace

void InstallBackgroundWork(BackgroundWork* work) { installed.store(work); }
BackgroundWork* InstalledBackgroundWork() { return installed.load(); }

BackgroundWork& CurrentBackgroundWork() {
  BackgroundWork* work = installed.load();
  return work != nullptr ? *work : Sliced();
}

void RunBackgroundSlices(double budgetSeconds) {
  if (installed.load() == nullptr) Sliced().RunSlices(budgetSeconds);
}

}  // namespace engine
