#pragma once
// The headless runner replays a session frame by frame. Work the game hands to another thread
// (the word tables) would otherwise finish on whichever frame the thread happens to get there,
// so a loaded machine could change what a script sees. When the runner asks for it, such work is
// awaited where it starts, and every run sees it finished from the same frame on.
//
// Phones and the window build leave this off: the main thread never waits there.

#include <atomic>

namespace engine {

class Determinism {
 public:
  static bool AwaitBackgroundWork() { return flag().load(std::memory_order_relaxed); }
  static void SetAwaitBackgroundWork(bool await) { flag().store(await, std::memory_order_relaxed); }

 private:
  static std::atomic<bool>& flag() {
    static std::atomic<bool> value{false};
    return value;
  }
};

}  // namespace engine
