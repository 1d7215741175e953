/*
 * Exercises coroutines driven by a runner that is advanced with explicit times, so no test sleeps
 * or reads a real clock. Start runs a routine to its first suspension, and Resume continues those
 * whose wait is over until they end, throw or are stopped. The routines report progress through
 * references to the test's locals or through a shared counter of live frames.
 */
#include "engine/Routine.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::RoutineRunner;
using engine::Wait;
using engine::WaitUntil;

// Frames of 1/60 s on a simulated clock; returns the frame times at which the log grew.
struct Clock {
  RoutineRunner& runner;
  double now = 0.0;
  int frame = 0;
  void Frame() {
    ++frame;
    // Computed from the frame count instead of adding 1/60 each time, so rounding does not build
    // up and frame 30 is exactly 30 / 60.0.
    now = frame / 60.0;
    runner.Resume(now);
  }
};

// The coroutine frame keeps only a reference to the log, so the caller's vector must live as long
// as the routine can still run.
Routine Steps(std::vector<std::string>& log) {
  log.push_back("start");
  co_await NextFrame{};
  log.push_back("next frame");
  co_await Wait{0.5};
  log.push_back("waited");
}

TEST(Routine, StartRunsToFirstAwaitAndNextFrameResumesOnNextResume) {
  RoutineRunner runner;
  std::vector<std::string> log;
  const RoutineHandle handle = runner.Start(nullptr, Steps(log));
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  EXPECT_TRUE(runner.IsRunning(handle));
  // The half-second wait begins inside this pass, at 1.0, so it ends at 1.5: the pass at 1.49
  // comes too early.
  runner.Resume(1.0);
  EXPECT_EQ(log.size(), 2u);
  runner.Resume(1.49);
  EXPECT_EQ(log.size(), 2u);
  runner.Resume(1.5);
  EXPECT_EQ(log.back(), "waited");
  EXPECT_FALSE(runner.IsRunning(handle));
  EXPECT_EQ(runner.RunningCount(), 0u);
}

Routine WaitThenMark(double seconds, double& resumedAt, const RoutineRunner& runner) {
  co_await Wait{seconds};
  // During a pass the runner's clock is the time given to Resume, so this records which frame
  // ended the wait.
  resumedAt = runner.Now();
}

TEST(Routine, WaitResumesOnFirstFrameAtOrAfterItsEnd) {
  struct Case {
    double startAt;
    double seconds;
    double expectedResume;  // frame times are k/60
  };
  // A 0.51 s wait falls between frame 30 (0.5) and frame 31 (about 0.517), so it ends on 31. Begun
  // at frame 10, 0.25 s is 15 frames more, so it ends on 25.
  const std::vector<Case> cases = {
      {0.0, 0.5, 30 / 60.0},
      {0.0, 0.51, 31 / 60.0},
      {0.0, 0.0, 1 / 60.0},   // a zero wait still yields one frame
      {0.0, -1.0, 1 / 60.0},
      {10 / 60.0, 0.25, 25 / 60.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    RoutineRunner runner;
    Clock clock{runner};
    while (clock.now < c.startAt - 1e-9) clock.Frame();
    double resumedAt = -1.0;
    runner.Start(nullptr, WaitThenMark(c.seconds, resumedAt, runner));
    // The cap of 120 frames, two simulated seconds, turns a wait that never ends into a failed
    // check instead of a hang.
    for (int i = 0; i < 120 && resumedAt < 0.0; ++i) clock.Frame();
    EXPECT_NEAR(resumedAt, c.expectedResume, 1e-9);
  }
}

TEST(Routine, WaitBegunOutsideResumeCountsFromTheClockTheSceneSet) {
  RoutineRunner runner;
  runner.Resume(9.0);
  runner.SetNow(10.0);  // the frame's time, set before Updates start routines
  double resumedAt = -1.0;
  runner.Start(nullptr, WaitThenMark(0.5, resumedAt, runner));
  // Counted from the last pass at 9.0, the wait would have ended at 9.5 and this pass would resume
  // it; counted from 10.0 it is still short.
  runner.Resume(10.49);
  EXPECT_LT(resumedAt, 0.0);
  runner.Resume(10.5);
  EXPECT_DOUBLE_EQ(resumedAt, 10.5);
}

Routine WaitForFlag(const bool& flag, int& stage) {
  stage = 1;
  // The flag is captured by reference, so each check sees its current value and the test can flip
  // it while the routine is suspended.
  co_await WaitUntil{[&flag] { return flag; }};
  stage = 2;
  co_await WaitUntil{[] { return true; }};  // already true: goes on at once
  stage = 3;
}

TEST(Routine, WaitUntilChecksEachFrameAndPassesAtOnceWhenAlreadyTrue) {
  RoutineRunner runner;
  bool flag = false;
  int stage = 0;
  runner.Start(nullptr, WaitForFlag(flag, stage));
  runner.Resume(0.1);
  runner.Resume(0.2);
  EXPECT_EQ(stage, 1);
  flag = true;
  runner.Resume(0.3);
  // A single pass moves the stage from 1 to 3, since a condition that already holds costs no
  // frame, unlike a zero Wait.
  EXPECT_EQ(stage, 3);
  EXPECT_EQ(runner.RunningCount(), 0u);
}

// Ticks once in Start and once in each pass it lives through, so the count is one more than those
// passes.
Routine Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await NextFrame{};
  }
}

