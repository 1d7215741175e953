/*
 * Pins down calendar arithmetic in ticks of 100 nanoseconds and the replaceable clock that builds
 * on it. Dates are turned into ticks and back, so an error in leap days or year ends shows up as a
 * changed field. The fake clock is then set and advanced by hand, and a scoped object puts it
 * behind WallClock::Current() until its block closes.
 */
#include "engine/WallClock.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LocalDateTimeTest, TicksMatchTheKnownEpochs) {
  // Year one starts at tick 0; the Unix epoch is 621,355,968,000,000,000 ticks later.
  EXPECT_EQ((LocalDateTime{1, 1, 1, 0, 0, 0, 0}.Ticks()), 0);
  EXPECT_EQ((LocalDateTime{1970, 1, 1, 0, 0, 0, 0}.Ticks()), 621'355'968'000'000'000);
  EXPECT_EQ((LocalDateTime{2024, 11, 5, 15, 7, 9, 0}.Ticks()), 638'664'160'290'000'000);
}

TEST(LocalDateTimeTest, TicksRoundTripAcrossLeapDaysAndYearEnds) {
  const LocalDateTime cases[] = {
      {2024, 2, 29, 23, 59, 59, 9'999'999}, {2023, 12, 31, 0, 0, 0, 0}, {2000, 3, 1, 12, 30, 0, 5},
      {1900, 2, 28, 1, 2, 3, 0},           {9999, 12, 31, 23, 59, 59, 0},
  };
  for (const LocalDateTime& value : cases) {
    // Equality covers the fraction as well, so 9'999'999, the last tick before the next second,
    // must survive unrounded.
    EXPECT_EQ(LocalDateTime::FromTicks(value.Ticks()), value) << value.year << "-" << value.month << "-" << value.day;
  }
}

TEST(LocalDateTimeTest, DayOfYearCountsLeapYears) {
  EXPECT_EQ((LocalDateTime{2024, 1, 1}.DayOfYear()), 1);
  EXPECT_EQ((LocalDateTime{2024, 12, 31}.DayOfYear()), 366);
  EXPECT_EQ((LocalDateTime{2023, 12, 31}.DayOfYear()), 365);
  // 31 + 28 + 1 = 60; the leap day makes the same date 61 in 2024.
  EXPECT_EQ((LocalDateTime{2023, 3, 1}.DayOfYear()), 60);
  EXPECT_EQ((LocalDateTime{2024, 3, 1}.DayOfYear()), 61);
}

TEST(LocalDateTimeTest, IsValidRejectsDaysOutsideTheMonth) {
  EXPECT_TRUE((LocalDateTime{2024, 2, 29}.IsValid()));
  EXPECT_FALSE((LocalDateTime{2023, 2, 29}.IsValid()));
  EXPECT_FALSE((LocalDateTime{2024, 13, 1}.IsValid()));
  EXPECT_FALSE((LocalDateTime{2024, 4, 31}.IsValid()));
  EXPECT_FALSE((LocalDateTime{2024, 4, 30, 24}.IsValid()));
}

TEST(FakeWallClockTest, LocalTimeFollowsOffsetAndMovesBothWays) {
  FakeWallClock clock(0.0, 3600);
  EXPECT_EQ(clock.NowLocal(), (LocalDateTime{1970, 1, 1, 1, 0, 0, 0}));
  clock.SetLocal(2024, 12, 31, 23, 59, 30);
  EXPECT_EQ(clock.NowLocal(), (LocalDateTime{2024, 12, 31, 23, 59, 30, 0}));
  // 23:59:30 plus 31.5 s crosses the year end, and the half second becomes 5'000'000 ticks.
  clock.Advance(31.5);
  EXPECT_EQ(clock.NowLocal(), (LocalDateTime{2025, 1, 1, 0, 0, 1, 5'000'000}));
  clock.Advance(-86'400);
  EXPECT_EQ(clock.NowLocal().day, 31);
}

TEST(WallClockTest, ScopedClockIsWhatTheGameReadsUntilItEnds) {
  FakeWallClock fake;
  fake.SetLocal(2001, 2, 3, 4, 5, 6);
  {
    ScopedWallClock scoped(fake);
    EXPECT_EQ(WallClock::Current().NowLocal(), (LocalDateTime{2001, 2, 3, 4, 5, 6, 0}));
  }
  EXPECT_NE(&WallClock::Current(), &fake);
  // Relies on the host's own clock being set later than 2020.
  EXPECT_GT(WallClock::Current().NowLocal().year, 2020);
}

}  // namespace
}  // namespace engine
