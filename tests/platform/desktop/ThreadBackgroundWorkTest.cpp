#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/desktop/ThreadBackgroundWork.h"

namespace {

using desktop::ThreadBackgroundWork;

TEST(ThreadBackgroundWork, RunsEveryStepOnAnotherThread) {
  const auto mainThread = std::this_thread::get_id();
  std::atomic<int> steps{0};
  std::atomic<bool> elsewhere{true};
  auto task = ThreadBackgroundWork::Instance().Start([&] {
    if (std::this_thread::get_id() == mainThread) elsewhere = false;
    return ++steps < 50;
  });
  EXPECT_TRUE(task->Complete(std::chrono::minutes(1)));
  EXPECT_TRUE(task->Done());
  EXPECT_EQ(steps, 50);
  EXPECT_TRUE(elsewhere);
}

TEST(ThreadBackgroundWork, StopEndsEndlessWorkBetweenStepsAndTimeoutsReport) {
  std::atomic<bool> release{false};
  std::atomic<int> steps{0};
  auto task = ThreadBackgroundWork::Instance().Start([&] {
    ++steps;
    while (!release) std::this_thread::yield();
    return true;  // never finishes by itself
  });
  // The first step is under way (held) before anything is asked of the task: a loaded machine may
  // start the thread late, and a stop that came first would rightly run no step at all.
  while (steps == 0) std::this_thread::yield();
  EXPECT_FALSE(task->Complete(std::chrono::milliseconds(5)));
  EXPECT_FALSE(task->Done());
  release = true;
  task->Stop();
  EXPECT_TRUE(task->Done());
  const int after = steps;
  EXPECT_GE(after, 1);
  EXPECT_TRUE(task->Complete(std::chrono::milliseconds(0)));
  EXPECT_EQ(steps, after);
}

}  // namespace
