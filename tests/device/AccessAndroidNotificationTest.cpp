/*
 * Leaves the game at set local times and reads back the reminders that reach a fake platform. The
 * unfound words, last level and on/off switch come from the in-memory store, the texts from
 * GameData, and the time of day from the first draw of the generator passed to SendNotice.
 * Reminders go through LocalNotificationCenter, which keeps its own schedule in the data folder,
 * so both the platform's list and that schedule are checked. The last case needs no fixture, as it
 * tests the time arithmetic alone.
 */
#include "device/AccessAndroidNotification.h"

#include <gtest/gtest.h>

#include <functional>

#include "content/BackgroundControl.h"
#include "device/LocalNotificationCenter.h"
#include "support/FakePlatform.h"
#include "engine/Log.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Random.h"
#include "engine/Services.h"
#include "support/TempDir.h"
#include "engine/WallClock.h"
#include "state/GameConfig.h"
#include "state/GameData.h"
#include "state/GameSetting.h"

namespace Quillet {
namespace {

constexpr int64_t kHour = 3600;

// A generator whose first draw picks the launch-hour time (<= 0.5) or the 19:00 one.
engine::Random GeneratorChoosing(bool launchHour) {
  // Seeds are tried in turn until the first draw falls on the wanted side. A new generator with
  // that seed is returned, because the probe has already used up the draw SendNotice must see.
  for (std::uint64_t seed = 1;; ++seed) {
    engine::Random probe(seed);
    if ((probe.Value() <= 0.5f) == launchHour) return engine::Random(seed);
  }
}

// Member order matters: the scoped services and clock are declared last, so they are set up after
// the store, platform and clock they point to, and go before them.
class AccessAndroidNotificationTest : public ::testing::Test {
 protected:
  AccessAndroidNotificationTest() : services_({&store, &platform, nullptr, nullptr}), clock_(clock) {
    platform.dataPath = dataDir.path().string();
    GameData::links().levelCount = [this] { return levelCount; };
    GameData::language_notification1 = "Your words miss you";
    GameData::language_notification2 = "Can you find {0}?";
    GameData::language_notification3 = "{0} is still hiding";
    BackgroundControl::is_ar_language = false;
    GameConfig::LaunchHour = 8;
    // With level 12 of 300 played last, and three words unfound, a departure schedules all three
    // reminders unless a case changes something.
    store.SetString(GameData::unmatchLevelWordKey, "STONE,TONES,NOTES");
    store.SetInt(GameData::lastPlayingLevelOrderKey, 12);
  }
  ~AccessAndroidNotificationTest() override {
    // The flag is static and outlives the fixture, so the Arabic case must not leave it set for
    // later tests.
    BackgroundControl::is_ar_language = false;
  }

  // Leaves the game at that local time with that choice of time of day.
  void LeaveAt(int hour, int minute, int second, bool launchHourChoice) {
    clock.SetLocal(2024, 11, 5, hour, minute, second);
    engine::Random random = GeneratorChoosing(launchHourChoice);
    AccessAndroidNotification::Instance().SendNotice(random);
  }
  std::vector<int64_t> DelaysFromNow() const {
    std::vector<int64_t> out;
    for (const auto& n : platform.notifications) {
      // Fire times are absolute. Taking off the fake clock's time, which stands still, gives exact
      // delays.
      out.push_back(n.fireTimeUnix - static_cast<int64_t>(clock.NowUnixSeconds()));
    }
    return out;
  }

  testing_support::TempDir dataDir{"notify"};
  engine::MemorySettingsStore store;
  engine::FakePlatform platform;
  engine::FakeWallClock clock;
  int levelCount = 300;