TEST(Routine, StopByHandleAndByOwner) {
  RoutineRunner runner;
  int owner = 0;
  int a = 0;
  int b = 0;
  int c = 0;
  const RoutineHandle ha = runner.Start(&owner, Forever(a));
  runner.Start(&owner, Forever(b));
  const RoutineHandle hc = runner.Start(nullptr, Forever(c));
  runner.Resume(0.1);
  EXPECT_TRUE(runner.Stop(ha));
  EXPECT_FALSE(runner.Stop(ha));
  runner.StopOwner(&owner);
  runner.StopOwner(nullptr);  // owner-less routines are stopped by handle only
  runner.Resume(0.2);
  // The first two ticked at Start and at 0.1 before they were stopped; the third ticked again at
  // 0.2.
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3);
  EXPECT_TRUE(runner.IsRunning(hc));
  EXPECT_EQ(runner.RunningCount(), 1u);
}

// Counts itself in when built and out when destroyed. As a local of a coroutine it lives in that
// coroutine's frame, so the count shows how many such frames still exist. A copy would be counted
// out without having been counted in, hence the deleted copy operations.
struct Tracker {
  std::shared_ptr<int> alive;
  explicit Tracker(std::shared_ptr<int> counter) : alive(std::move(counter)) { ++*alive; }
  ~Tracker() { --*alive; }
  Tracker(const Tracker&) = delete;
  Tracker& operator=(const Tracker&) = delete;
};

Routine Child(std::vector<std::string>& log, std::shared_ptr<int> alive) {
  Tracker tracker(alive);
  log.push_back("child start");
  co_await Wait{1.0};
  log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log, std::shared_ptr<int> alive) {
  Tracker tracker(alive);
  log.push_back("parent start");
  // The child starts at once, within the same Start or Resume call, and the parent's frame stays
  // alive underneath until it ends.
  co_await Child(log, alive);
  log.push_back("parent after child");
  co_await NextFrame{};
  log.push_back("parent end");
}

