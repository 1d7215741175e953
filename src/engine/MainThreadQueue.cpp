#include "engine/MainThreadQueue.h"

#include <utility>

namespace engine {

void MainThreadQueue::Post(std::function<void()> step) {
  if (!step) return;
  const std::lock_guard lock(mutex_);
  posted_.push_back(std::move(step));
}

size_t MainThreadQueue::PendingCount() const {
  const std::lock_guard lock(mutex_);
  return posted_.size() + ready_.size();
}

void MainThreadQueue::BeginFrame() {
  const std::lock_guard lock(mutex_);
  // Steps a previous frame did not get to (it never ran its queue phase) keep their place.
  ready_.insert(ready_.end(), std::make_move_iterator(posted_.begin()), std::make_move_iterator(posted_.end()));
  posted_.clear();
}

void MainThreadQueue::RunReady() {
  std::vector<std::function<void()>> steps;
  {
    const std::lock_guard lock(mutex_);
    steps.swap(ready_);
  }
  for (auto& step : steps) step();
}

}  // namespace engine
