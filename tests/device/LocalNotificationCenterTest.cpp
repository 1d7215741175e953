/*
 * Checks the schedule of reminders that is kept as a JSON file in the data folder and mirrored
 * into the platform. Sending writes to both, a later run reads the file and hands what is still to
 * come to its new platform, and reminders already due are taken out to be shown. A restart is
 * played by a second fake platform that shares only the data folder. The other cases feed damaged
 * files, run without a platform, and read the same file through the command-line tool.
 */
#include "device/LocalNotificationCenter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "support/FakePlatform.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "support/TempDir.h"
#include "engine/WallClock.h"

namespace Quillet {
namespace {

// Services are left to each case, because some need two platforms in turn or none at all. Only the
// clock is installed here.
class LocalNotificationCenterTest : public ::testing::Test {
 protected:
  LocalNotificationCenterTest() : clock_(clock) { platform.dataPath = dataDir.path().string(); }

  testing_support::TempDir dataDir{"notify-center"};
  engine::FakePlatform platform;
  engine::FakeWallClock clock{1'700'000'000.0};

 private:
  engine::ScopedWallClock clock_;
};

TEST_F(LocalNotificationCenterTest, ScheduleSurvivesARestart) {
  const engine::Color blue{0.0f, 0.6f, 1.0f, 1.0f};
  {
    engine::ScopedServices services({nullptr, &platform, nullptr, nullptr});
    // The return value is the reminder's id, counted from 1.
    EXPECT_EQ(LocalNotificationCenter::SendNotification(3600, "Verbosa", "one", blue), 1);
    EXPECT_EQ(LocalNotificationCenter::SendNotification(7200, "Verbosa", "two", blue), 2);
    ASSERT_EQ(platform.notifications.size(), 2u);
    // The delay is turned into an absolute time when sent: 1,700,000,000 + 7200. This is what lets
    // the schedule keep its meaning across a restart.
    EXPECT_EQ(platform.notifications[1].fireTimeUnix, 1'700'007'200);
  }
  // A new run: the platform remembers nothing, the data folder does.
  engine::FakePlatform restarted;
  restarted.dataPath = platform.dataPath;
  engine::ScopedServices services({nullptr, &restarted, nullptr, nullptr});
  const auto kept = LocalNotificationCenter::Scheduled();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].message, "one");
  EXPECT_EQ(kept[0].smallIconColor, blue);
  EXPECT_EQ(kept[0].smallIcon, "heart");
  EXPECT_EQ(kept[1].delaySeconds, 7200);

  // 5000 seconds lie past the first delay of 3600 and short of the second, 7200. Only the second
  // may reach the platform again.
  clock.Advance(5000);  // the first is due by now
  LocalNotificationCenter::RestoreIntoPlatform();
  ASSERT_EQ(restarted.notifications.size(), 1u);
  EXPECT_EQ(restarted.notifications[0].text, "two");

  // Taking due reminders also removes them from the file, so the second call below finds nothing
  // and none is shown twice.
  const auto due = LocalNotificationCenter::TakeDue(clock.NowUnixSeconds());
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].message, "one");
  EXPECT_EQ(LocalNotificationCenter::Scheduled().size(), 1u);
  EXPECT_TRUE(LocalNotificationCenter::TakeDue(clock.NowUnixSeconds()).empty());

  LocalNotificationCenter::CancelAllNotifications();
  EXPECT_TRUE(restarted.notifications.empty());
  EXPECT_TRUE(LocalNotificationCenter::Scheduled().empty());
  // With the schedule empty, numbering starts over and does not go on from 3.
  EXPECT_EQ(LocalNotificationCenter::SendNotification(60, "Verbosa", "again", blue), 1) << "ids start again";
}

