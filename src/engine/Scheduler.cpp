#include "engine/Scheduler.h"

#include "engine/Log.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace engine {

Scheduler::~Scheduler() {
  // Callbacks are destroyed outside the queue: a capture's destructor may call back in.
  auto queue = std::move(queue_);
  queue_.clear();
  byHandle_.clear();
}

TimerHandle Scheduler::After(const void* owner, double seconds, std::function<void()> fn) {
  const TimerHandle handle = nextHandle_++;
  const Key key{now_ + std::max(0.0, seconds), handle};
  queue_.emplace(key, Entry{owner, std::move(fn)});
  byHandle_.emplace(handle, key);
  return handle;
}

bool Scheduler::Cancel(TimerHandle handle) {
  const auto found = byHandle_.find(handle);
  if (found == byHandle_.end()) return false;
  queue_.erase(found->second);
  byHandle_.erase(found);
  return true;
}

void Scheduler::CancelOwner(const void* owner) {
  if (owner == nullptr) return;
  for (auto it = queue_.begin(); it != queue_.end();) {
    if (it->second.owner == owner) {
      byHandle_.erase(it->first.seq);
      it = queue_.erase(it);
    } else {
      ++it;
    }
  }
}

void Scheduler::RunDue(double now) {
  now_ = now;
  // Fix the pass's list first: callbacks scheduled while it runs wait for the next pass.
  std::vector<Key> due;
  for (auto it = queue_.begin(); it != queue_.end() && it->first.due <= now; ++it) {
    due.push_back(it->first);
  }
  for (const Key& key : due) {
    auto node = queue_.extract(key);
    if (node.empty()) continue;  // cancelled by an earlier callback of this pass
    byHandle_.erase(key.seq);
    try {
      node.mapped().fn();
    } catch (const std::exception& error) {
      Log::Error(std::string("timed callback failed: ") + error.what());
    } catch (...) {
      Log::Error("timed callback failed");
    }
  }
}

}  // namespace engine
