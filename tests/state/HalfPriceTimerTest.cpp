#include <gtest/gtest.h>

#include "StateTestSupport.h"
#include "state/GameData.h"
#include "uikit/GUICountDown.h"

namespace Quillet {
namespace {

// A launch of the game: GameData wakes and has its first update on the first frame.
class HalfPriceTimerTest : public ::testing::Test {
 protected:
  HalfPriceTimerTest() { GameData::links().hintRequiredCoins = [] { return 40.0f; }; }

  void Launch() {
    reports.clear();
    multipliers.clear();
    data = &world.NewNode("GameData").AddComponent<GameData>();
    world.RunFor(1.0 / 60.0);  // the first update
    data->onCountDownUpdateAction.Subscribe([this](int64_t m, int64_t s) { reports.emplace_back(m, s); });
    data->onHintCostMultiplyChange.Subscribe([this] { multipliers.push_back(data->HintCostMultiply()); });
  }
  // Past the resume check that runs a second after launch, as a grant from the daily gift is.
  void LaunchAndSettle() {
    Launch();
    world.RunFor(1.05);
  }
  // The game is killed: nothing runs down, the store keeps what was written.
  void Kill() {
    data = nullptr;
    world.Restart();
  }

  bool Running() const {
    return world.store.HasKey(GameData::HalfPriceCountDownKey) && world.store.HasKey(GameData::coundDownTimeKey);
  }