// The game leaves and stays closed past the first reminder; when it is back, its return
// cancels the reminders still to come, and the one that came due meanwhile is still there to be
// shown (the desktop showed nothing while the game was closed).
TEST_F(LocalNotificationCenterTest, ReminderDueWhileTheGameWasClosedOutlivesTheReturn) {
  {
    engine::ScopedServices services({nullptr, &platform, nullptr, nullptr});
    LocalNotificationCenter::SendNotification(81000, "Verbosa", "tomorrow", {});
    LocalNotificationCenter::SendNotification(167400, "Verbosa", "Can you find STONE?", {});
  }
  // 90000 seconds is past the reminder at 81000 and before the one at 167400.
  clock.Advance(90000);  // the next launch, a day later
  engine::FakePlatform launched;
  launched.dataPath = platform.dataPath;
  engine::ScopedServices services({nullptr, &launched, nullptr, nullptr});
  LocalNotificationCenter::RestoreIntoPlatform();
  // Cancelling drops only what is still to come. If it emptied the file, the reminder due at 81000
  // would be lost before TakeDue could return it.
  LocalNotificationCenter::CancelAllNotifications();  // the home screen shows: the return
  EXPECT_TRUE(launched.notifications.empty());
  const auto due = LocalNotificationCenter::TakeDue(clock.NowUnixSeconds());
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].message, "tomorrow");
  EXPECT_TRUE(LocalNotificationCenter::Scheduled().empty()) << "the one to come was cancelled, the due one shown";
}

TEST_F(LocalNotificationCenterTest, DamagedFileStartsAFreshSchedule) {
  engine::ScopedServices services({nullptr, &platform, nullptr, nullptr});
  // The text breaks off inside the object, so nothing can be read from it. The next send must
  // replace it with a valid file that starts at id 1.
  std::ofstream(LocalNotificationCenter::FilePath()) << "{not json";
  engine::LogCapture log;
  EXPECT_TRUE(LocalNotificationCenter::Scheduled().empty());
  EXPECT_TRUE(log.Contains("NOTIFY:the schedule file is damaged"));
  EXPECT_EQ(LocalNotificationCenter::SendNotification(60, "Verbosa", "x", {}), 1);
  EXPECT_EQ(LocalNotificationCenter::Scheduled().size(), 1u);

  // Of four entries only the first has both a whole-number id and a fire time. The others have a
  // text for an id, are a bare number, or lack the id. The kept one has no title, so that field
  // may be absent.
  const auto partial = LocalNotificationCenter::FromJson(
      R"({"notifications":[{"id":3,"fire_time":10,"message":"ok"},{"id":"x"},7,{"fire_time":1}]})");
  ASSERT_TRUE(partial.has_value());
  ASSERT_EQ(partial->size(), 1u) << "entries that are not reminders are skipped";
  EXPECT_EQ((*partial)[0].message, "ok");
}

