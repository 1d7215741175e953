/*
 * Checks a countdown whose ticks come from the scene's scheduler while the time left comes from
 * the wall clock and a start time kept in a settings store. The fixture drives a fake clock and
 * the scene together, one frame at a time, and collects what the timer reports. Replacing the
 * scene while keeping the clock and the store plays a restart, so a new timer given the same key
 * has to carry on from the stored start.
 */
#include "uikit/GUICountDown.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/MemorySettingsStore.h"
#include "engine/Scene.h"
#include "engine/WallClock.h"

namespace Quillet {
namespace {

using Report = std::pair<int64_t, int64_t>;

class GUICountDownTest : public ::testing::Test {
 protected:
  GUICountDownTest() : scopedClock(clock) { clock.SetLocal(2024, 11, 5, 10, 0, 0); }

  // The scene owns the timer, so the returned pointer dangles after Restart() or once its node is
  // destroyed. Reports and the finish count live in the fixture and go on adding up across
  // restarts.
  GUICountDown* NewTimer() {
    GUICountDown* timer = &scene->Root().AddChild("timer").AddComponent<GUICountDown>(&store);
    timer->UpdateAction = [this](int64_t m, int64_t s) { reports.emplace_back(m, s); };
    timer->FinishCountDownAction = [this] { ++finished; };
    return timer;
  }

  // 1/60 s frames on both clocks; steps in the tests end a little after a tick.
  void RunFor(double seconds) {
    // Rounds to the nearest frame: 0.12 s is 7.2 frames and so 7, about 0.117 s, just past a first
    // tick at 0.1 s.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      // The clock moves first, so a tick run by this step reads a time that includes the frame.
      clock.Advance(1.0 / 60.0);
      scene->Step(1.0 / 60.0);
    }
  }
  // The game is killed and started again; the store stays.
  void Restart() { scene = std::make_unique<engine::Scene>(); }

  engine::FakeWallClock clock;
  engine::ScopedWallClock scopedClock;
  // Declared before the scene so that it is destroyed after it: timers in the scene hold this
  // store's address.
  engine::MemorySettingsStore store;
  std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
  std::vector<Report> reports;
  int finished = 0;
};

TEST_F(GUICountDownTest, FirstTickAfterATenthThenEverySecondWithoutHours) {
  GUICountDown* timer = NewTimer();
  timer->GetSetGo("key", 3700);
  RunFor(0.05);
  EXPECT_TRUE(reports.empty());
  RunFor(0.07);
  ASSERT_EQ(reports.size(), 1u);
  // 3700 - 3600 = 100 s, which is 1:40.
  EXPECT_EQ(reports[0], Report(1, 40));  // 3700 s left: the hour is not reported
  RunFor(1.0);
  EXPECT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1], Report(1, 39));
  EXPECT_EQ(timer->timeSpan, 1);
  EXPECT_EQ(timer->TimeToGo(), 3700);
}

TEST_F(GUICountDownTest, StoresItsStartAndResumesFromItAfterARestart) {
  GUICountDown* timer = NewTimer();
  timer->GetSetGo("key", 10);
  const int64_t start = clock.NowLocalTicks();
  EXPECT_EQ(store.GetString("key"), std::to_string(start));
  EXPECT_EQ(timer->lastCountTime, start);
  RunFor(3.12);
  Restart();  // killed: its ticks go with it
  const size_t before = reports.size();
  RunFor(2.0);
  EXPECT_EQ(reports.size(), before);

  clock.Advance(4.0);
  GUICountDown* restarted = NewTimer();
  restarted->GetSetGo("key", 10);
  EXPECT_EQ(restarted->lastCountTime, start);
  RunFor(0.12);
  // The tick falls about 9.2 s after the stored start; 9 whole seconds are gone, so 10 - 9 = 1 is
  // left.
  EXPECT_EQ(reports.back(), Report(0, 1));  // 9.2 s since the first start
  RunFor(1.0);
  EXPECT_EQ(reports.back(), Report(0, 0));
  // Reaching 0:00 does not finish the countdown; the finish comes with the following tick, a
  // second later.
  EXPECT_EQ(finished, 0);
  RunFor(1.0);
  EXPECT_EQ(finished, 1);
  RunFor(5.0);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(restarted->IsTicking());
}

TEST_F(GUICountDownTest, FinishMayDestroyTheTimerAndReplaceItsCallbacks) {
  GUICountDown* timer = NewTimer();
  timer->FinishCountDownAction = [&] {
    ++finished;
    // This empties the member the running callback came from, yet the lambda still uses its
    // captures below, so the callable has to outlive that member.
    timer->FinishCountDownAction = nullptr;
    timer->GetNode().Destroy();
    timer = nullptr;
  };
  timer->GetSetGo("key", 1);
  RunFor(3.0);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(timer, nullptr);
  EXPECT_EQ(scene->Root().ChildCount(), 0u);
  EXPECT_EQ(scene->GetScheduler().PendingCount(), 0u);
}

TEST_F(GUICountDownTest, SettingTheTimeAgainRestartsOneTick) {
  GUICountDown* timer = NewTimer();
  timer->GetSetGo("key", 100);
  RunFor(0.5);
  timer->SetTimeToGo(200);
  timer->SetTimeToGo(300);
  RunFor(0.12);
  // One report from before the two calls and one after. If the first restart's tick were left
  // pending, there would be a third.
  EXPECT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports.back(), Report(5, 0));
  EXPECT_EQ(scene->GetScheduler().PendingCount(), 1u);
}

TEST_F(GUICountDownTest, ClockSetBackBeforeTheStartNeverShowsMoreThanThePeriod) {
  GUICountDown* timer = NewTimer();
  timer->GetSetGo("key", 600);
  RunFor(100.12);
  EXPECT_EQ(reports.back(), Report(8, 20));
  clock.Advance(-3600.0);  // an hour back
  RunFor(1.0);
  // Measured from the old start, about 4100 s would be left. The start moves to the present
  // instead, which gives the full 600 s.
  EXPECT_EQ(reports.back(), Report(10, 0));
  EXPECT_EQ(store.GetString("key"), std::to_string(timer->lastCountTime));
  // Resumed after a restart, the moved start holds.
  Restart();
  GUICountDown* restarted = NewTimer();
  restarted->GetSetGo("key", 600);
  RunFor(0.12);
  EXPECT_EQ(reports.back(), Report(10, 0));
  EXPECT_EQ(finished, 0);
}

TEST_F(GUICountDownTest, UnparsableKeyTakesNowAsTheStart) {
  store.SetString("key", "12:00");
  // Moves the clock off its initial time, so the stored start can be told apart from the
  // fixture's.
  clock.Advance(30.0);
  GUICountDown* timer = NewTimer();
  timer->GetSetGo("key", 5);
  EXPECT_EQ(store.GetString("key"), std::to_string(clock.NowLocalTicks()));
}

}  // namespace
}  // namespace Quillet