TEST(Routine, NestedRoutineRunsToItsEndInsideTheParent) {
  RoutineRunner runner;
  std::vector<std::string> log;
  auto alive = std::make_shared<int>(0);
  const RoutineHandle handle = runner.Start(nullptr, Parent(log, alive));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  EXPECT_EQ(*alive, 2);
  runner.Resume(0.5);
  EXPECT_EQ(log.size(), 2u);
  // The child's wait began in Start at time 0, so it ends here. The parent goes on in the same
  // pass, and the child's frame is already gone, leaving a count of 1.
  runner.Resume(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent after child"}));
  EXPECT_EQ(*alive, 1);
  runner.Resume(1.1);
  EXPECT_EQ(log.back(), "parent end");
  EXPECT_FALSE(runner.IsRunning(handle));
  EXPECT_EQ(*alive, 0);
}

TEST(Routine, StoppingAParentInsideAChildDestroysBothFrames) {
  RoutineRunner runner;
  std::vector<std::string> log;
  auto alive = std::make_shared<int>(0);
  int owner = 0;
  runner.Start(&owner, Parent(log, alive));
  EXPECT_EQ(*alive, 2);
  // Only the parent was started under this owner; the child goes with it because it runs inside
  // it. Both destructors run during this call, without waiting for another pass.
  runner.StopOwner(&owner);
  EXPECT_EQ(*alive, 0);
  runner.Resume(5.0);
  EXPECT_EQ(log.size(), 2u);
}

TEST(Routine, RunnerDestructionDestroysSuspendedFrames) {
  auto alive = std::make_shared<int>(0);
  std::vector<std::string> log;
  {
    RoutineRunner runner;
    runner.Start(nullptr, Parent(log, alive));
    EXPECT_EQ(*alive, 2);
  }
  EXPECT_EQ(*alive, 0);
  { Routine never = Child(log, alive); }  // never started: its frame is freed too
  EXPECT_EQ(*alive, 0);
}

// The handle comes by reference because Start returns it only after the body has run to its first
// co_await. The test stores it before the first Resume, which is when the body reads it.
Routine StopsItself(RoutineRunner& runner, const RoutineHandle& self, std::shared_ptr<int> alive, int& after) {
  Tracker tracker(alive);
  co_await NextFrame{};
  // C++ does not allow destroying a coroutine that is not suspended, so this stop can take effect
  // only once the body suspends again.
  runner.Stop(self);
  ++after;  // runs: a routine stopping itself goes on to its next co_await
  co_await NextFrame{};
  ++after;  // never runs
}

TEST(Routine, RoutineStoppingItselfIsDestroyedAtItsNextSuspension) {
  RoutineRunner runner;
  auto alive = std::make_shared<int>(0);
  RoutineHandle self = 0;
  int after = 0;
  self = runner.Start(nullptr, StopsItself(runner, self, alive, after));
  runner.Resume(0.1);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(*alive, 0);
  EXPECT_FALSE(runner.IsRunning(self));
  runner.Resume(0.2);
  EXPECT_EQ(after, 1);
}

Routine StopsOther(RoutineRunner& runner, const RoutineHandle& other) {
  co_await NextFrame{};
  runner.Stop(other);
}

TEST(Routine, RoutineStoppedEarlierInThePassDoesNotResume) {
  RoutineRunner runner;
  RoutineHandle victim = 0;
  int ticks = 0;
  // Order matters: the stopper is started first, so it has its turn before the victim in the pass.
  // It reads the handle by reference, after the next line has filled it in.
  runner.Start(nullptr, StopsOther(runner, victim));
  victim = runner.Start(nullptr, Forever(ticks));
  EXPECT_EQ(ticks, 1);
  runner.Resume(0.1);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(runner.RunningCount(), 0u);
}

Routine StartsAnother(RoutineRunner& runner, int& ticks) {
  co_await NextFrame{};
  runner.Start(nullptr, Forever(ticks));
}

TEST(Routine, RoutineStartedDuringAPassFirstResumesInTheNextPass) {
  RoutineRunner runner;
  int ticks = 0;
  runner.Start(nullptr, StartsAnother(runner, ticks));
  // The new routine joins while the pass is under way; resuming it in this same pass would already
  // give 2 ticks.
  runner.Resume(0.1);
  EXPECT_EQ(ticks, 1);  // ran up to its first await when started
  runner.Resume(0.2);
  EXPECT_EQ(ticks, 2);
}

Routine Throws(bool inChild);
Routine ThrowingChild() {
  co_await NextFrame{};
  throw std::runtime_error("child broke");
}
// Neither branch catches anything, so the runner has to log the message and end the routine
// instead of letting the exception escape from Resume.
Routine Throws(bool inChild) {
  if (inChild) {
    co_await ThrowingChild();
  } else {
    co_await NextFrame{};
    throw std::runtime_error("parent broke");
  }
}

TEST(Routine, FailureIsLoggedAndEndsTheRoutine) {
  engine::Log::SetConsole(false);
  for (const bool inChild : {false, true}) {
    engine::LogCapture capture;
    RoutineRunner runner;
    const RoutineHandle handle = runner.Start(nullptr, Throws(inChild));
    runner.Resume(0.1);
    EXPECT_FALSE(runner.IsRunning(handle));
    EXPECT_TRUE(capture.Contains(inChild ? "child broke" : "parent broke"));
  }
}

TEST(Routine, EmptyRoutineIsNotStarted) {
  RoutineRunner runner;
  // Handle 0 means nothing was started, so it can also serve as the initial value of a handle not
  // yet assigned.
  EXPECT_EQ(runner.Start(nullptr, Routine{}), 0u);
}

}  // namespace