  testing::StateWorld world;
  GameData* data = nullptr;
  std::vector<std::pair<int64_t, int64_t>> reports;
  std::vector<float> multipliers;
};

TEST_F(HalfPriceTimerTest, StartHalvesThePriceAndStoresStartAndLength) {
  Launch();
  EXPECT_FLOAT_EQ(data->HintPrice(), 40.0f);
  data->StartHalfPriceCountdown(600);
  EXPECT_FLOAT_EQ(data->HintCostMultiply(), 0.5f);
  EXPECT_FLOAT_EQ(data->HintPrice(), 20.0f);
  EXPECT_EQ(world.store.GetInt(GameData::coundDownTimeKey, 0), 600);
  EXPECT_EQ(world.store.GetString(GameData::HalfPriceCountDownKey), std::to_string(world.clock.NowLocalTicks()));
  EXPECT_EQ(multipliers, std::vector<float>{0.5f});
}

TEST_F(HalfPriceTimerTest, ReportsTheTimeLeftEverySecondAndEndsAfterTheLastSecond) {
  LaunchAndSettle();
  data->StartHalfPriceCountdown(600);
  // Steps end a little after each tick so that a tick never sits on a frame boundary.
  world.RunFor(0.12);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports.back(), std::make_pair(int64_t{10}, int64_t{0}));
  world.RunFor(1.0);
  EXPECT_EQ(reports.back(), std::make_pair(int64_t{9}, int64_t{59}));
  world.RunFor(599.0);  // elapsed 600 at this tick
  EXPECT_EQ(reports.size(), 601u);
  EXPECT_EQ(reports.back(), std::make_pair(int64_t{0}, int64_t{0}));
  EXPECT_FLOAT_EQ(data->HintCostMultiply(), 0.5f);
  world.RunFor(1.0);  // elapsed 601: over
  EXPECT_EQ(reports.size(), 601u);
  EXPECT_FLOAT_EQ(data->HintCostMultiply(), 1.0f);
  EXPECT_FALSE(world.store.HasKey(GameData::HalfPriceCountDownKey));
  EXPECT_FALSE(world.store.HasKey(GameData::coundDownTimeKey));
  EXPECT_FALSE(data->HasCardActiveCountDown());
  world.RunFor(5.0);
  EXPECT_EQ(reports.size(), 601u);
  EXPECT_EQ(multipliers, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(HalfPriceTimerTest, PeriodsOfAnHourOrMoreReportMinutesWithinTheHour) {
  LaunchAndSettle();
  data->StartHalfPriceCountdown(3600);
  world.RunFor(0.12);
  EXPECT_EQ(reports.back(), std::make_pair(int64_t{0}, int64_t{0}));
  world.RunFor(1.0);
  EXPECT_EQ(reports.back(), std::make_pair(int64_t{59}, int64_t{59}));
}

TEST_F(HalfPriceTimerTest, ANewGrantWhileRunningKeepsTheStartAndReplacesTheLength) {
  LaunchAndSettle();
  data->StartHalfPriceCountdown(600);
  const std::string start = world.store.GetString(GameData::HalfPriceCountDownKey);
  world.RunFor(100.15);  // elapsed 100
  data->StartHalfPriceCountdown(1200);
  world.RunFor(0.12);
  EXPECT_EQ(world.store.GetString(GameData::HalfPriceCountDownKey), start);
  EXPECT_EQ(reports.back(), std::make_pair(int64_t{18}, int64_t{20}));  // 1100 s left
  // One tick a second, not two: the second grant replaced the first one's ticking.
  const size_t before = reports.size();
  world.RunFor(10.0);
  EXPECT_EQ(reports.size(), before + 10);
}

TEST_F(HalfPriceTimerTest, RunningPeriodSurvivesARestart) {
  LaunchAndSettle();
  data->StartHalfPriceCountdown(600);
  world.RunFor(100.0);
  Kill();
  world.clock.Advance(200.0);  // closed for a while

  Launch();  // a new GameData on the same store
  EXPECT_FLOAT_EQ(data->HintCostMultiply(), 1.0f);
  world.RunFor(0.9);
  EXPECT_FLOAT_EQ(data->HintCostMultiply(), 1.0f) << "the check waits a second after the first update";
  world.RunFor(0.15);
  EXPECT_FLOAT_EQ(data->HintCostMultiply(), 0.5f);
  EXPECT_TRUE(reports.empty());
  world.RunFor(0.2);
  ASSERT_EQ(reports.size(), 1u);
  // Started 301.1 s ago by the wall clock: 299 whole seconds left.
  EXPECT_EQ(reports.back(), std::make_pair(int64_t{4}, int64_t{59}));
  world.RunFor(300.0);
  EXPECT_FLOAT_EQ(data->HintCostMultiply(), 1.0f);
  EXPECT_FALSE(Running());
}

TEST_F(HalfPriceTimerTest, PeriodThatEndedWhileClosedEndsAtTheFirstTick) {
  LaunchAndSettle();
  data->StartHalfPriceCountdown(600);
  world.RunFor(10.0);
  Kill();
  world.clock.Advance(3600.0);

  Launch();
  world.RunFor(1.05);
  EXPECT_FLOAT_EQ(data->HintCostMultiply(), 0.5f);
  EXPECT_TRUE(Running());
  world.RunFor(0.1);
  EXPECT_FLOAT_EQ(data->HintCostMultiply(), 1.0f);
  EXPECT_FALSE(Running());
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(multipliers, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(HalfPriceTimerTest, DestroyingGameDataTakesItsTimerAlong) {
  LaunchAndSettle();
  data->StartHalfPriceCountdown(600);
  world.RunFor(2.0);
  data->Destroy();  // the component alone, its node stays
  world.RunFor(1.0 / 60.0);
  EXPECT_EQ(GameData::Instance(), nullptr);
  const size_t before = reports.size();
  world.RunFor(3.0);
  EXPECT_EQ(reports.size(), before);
  EXPECT_EQ(world.Scene().GetScheduler().PendingCount(), 0u);
  EXPECT_TRUE(Running()) << "the period goes on in the store for the next launch";
}

TEST_F(HalfPriceTimerTest, NoPeriodNoTimer) {
  Launch();
  world.RunFor(3.0);
  EXPECT_FALSE(data->HasCardActiveCountDown());
  EXPECT_TRUE(multipliers.empty());
  EXPECT_FALSE(world.store.HasKey(GameData::HalfPriceCountDownKey));
}

TEST_F(HalfPriceTimerTest, DamagedStartIsReplacedByNow) {
  world.store.SetString(GameData::HalfPriceCountDownKey, "not ticks");
  world.store.SetInt(GameData::coundDownTimeKey, 60);
  Launch();
  const int64_t launched = world.clock.NowLocalTicks();
  world.RunFor(1.15);
  const int64_t start = std::stoll(world.store.GetString(GameData::HalfPriceCountDownKey));
  EXPECT_GT(start, launched);
  EXPECT_LE(start, world.clock.NowLocalTicks());
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back(), std::make_pair(int64_t{1}, int64_t{0}));
}

}  // namespace
}  // namespace Quillet
