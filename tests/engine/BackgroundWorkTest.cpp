#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/BackgroundWork.h"

namespace {

using engine::BackgroundTask;

// The sliced runner (what a platform without threads uses), whatever the test program installed.
class SlicedBackgroundWork : public ::testing::Test {
 protected:
  SlicedBackgroundWork() : previous_(engine::InstalledBackgroundWork()) { engine::InstallBackgroundWork(nullptr); }
  ~SlicedBackgroundWork() override {
    engine::RunBackgroundSlices(1.0);  // drops what the test left behind
    engine::InstallBackgroundWork(previous_);
  }

  // Work of `steps` steps that records each one under `name`.
  std::unique_ptr<BackgroundTask> Counting(int name, int steps) {
    auto left = std::make_shared<int>(steps);
    return engine::CurrentBackgroundWork().Start([this, name, left] {
      ran_.push_back(name);
      return --*left > 0;
    });
  }

  engine::BackgroundWork* previous_;
  std::vector<int> ran_;
};

TEST_F(SlicedBackgroundWork, RunsNothingBeforeASliceThenOldestWorkFirst) {
  EXPECT_FALSE(engine::CurrentBackgroundWork().Threaded());
  auto first = Counting(1, 3);
  auto second = Counting(2, 2);
  EXPECT_TRUE(ran_.empty());
  EXPECT_FALSE(first->Done());
  // A spent budget still runs one step, so work always moves on.
  engine::RunBackgroundSlices(0.0);
  EXPECT_EQ(ran_, (std::vector<int>{1}));
  engine::RunBackgroundSlices(10.0);
  EXPECT_EQ(ran_, (std::vector<int>{1, 1, 1, 2, 2}));
  EXPECT_TRUE(first->Done());
  EXPECT_TRUE(second->Done());
}

TEST_F(SlicedBackgroundWork, CompleteRunsTheRestAndStopRunsNoMore) {
  auto completed = Counting(1, 4);
  auto stopped = Counting(2, 4);
  engine::RunBackgroundSlices(0.0);
  EXPECT_TRUE(completed->Complete());
  EXPECT_EQ(ran_, (std::vector<int>{1, 1, 1, 1}));
  stopped->Stop();
  EXPECT_TRUE(stopped->Done());
  EXPECT_TRUE(stopped->Complete());
  engine::RunBackgroundSlices(10.0);
  EXPECT_EQ(ran_, (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(SlicedBackgroundWork, WorkThatStopsOrDropsItselfEndsAfterItsStep) {
  std::unique_ptr<BackgroundTask> self;
  int steps = 0;
  self = engine::CurrentBackgroundWork().Start([&] {
    ++steps;
    EXPECT_FALSE(self->Complete());  // cannot wait for itself
    self->Stop();
    return true;
  });
  std::unique_ptr<BackgroundTask> dropped;
  int droppedSteps = 0;
  dropped = engine::CurrentBackgroundWork().Start([&] {
    ++droppedSteps;
    dropped.reset();  // the handle goes while its step runs
    return true;
  });
  engine::RunBackgroundSlices(10.0);
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(self->Done());
  EXPECT_EQ(droppedSteps, 1);
}

}  // namespace
