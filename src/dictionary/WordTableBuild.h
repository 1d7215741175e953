#pragma once
// Runs the word-table build on its own thread and publishes the finished tables at once.
//
// Readers never wait for the build: Tables() is one atomic load that answers nullptr until the
// whole object is published, then that object for good. (A plain pointer with release/acquire,
// published once and owned beside it; the standard atomic shared_ptr takes an internal lock.) The
// build holds lockInitBonusWord for its whole run; no reader takes it, it only serialises builds.
//
// The thread touches nothing but the state it shares with this object (texts moved in, the
// tables it publishes), so destroying the owner mid-build is safe: the destructor asks the
// build to stop (it checks between lines) and joins it, which takes at most one line's work.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "dictionary/WordTables.h"

namespace Quillet {

class WordTableBuild {
 public:
  WordTableBuild();
  ~WordTableBuild();
  WordTableBuild(const WordTableBuild&) = delete;
  WordTableBuild& operator=(const WordTableBuild&) = delete;

  // Starts the build on a new thread. A second start while one has already run or is running
  // does nothing and returns false: the tables are built once.
  bool Start(std::string bonusText, std::string specialText, LevelRepeatSource repeats);
  bool Started() const { return thread_.joinable() || stopped_; }

  // The published tables; nullptr until the build has finished. Safe from any thread.
  std::shared_ptr<const WordTables> Tables() const;

  // For tools, tests and benchmarks only (the game never blocks on the build): waits until the
  // build has finished or was stopped. False on timeout or when no build was started.
  bool WaitUntilFinished(std::chrono::milliseconds timeout) const;

  // Asks a running build to stop and waits for its thread. Nothing is published after this.
  void Stop();

 private:
  struct Shared {
    std::mutex lockInitBonusWord;
    std::shared_ptr<const WordTables> owned;  // written once, by the build, before `published`
    std::atomic<const WordTables*> published{nullptr};
    mutable std::mutex finishedMutex;
    mutable std::condition_variable finishedChanged;
    bool finished = false;
  };

  static void Run(std::stop_token stop, std::shared_ptr<Shared> shared, std::string bonusText,
                  std::string specialText, LevelRepeatSource repeats);

  std::shared_ptr<Shared> shared_;
  std::jthread thread_;
  bool stopped_ = false;
};

}  // namespace Quillet