// A valid schedule with one field of the wrong kind loses that entry only, with a log line; the
// reminder beside it is kept and nothing is thrown at the player.
TEST_F(LocalNotificationCenterTest, EntryWithAFieldOfTheWrongKindIsDroppedAlone) {
  // Placed before each bad entry, so a reader that gave up on the whole list would lose it and
  // fail the case.
  const std::string good = R"({"id":1,"fire_time":10,"title":"Verbosa","message":"ok"})";
  // A field of the wrong kind drops its entry even where the field may be left out. The two large
  // numbers are whole but do not fit: 4294967296 is 2 to the 32nd, and 18446744073709551615 is the
  // largest unsigned 64-bit value, beyond a signed one.
  const struct {
    const char* entry;
    const char* logged;
  } cases[] = {
      {R"({"id":2,"fire_time":10,"title":5})", "title is not a text"},
      {R"({"id":2,"fire_time":10,"message":null})", "message is not a text"},
      {R"({"id":2,"fire_time":10,"small_icon":["heart"]})", "small_icon is not a text"},
      {R"({"id":2,"fire_time":10,"large_icon":{}})", "large_icon is not a text"},
      {R"({"id":2,"fire_time":10,"delay_seconds":"60"})", "delay_seconds is not a whole number"},
      {R"({"id":2,"fire_time":10,"delay_seconds":1.5})", "delay_seconds is not a whole number"},
      {R"({"id":2,"fire_time":10,"small_icon_color":[0,0.6,"1",1]})", "small_icon_color is not four numbers"},
      {R"({"id":2,"fire_time":10,"small_icon_color":"blue"})", "small_icon_color is not four numbers"},
      {R"({"id":4294967296,"fire_time":10})", "id is not a whole number"},
      {R"({"id":2,"fire_time":18446744073709551615})", "fire_time is not a whole number"},
      {R"({"id":2})", "fire_time is missing"},
      {R"("reminder")", "not an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    engine::LogCapture log;
    const auto read = LocalNotificationCenter::FromJson(R"({"notifications":[)" + good + "," + c.entry + "]}");
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ((*read)[0].message, "ok");
    // Entries are numbered from zero in the log, so the bad one, second in the list, is reminder
    // 1.
    EXPECT_TRUE(log.Contains("NOTIFY:reminder 1 of the schedule is dropped: " + std::string(c.logged)));
  }

  // The same through the file the game and the tool read.
  engine::ScopedServices services({nullptr, &platform, nullptr, nullptr});
  std::ofstream(LocalNotificationCenter::FilePath()) << R"({"notifications":[)" << good << R"(,{"id":2,"fire_time":5,"title":5}]})";
  // Both fire times, 10 and 5, lie before 100, so the bad entry is missing because it was dropped
  // and not because it was not yet due.
  const auto due = LocalNotificationCenter::TakeDue(100);
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].title, "Verbosa");
  const auto color = LocalNotificationCenter::FromJson(
      R"({"notifications":[{"id":1,"fire_time":1,"small_icon_color":[-1,0.5,7,1]}]})");
  ASSERT_TRUE(color && color->size() == 1u);
  // From -1, 0.5, 7 and 1 come 0, 0.5, 1 and 1: a number out of range is corrected, while a value
  // that is no number drops the entry.
  EXPECT_EQ((*color)[0].smallIconColor, (engine::Color{0.0f, 0.5f, 1.0f, 1.0f})) << "channels are clamped to 0..1";
}

TEST_F(LocalNotificationCenterTest, WithoutAPlatformNothingIsScheduled) {
  engine::ScopedServices none({});
  engine::LogCapture log;
  // Zero is no reminder's id, as real ones start at 1, so callers can tell that nothing was
  // scheduled.
  EXPECT_EQ(LocalNotificationCenter::SendNotification(60, "Verbosa", "x", {}), 0);
  EXPECT_TRUE(log.Contains("NOTIFY:no platform to schedule on"));
  LocalNotificationCenter::CancelAllNotifications();
  EXPECT_TRUE(LocalNotificationCenter::Scheduled().empty());
}

#if defined(__unix__) || defined(__APPLE__)
// Runs the built tool as a separate process, which shares nothing with the test but the data
// folder. The fake clock does not reach it either.
TEST_F(LocalNotificationCenterTest, ToolListsTheKeptReminders) {
  {
    engine::ScopedServices services({nullptr, &platform, nullptr, nullptr});
    LocalNotificationCenter::SendNotification(81000, "Verbosa", "Can you find STONE?", {0.0f, 0.6f, 1.0f, 1.0f});
  }
  // Error output is joined to normal output, so the exact comparison below also fails on any stray
  // message.
  const std::string command =
      std::string(VERBOSA_BINARY_DIR) + "/verbosa-tool notify list --data-dir '" + dataDir.path().string() + "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  EXPECT_EQ(::pclose(pipe), 0);
  // Each line holds id, fire time, title and message: 1,700,000,000 + 81000 gives the time shown.
  EXPECT_EQ(out, "1 1700081000 Verbosa | Can you find STONE?\n");

  std::ofstream(dataDir.path() / LocalNotificationCenter::kFileName)
      << R"({"notifications":[{"id":1,"fire_time":9,"title":5},{"id":2,"fire_time":8,"message":"kept"}]})";
  pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  out.clear();
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  EXPECT_EQ(::pclose(pipe), 0) << out;
  // The kept entry has no title, hence the two spaces before the bar. The text is searched for and
  // not compared whole, which leaves room for a message about the dropped entry. That entry must
  // not make the tool fail.
  EXPECT_NE(out.find("2 8  | kept\n"), std::string::npos) << out;
}
#endif

}  // namespace
}  // namespace Quillet
