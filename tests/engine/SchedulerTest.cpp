/*
 * Drives a Scheduler by hand with absolute clock values, so what runs and when depends on the
 * numbers passed to RunDue and not on real time. Callbacks write into locals captured by
 * reference, and the tests compare those records with the expected order after a pass. After adds
 * its delay to the scheduler's current clock, which RunDue and SetNow move.
 */
#include "engine/Scheduler.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Scheduler;
using engine::TimerHandle;

TEST(Scheduler, RunsDueCallbacksInDueOrderWithTiesInSchedulingOrder) {
  Scheduler scheduler;
  std::vector<std::string> ran;
  struct Case {
    const char* name;
    double delay;
  };
  // Due times are out of order, and the three entries at 0.2 are split by "late", so neither plain
  // insertion order nor an unstable sort would give a, b1, b2, b3, c.
  const std::vector<Case> cases = {{"c", 0.3}, {"a", 0.1}, {"b1", 0.2}, {"b2", 0.2}, {"late", 5.0}, {"b3", 0.2}};
  for (const Case& c : cases) {
    scheduler.After(nullptr, c.delay, [&ran, name = std::string(c.name)] { ran.push_back(name); });
  }
  scheduler.RunDue(0.15);
  EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
  scheduler.RunDue(1.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b1", "b2", "b3", "c"}));
  EXPECT_EQ(scheduler.PendingCount(), 1u);
  EXPECT_DOUBLE_EQ(scheduler.Now(), 1.0);
}

TEST(Scheduler, DueTimeCountsFromTheClockWhenScheduled) {
  Scheduler scheduler;
  // RunDue moves the clock even with nothing queued: the 0.5 below is then due at 10.5, not 0.5.
  scheduler.RunDue(10.0);
  int ran = 0;
  scheduler.After(nullptr, 0.5, [&] { ++ran; });
  scheduler.RunDue(10.49);
  EXPECT_EQ(ran, 0);
  // A due time equal to the clock counts as due; 10.49 was still too early.
  scheduler.RunDue(10.5);
  EXPECT_EQ(ran, 1);
  scheduler.SetNow(20.0);
  scheduler.After(nullptr, 1.0, [&] { ++ran; });
  scheduler.RunDue(20.99);
  EXPECT_EQ(ran, 1);
  scheduler.RunDue(21.0);
  EXPECT_EQ(ran, 2);
}

TEST(Scheduler, CancelByHandleAndOwner) {
  Scheduler scheduler;
  // The owners' values are unused; their addresses serve as identities for CancelOwner.
  int owner1 = 0;
  int owner2 = 0;
  std::vector<int> ran;
  const TimerHandle first = scheduler.After(&owner1, 1.0, [&] { ran.push_back(1); });
  scheduler.After(&owner1, 1.0, [&] { ran.push_back(2); });
  scheduler.After(&owner2, 1.0, [&] { ran.push_back(3); });
  const TimerHandle ownerless = scheduler.After(nullptr, 1.0, [&] { ran.push_back(4); });
  EXPECT_NE(first, 0u);
  EXPECT_TRUE(scheduler.Cancel(first));
  EXPECT_FALSE(scheduler.Cancel(first));
  EXPECT_FALSE(scheduler.Cancel(0));
  scheduler.CancelOwner(&owner1);
  scheduler.CancelOwner(nullptr);  // owner-less timers are only cancelled by handle
  EXPECT_EQ(scheduler.PendingCount(), 2u);
  scheduler.RunDue(2.0);
  EXPECT_EQ(ran, (std::vector<int>{3, 4}));
  EXPECT_FALSE(scheduler.Cancel(ownerless));  // already ran
}

TEST(Scheduler, CallbackScheduledDuringPassWaitsForNextPassEvenWithZeroDelay) {
  Scheduler scheduler;
  std::vector<std::string> ran;
  scheduler.After(nullptr, 0.0, [&] {
    ran.push_back("outer");
    scheduler.After(nullptr, 0.0, [&] { ran.push_back("inner"); });
  });
  scheduler.After(nullptr, 0.0, [&] { ran.push_back("second"); });
  // The inner callback is due at 0.0 as well, yet it waits, so a callback that reschedules itself
  // with zero delay can't keep one pass going forever.
  scheduler.RunDue(0.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "second"}));
  scheduler.RunDue(0.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "second", "inner"}));
}

TEST(Scheduler, CallbackCancellingALaterDueCallbackOfTheSamePassStopsIt) {
  Scheduler scheduler;
  int owner = 0;
  std::vector<int> ran;
  // Declared before the first callback, which captures it by reference and reads the handle
  // assigned further down.
  TimerHandle victim = 0;
  scheduler.After(nullptr, 0.1, [&] {
    ran.push_back(1);
    EXPECT_TRUE(scheduler.Cancel(victim));
    scheduler.CancelOwner(&owner);
  });
  victim = scheduler.After(nullptr, 0.2, [&] { ran.push_back(2); });
  scheduler.After(&owner, 0.3, [&] { ran.push_back(3); });
  scheduler.After(nullptr, 0.4, [&] { ran.push_back(4); });
  // One pass finds four callbacks due; the first removes those at 0.2 and 0.3 before their turn.
  scheduler.RunDue(1.0);
  EXPECT_EQ(ran, (std::vector<int>{1, 4}));
  EXPECT_EQ(scheduler.PendingCount(), 0u);
}

TEST(Scheduler, ThrowingCallbackIsLoggedAndOthersStillRun) {
  engine::Log::SetConsole(false);
  // The capture has to exist before RunDue, where the exception is caught and logged.
  engine::LogCapture capture;
  Scheduler scheduler;
  int ran = 0;
  scheduler.After(nullptr, 0.0, [] { throw std::runtime_error("boom"); });
  scheduler.After(nullptr, 0.0, [&] { ++ran; });
  scheduler.RunDue(0.0);
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(capture.Contains("boom"));
}

}  // namespace
