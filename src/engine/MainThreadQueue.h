#pragma once
// Steps posted from any thread to run on the main thread. A step posted during a frame (or
// between frames) runs in the next frame's queue phase, in post order; a step posted while the
// queue runs waits for the following frame.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  // Safe from any thread.
  void Post(std::function<void()> step);
  size_t PendingCount() const;

  // Main thread: at the start of a frame, takes what was posted so far as this frame's steps.
  void BeginFrame();
  // Main thread: runs this frame's steps, in post order.
  void RunReady();

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::function<void()>> ready_;
};

}  // namespace engine