 private:
  engine::ScopedServices services_;
  engine::ScopedWallClock clock_;
};

TEST_F(AccessAndroidNotificationTest, NextThreeDaysAtTheChosenTime) {
  struct Case {
    const char* name;
    int hour, minute, second;
    bool launchHourChoice;
    int launchHour;
    int64_t firstDelay;
  };
  // The target hour of today is found first, then one day is added. From 20:30 to 19:00 is -1:30,
  // so the first reminder comes after 22:30 hours. At 07:59:30 the target is still 30 seconds
  // ahead, which gives 24 hours and 30 seconds. At 23:59:59 with hour 0 it is 86399 seconds back,
  // which leaves 1 second. The 18:00 case has launch hour 3 to show that the 19:00 choice ignores
  // it.
  const Case cases[] = {
      {"20:30 with the 19:00 choice", 20, 30, 0, false, 8, 22 * kHour + 30 * 60},
      {"08:15 with launch hour 8", 8, 15, 0, true, 8, 23 * kHour + 45 * 60},
      {"07:59:30 with launch hour 8: later today", 7, 59, 30, true, 8, 24 * kHour + 30},
      {"18:00 with the 19:00 choice", 18, 0, 0, false, 3, 25 * kHour},
      {"23:59:59 with launch hour 0", 23, 59, 59, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameConfig::LaunchHour = c.launchHour;
    LeaveAt(c.hour, c.minute, c.second, c.launchHourChoice);
    // Nothing is cleared between cases, so three here also means that the previous departure's
    // reminders were replaced.
    ASSERT_EQ(platform.notifications.size(), 3u);
    const auto delays = DelaysFromNow();
    EXPECT_EQ(delays[0], c.firstDelay);
    EXPECT_EQ(delays[1], c.firstDelay + 24 * kHour);
    EXPECT_EQ(delays[2], c.firstDelay + 48 * kHour);
    for (const auto& n : platform.notifications) EXPECT_EQ(n.title, "Verbosa");
  }
}

TEST_F(AccessAndroidNotificationTest, RemindersNameUnfoundWords) {
  LeaveAt(20, 30, 0, false);
  ASSERT_EQ(platform.notifications.size(), 3u);
  EXPECT_EQ(platform.notifications[0].text, "Your words miss you");
  // Which word is drawn is left open: the text may hold any of the three stored words in place of
  // {0}.
  const auto named = [](const std::string& text, const std::string& pattern) {
    for (const char* word : {"STONE", "TONES", "NOTES"}) {
      std::string expected = pattern;
      expected.replace(expected.find("{0}"), 3, word);
      if (text == expected) return true;
    }
    return false;
  };
  EXPECT_TRUE(named(platform.notifications[1].text, "Can you find {0}?")) << platform.notifications[1].text;
  EXPECT_TRUE(named(platform.notifications[2].text, "{0} is still hiding")) << platform.notifications[2].text;
}

TEST_F(AccessAndroidNotificationTest, ArabicPutsTheWordAfterTheText) {
  BackgroundControl::is_ar_language = true;
  GameData::language_notification2 = "ابحث عن";
  // A single stored word leaves the draw no choice, so the whole text can be compared.
  store.SetString(GameData::unmatchLevelWordKey, "كلمة");
  LeaveAt(20, 30, 0, false);
  ASSERT_EQ(platform.notifications.size(), 3u);
  EXPECT_EQ(platform.notifications[1].text, "ابحث عن كلمة");
  EXPECT_EQ(AccessAndroidNotification::BuildMessage("{0}!", "X", true), "{0}! X") << "no placeholder replacement";
}

TEST_F(AccessAndroidNotificationTest, OnlyTheFirstReminderWhenEveryWordIsFound) {
  // Lists made only of separators hold no words and must act like an empty one. The first reminder
  // names no word, so it is still sent.
  for (const char* list : {"", ",", ",,"}) {
    SCOPED_TRACE(std::string("list \"") + list + "\"");
    store.SetString(GameData::unmatchLevelWordKey, list);
    LeaveAt(20, 30, 0, false);
    ASSERT_EQ(platform.notifications.size(), 1u);
    EXPECT_EQ(platform.notifications[0].text, "Your words miss you");
  }
}

TEST_F(AccessAndroidNotificationTest, NoRemindersNearTheEndOfTheLevels) {
  struct Case {
    int lastPlayed;
    size_t reminders;
  };
  // The limit for 300 levels: after 294 six are left and reminders go out, after 295 five are left
  // and none do.
  const Case cases[] = {{294, 3}, {295, 0}, {300, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastPlayed);
    // Emptied by hand, because a departure near the end cancels nothing and the first case's three
    // reminders would still be counted.
    platform.notifications.clear();
    store.SetInt(GameData::lastPlayingLevelOrderKey, c.lastPlayed);
    engine::LogCapture log;
    LeaveAt(20, 30, 0, false);
    EXPECT_EQ(platform.notifications.size(), c.reminders);
    // The line is logged even when no reminder follows, so it marks the attempt and not a
    // schedule.
    EXPECT_TRUE(log.Contains("NOTIFY:REGISTER"));
  }
  // An earlier schedule is not cancelled by a departure near the end.
  store.SetInt(GameData::lastPlayingLevelOrderKey, 10);
  LeaveAt(20, 30, 0, false);
  store.SetInt(GameData::lastPlayingLevelOrderKey, 299);
  LeaveAt(21, 0, 0, false);
  EXPECT_EQ(platform.notifications.size(), 3u);
}

TEST_F(AccessAndroidNotificationTest, NothingWhenSwitchedOff) {
  // Zero switches reminders off. The other cases never set this key, so an absent one counts as
  // on.
  store.SetInt(GameSetting::NotificationKey, 0);
  engine::LogCapture log;
  LeaveAt(20, 30, 0, false);
  EXPECT_TRUE(platform.notifications.empty());
  EXPECT_FALSE(log.Contains("NOTIFY:REGISTER"));
}

TEST_F(AccessAndroidNotificationTest, EachDepartureReplacesTheScheduleAndReturnClearsIt) {
  LeaveAt(20, 30, 0, false);
  LeaveAt(21, 30, 0, true);
  EXPECT_EQ(platform.notifications.size(), 3u);
  // The center's own list must shrink with the platform's: six entries here would mean that the
  // first departure was only added to.
  EXPECT_EQ(LocalNotificationCenter::Scheduled().size(), 3u);
  engine::LogCapture log;
  AccessAndroidNotification::Instance().CancelNotification();
  EXPECT_TRUE(log.Contains("NOTIFY:CANCELALL"));
  EXPECT_TRUE(platform.notifications.empty());
  EXPECT_TRUE(LocalNotificationCenter::Scheduled().empty());
}

TEST(ReminderArithmeticTest, SplitKeepsTheSignOfTheSeconds) {
  struct Case {
    int seconds;
    int days;
    int64_t delay;
  };
  // The delay is the day count in seconds plus the signed offset: 86400 - 5400 = 81000, or 22:30
  // hours. Likewise 2 days less 1:02:05 is 46:57:55, so hours, minutes and seconds must all carry
  // the sign.
  const Case cases[] = {
      {-5400, 1, 22 * kHour + 30 * 60}, {-5400, 3, 70 * kHour + 30 * 60}, {-900, 1, 23 * kHour + 45 * 60},
      {3725, 1, 25 * kHour + 2 * 60 + 5}, {-3725, 2, 46 * kHour + 57 * 60 + 55}, {0, 2, 48 * kHour},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AccessAndroidNotification::ReminderDelaySeconds(c.seconds, c.days), c.delay) << c.seconds;
  }
  engine::LocalDateTime at2030{2024, 11, 5, 20, 30, 0};
  // A target already past today is negative: 19:00 less 20:30 is -5400 seconds, and 08:00 less
  // 08:15 below is -900.
  EXPECT_EQ(AccessAndroidNotification::SecondsToTarget(at2030, false, 8), -5400);
  engine::LocalDateTime at0815{2024, 11, 5, 8, 15, 0};
  EXPECT_EQ(AccessAndroidNotification::SecondsToTarget(at0815, true, 8), -900);
}

}  // namespace
}  // namespace Quillet
