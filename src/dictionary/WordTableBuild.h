#pragma once
// Runs the word-table build as background work (engine/BackgroundWork.h: a thread of its own on
// desktop, slices between frames where there are no threads) and publishes the finished tables
// at once.
//
// Readers never wait for the build: Tables() is one atomic load that answers nullptr until the
// whole object is published, then that object for good. (A plain pointer with release/acquire,
// published once and owned beside it; the standard atomic shared_ptr takes an internal lock.) The
// build holds lockInitBonusWord while it runs a step; no reader takes it, it only serialises
// builds.
//
// The work touches nothing but the state it shares with this object (texts moved in, the
// tables it publishes), so destroying the owner mid-build is safe: the destructor stops the work
// between two steps (a few thousand lines at most) and waits for it.

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "dictionary/WordTables.h"
#include "engine/BackgroundWork.h"

namespace Quillet {

class WordTableBuild {
 public:
  WordTableBuild();
  ~WordTableBuild();
  WordTableBuild(const WordTableBuild&) = delete;
  WordTableBuild& operator=(const WordTableBuild&) = delete;

  // Starts the build. A second start while one has already run or is running does nothing and
  // returns false: the tables are built once.
  bool Start(std::string bonusText, std::string specialText, LevelRepeatSource repeats);
  bool Started() const { return task_ != nullptr; }

  // The published tables; nullptr until the build has finished. Safe from any thread.
  std::shared_ptr<const WordTables> Tables() const;

  // For tools, tests and benchmarks only (the game never blocks on the build): waits until the
  // build has finished or was stopped (where work runs in slices, runs the rest of it here).
  // False on timeout or when no build was started.
  bool WaitUntilFinished(std::chrono::milliseconds timeout) const;

  // Asks a running build to stop and waits for it. Nothing is published after this.
  void Stop();

 private:
  struct Shared {
    std::mutex lockInitBonusWord;
    std::unique_ptr<WordTablesBuilder> builder;  // the work's own, until it publishes
    std::shared_ptr<const WordTables> owned;     // written once, by the build, before `published`
    std::atomic<const WordTables*> published{nullptr};
  };

  // One step of the build; false once the tables are published.
  static bool RunStep(Shared& shared);

  std::shared_ptr<Shared> shared_;
  std::unique_ptr<engine::BackgroundTask> task_;
};

}  // namespace Quillet
