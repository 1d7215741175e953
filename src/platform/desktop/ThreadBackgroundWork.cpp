#include "platform/desktop/ThreadBackgroundWork.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace desktop {
namespace {

// What the thread shares with its handle; the thread keeps it alive, so a handle destroyed by
// the work itself (its last owner was a step) leaves the thread nothing dangling.
struct ThreadState {
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::condition_variable doneChanged;
  bool done = false;  // under mutex
  std::atomic<bool> doneFlag{false};
};

class ThreadTask final : public engine::BackgroundTask {
 public:
  explicit ThreadTask(engine::WorkStep step) : state_(std::make_shared<ThreadState>()) {
    thread_ = std::thread([state = state_, step = std::move(step)] {
      if (step) {
        while (!state->stop.load(std::memory_order_acquire) && step()) {
        }
      }
      {
        const std::lock_guard lock(state->mutex);
        state->done = true;
        state->doneFlag.store(true, std::memory_order_release);
      }
      state->doneChanged.notify_all();
    });
  }
  ~ThreadTask() override { Stop(); }

  void Stop() override {
    state_->stop.store(true, std::memory_order_release);
    Join();
  }
  bool Complete(std::chrono::milliseconds timeout) override {
    if (timeout == std::chrono::milliseconds::max()) {
      Join();
      return true;
    }
    std::unique_lock lock(state_->mutex);
    return state_->doneChanged.wait_for(lock, timeout, [this] { return state_->done; });
  }
  bool Done() const override { return state_->doneFlag.load(std::memory_order_acquire); }

 private:
  void Join() {
    // Stop and Complete may come from different threads (an owner's destructor, a waiting tool).
    const std::lock_guard lock(joinMutex_);
    if (!thread_.joinable()) return;
    if (thread_.get_id() == std::this_thread::get_id()) {
      thread_.detach();  // called from the work itself: it ends on its own
    } else {
      thread_.join();
    }
  }

  std::shared_ptr<ThreadState> state_;
  std::mutex joinMutex_;
  std::thread thread_;
};

}  // namespace

ThreadBackgroundWork& ThreadBackgroundWork::Instance() {
  static ThreadBackgroundWork work;
  return work;
}

std::unique_ptr<engine::BackgroundTask> ThreadBackgroundWork::Start(engine::WorkStep step) {
  return std::make_unique<ThreadTask>(std::move(step));
}

}  // namespace desktop
