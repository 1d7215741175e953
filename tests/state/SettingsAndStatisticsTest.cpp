/*
 * Checks, against an in-memory store and a settable clock, that the on/off settings, the
 * first-launch time and the new-day flag are stored and read back as expected. Most tests add a
 * component to a new node, where it wakes at once, then compare its answers with the keys it left
 * in the store. Restarting the world drops the components but keeps the store and the clock, which
 * is how a later launch is imitated.
 */
#include <gtest/gtest.h>

#include "StateTestSupport.h"
#include "state/GUIDateTime.h"
#include "state/GUIStatisticalData.h"
#include "state/GameSetting.h"

namespace Quillet {
namespace {

class SettingsAndStatisticsTest : public ::testing::Test {
 protected:
  // One launch: the components wake in a fresh scene.
  bool LaunchIsNewDay() {
    // The restart destroys whatever Add returned earlier, so those references must not be used
    // after this call. The flag is returned by value and stays valid.
    world.Restart();
    return world.NewNode("GUIDateTime").AddComponent<GUIDateTime>().isNewDay;
  }
  template <typename T>
  T& Add() {
    return world.NewNode("manager").AddComponent<T>();
  }

  testing::StateWorld world;
};

TEST_F(SettingsAndStatisticsTest, FreshInstallHasEverythingOnANewDayAndZeroDays) {
  GameSetting& setting = Add<GameSetting>();
  EXPECT_EQ(GameSetting::Instance(), &setting);
  EXPECT_TRUE(setting.SoundOn());
  EXPECT_TRUE(setting.MusicOn());
  EXPECT_TRUE(setting.NotificaitonOn());

  GUIStatisticalData& statistics = Add<GUIStatisticalData>();
  EXPECT_EQ(statistics.InstalledDays(), 0);
  // This is the StateWorld start time, month first and with no zero before the day.
  EXPECT_EQ(world.store.GetString(GUIStatisticalData::FirstLaunchKey), "11/5/2024 10:00:00 AM");

  EXPECT_TRUE(LaunchIsNewDay());
  EXPECT_EQ(world.store.GetString(GUIDateTime::AnotherDayKey), "2024115");
}

TEST_F(SettingsAndStatisticsTest, EachWriteStoresThenRaisesTheSettingName) {
  GameSetting& setting = Add<GameSetting>();
  std::vector<std::pair<std::string, bool>> seen;
  setting.SettingChange.Subscribe([&](std::string_view name, bool value) {
    // The stored value is already the new one when the event arrives.
    EXPECT_EQ(world.store.GetInt(name == "Sound"   ? GameSetting::SoundKey
                                 : name == "Music" ? GameSetting::MusicKey
                                                   : GameSetting::NotificationKey,
                                 -1),
              value ? 1 : 0);
    // The name arrives as a string_view, so it is copied into a std::string to outlive the event.
    seen.emplace_back(name, value);
  });
  setting.SetMusicOn(false);
  setting.SetSoundOn(false);
  setting.SetNotificaitonOn(false);
  setting.SetMusicOn(true);
  const std::vector<std::pair<std::string, bool>> expected{
      {"Music", false}, {"Sound", false}, {"Notification", false}, {"Music", true}};
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(setting.MusicOn());
  EXPECT_FALSE(setting.SoundOn());
  EXPECT_FALSE(setting.NotificaitonOn());
}

TEST_F(SettingsAndStatisticsTest, FirstLaunchIsWrittenOnceAndDaysCountWholeDays) {
  Add<GUIStatisticalData>();
  // 36 hours is one and a half days, so the count below is 1.
  world.clock.Advance(36 * 3600.0);
  world.Restart();
  GUIStatisticalData& second = Add<GUIStatisticalData>();  // a later launch keeps the first launch time
  EXPECT_EQ(second.FirstLaunchTime(), (engine::LocalDateTime{2024, 11, 5, 10, 0, 0}));
  EXPECT_EQ(second.InstalledDays(), 1);
  // Now 47:59:59 after the first launch: two calendar dates on, yet only one full day. The next
  // second completes 48 hours and the count becomes 2.
  world.clock.Advance(12 * 3600.0 - 1.0);
  EXPECT_EQ(second.InstalledDays(), 1);
  world.clock.Advance(1.0);
  EXPECT_EQ(second.InstalledDays(), 2);
}

TEST_F(SettingsAndStatisticsTest, AbsentFirstLaunchReadsNow) {
  GUIStatisticalData statistics;  // never woken: nothing stored
  EXPECT_EQ(statistics.FirstLaunchTime(), world.clock.NowLocal());
  EXPECT_EQ(statistics.InstalledDays(), 0);
}

TEST_F(SettingsAndStatisticsTest, NewDayOncePerCalendarDay) {
  struct Step {
    engine::LocalDateTime at;
    bool newDay;
  };
  const Step steps[] = {
      {{2024, 11, 5, 9, 0, 0}, true},     // first launch
      {{2024, 11, 5, 21, 0, 0}, false},   // same day
      {{2024, 11, 5, 23, 59, 0}, false},  // still the same day
      {{2024, 11, 6, 0, 1, 0}, true},     // just past midnight
      {{2024, 11, 7, 23, 59, 0}, true},   // 23:59 on the next day
      {{2024, 11, 8, 0, 1, 0}, true},     // and 00:01 after it: both new
      {{2024, 11, 2, 12, 0, 0}, true},    // clock set back: a different day counts
      {{2024, 11, 2, 13, 0, 0}, false},
  };
  // The steps share one store, so each result depends on the day left by the step before it, and
  // reordering them changes the expected values.
  for (const Step& step : steps) {
    world.clock.SetLocal(step.at);
    EXPECT_EQ(LaunchIsNewDay(), step.newDay) << step.at.day << " " << step.at.hour << ":" << step.at.minute;
  }
}

TEST_F(SettingsAndStatisticsTest, NewDayHoldsForTheWholeLaunch) {
  world.clock.SetLocal(2024, 11, 5, 23, 59, 0);
  GUIDateTime& dateTime = Add<GUIDateTime>();
  // Two minutes carry the clock from 23:59 to 00:01 on 6 November; the frames that follow give the
  // component updates in which the flag must stay put.
  world.clock.Advance(120);
  world.RunFor(1.0);
  EXPECT_TRUE(dateTime.isNewDay);
  EXPECT_EQ(GUIDateTime::Instance(), &dateTime);
  // The next launch, on the new day, still gets its own new day.
  EXPECT_TRUE(LaunchIsNewDay());
}

TEST(GUIDateTimeText, DayTextHasNoLeadingZerosOrSeparators) {
  EXPECT_EQ(GUIDateTime::DayText({2024, 11, 5}), "2024115");
  EXPECT_EQ(GUIDateTime::DayText({2024, 12, 15}), "20241215");
  EXPECT_EQ(GUIDateTime::DayText({2025, 1, 1}), "202511");
}

}  // namespace
}  // namespace Quillet
