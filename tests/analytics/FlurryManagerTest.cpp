/*
 * Follows an analytics event from FlurryManager through AnalyticsRecorder into a file of JSON
 * lines, with AnalyticsCapture holding the same records in memory for the checks. The fixture puts
 * a fake platform and clock in place and gives each test its own data folder. Readiness is a
 * static flag that turns true when the main thread queue runs the answer requested by
 * CheckDependencies, so a test that expects analytics events calls Ready() first. Attribution
 * events do not wait for that flag. The recorder tests cover the line format, recovery from
 * damaged lines and running with no platform.
 */
#include "analytics/FlurryManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "analytics/AnalyticsRecorder.h"
#include "support/FakePlatform.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Services.h"
#include "support/TempDir.h"
#include "engine/WallClock.h"

namespace Quillet {
namespace {

class FlurryManagerTest : public ::testing::Test {
 protected:
  // The readiness flag is static and outlives each fixture, so it is cleared here and again in the
  // destructor; otherwise the result of one test would leak into the next. The data path names a
  // subfolder that is not created here, which lets one test put a plain file in its place.
  FlurryManagerTest() : services_({nullptr, &platform, nullptr, nullptr}), clock_(wallClock) {
    platform.dataPath = (dataDir.path() / "data").string();
    FlurryManager::firebase_inited = false;
  }
  ~FlurryManagerTest() override { FlurryManager::firebase_inited = false; }

  // Runs the whole readiness handshake: the request, then one frame in which the queue delivers
  // the answer. It does not promise success, since the flag stays false when the check fails.
  void Ready() {
    FlurryManager::CheckDependencies(&queue);
    queue.BeginFrame();
    queue.RunReady();
  }

  // Members are destroyed in reverse order, so the scoped overrides at the end of the class go
  // away before the platform and clock they point to. Keep them declared last.
  testing_support::TempDir dataDir{"analytics"};
  engine::FakePlatform platform;
  engine::FakeWallClock wallClock{1'700'000'000.0};
  engine::MainThreadQueue queue;
  AnalyticsCapture analytics;

 private:
  engine::ScopedServices services_;
  engine::ScopedWallClock clock_;
};

TEST_F(FlurryManagerTest, EventsBeforeTheReadinessAnswerAreDropped) {
  engine::LogCapture log;
  FlurryManager::FirebaseLogEvent("levels", "type", "4");
  EXPECT_TRUE(log.Contains("[Firebase]logevent but not inited"));
  FlurryManager::CheckDependencies(&queue);
  FlurryManager::FirebaseLogEvent("levels", "type", "5");
  // CheckDependencies has only queued its answer by now, so an event logged right after the call
  // is dropped just like one logged before it.
  EXPECT_FALSE(FlurryManager::firebase_inited) << "the answer comes on the main thread's next frame";
  EXPECT_TRUE(analytics.Records().empty()) << "nothing is queued for later";

  queue.BeginFrame();
  queue.RunReady();
  EXPECT_TRUE(FlurryManager::firebase_inited);
  EXPECT_TRUE(log.Contains("[Firebase]check init true"));
  FlurryManager::FirebaseLogEvent("levels", "type", "6");
  const auto events = analytics.Events(AnalyticsRecorder::kAnalytics, "levels");
  // Exactly one record, of type 6, proves that 4 and 5 were thrown away and not replayed once the
  // flag turned true.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Text("type"), "6");
  EXPECT_TRUE(log.Contains("[Firebase] <levels> { type:6 }"));
}

TEST_F(FlurryManagerTest, FailedCheckKeepsAnalyticsOff) {
  // The data folder is taken by a file: nothing can be written there.
  std::ofstream(platform.dataPath) << "not a folder";
  engine::LogCapture log;
  Ready();
  EXPECT_FALSE(FlurryManager::firebase_inited);
  EXPECT_TRUE(log.Contains("[Firebase]check init false"));
  EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: UnavailablePermission"));
  FlurryManager::FirebaseLogEvent("rate", "type", "5");
  EXPECT_TRUE(analytics.Records().empty());
}

TEST_F(FlurryManagerTest, EventsLandInTheDataFolderAsJsonLines) {
  Ready();
  FlurryManager::FirebaseLogEvent("fullads", "type", "full");
  FlurryManager::LogAdImpression("MaxMedia", "SomeNetwork", "video", "video", "USD", 0.012);
  // Reads the file itself and not the in-memory capture, so this fails if records are captured but
  // never written.
  const auto records = AnalyticsRecorder::ReadFile(AnalyticsRecorder::FilePath());
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].service, "analytics");
  EXPECT_EQ(records[0].event, "fullads");
  EXPECT_EQ(records[0].Text("type"), "full");
  EXPECT_DOUBLE_EQ(records[0].time, 1'700'000'000.0);
  // Must be an ASSERT, because the loop below indexes six parameters.
  ASSERT_EQ(records[1].params.size(), 6u);
  const char* order[] = {"ad_platform", "ad_source", "ad_unit_name", "ad_format", "currency", "value"};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(records[1].params[i].name, order[i]) << "parameters keep their order";
  // A missing or non-numeric value becomes 0, which differs from 0.012 and so still fails.
  EXPECT_DOUBLE_EQ(records[1].Number("value").value_or(0), 0.012);
  EXPECT_EQ(AnalyticsRecorder::FilePath().filename(), "analytics_events.jsonl");
}

TEST_F(FlurryManagerTest, LevelMilestonesGoToAttributionWhateverTheReadiness) {
  struct Case {
    int level;
    bool milestone;
  };
  // Levels 9 and 11 sit on either side of milestone 10, and 4001 follows milestone 4000, so a rule
  // that is off by one level shows up.
  const Case cases[] = {{9, false}, {10, true}, {11, false}, {50, true}, {4000, true}, {4001, false}};
  // The unready pass has to come first, because Ready() leaves the flag set for the rest of the
  // test.
  for (const bool ready : {false, true}) {
    SCOPED_TRACE(ready ? "after the readiness answer" : "before the readiness answer");
    if (ready) Ready();
    for (const Case& c : cases) {
      // Each level starts from an empty capture, so the counts below belong to that level alone.
      analytics.Clear();
      FlurryManager::ReportLevelCompleted(c.level);
      const auto tracked = analytics.Events(AnalyticsRecorder::kAttribution, "track_event");
      ASSERT_EQ(tracked.size(), c.milestone ? 1u : 0u) << "level " << c.level;
      if (c.milestone) {
        EXPECT_EQ(tracked[0].Text("event_token"), FlurryManager::MilestoneToken(c.level));
      }
      // Every completed level sends a "levels" event, milestone or not, but only once ready. Level
      // 9 when ready gives one analytics event and no attribution event.
      EXPECT_EQ(analytics.Events(AnalyticsRecorder::kAnalytics, "levels").size(), ready ? 1u : 0u);
    }
  }
  for (const std::string& token : FlurryManager::milestoneTokens) EXPECT_EQ(token.size(), 6u);
}

// Nothing remembers which levels were already reported: two calls with level 10 give two "levels"
// events and two milestone events.
TEST_F(FlurryManagerTest, ReplayingAtUnlockedLevelTenReportsTenAgain) {
  Ready();
  FlurryManager::ReportLevelCompleted(10);
  FlurryManager::ReportLevelCompleted(10);
  const auto levels = analytics.Events(AnalyticsRecorder::kAnalytics, "levels");
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[1].Text("type"), "10");
  EXPECT_EQ(analytics.Events(AnalyticsRecorder::kAttribution, "track_event").size(), 2u);
}

TEST(AnalyticsRecorderTest, LinesReadBackAndBadLinesAreSkipped) {
  AnalyticsRecord record{"attribution", "ad_revenue", {{"source", "admob_sdk"}, {"revenue", 0.5}, {"currency", "USD"}}, 12.5};
  const std::string line = AnalyticsRecorder::ToJsonLine(record);
  // The exact text pins the key order and the value types: text parameters are quoted, while 0.5
  // is written as a bare number.
  EXPECT_EQ(line, R"({"time":12.5,"service":"attribution","event":"ad_revenue","params":{"source":"admob_sdk","revenue":0.5,"currency":"USD"}})");
  const auto back = AnalyticsRecorder::ParseJsonLine(line);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->params, record.params);
  // Valid JSON without the other fields is refused just like the broken JSON below.
  EXPECT_FALSE(AnalyticsRecorder::ParseJsonLine("{\"time\":1}").has_value());
  EXPECT_FALSE(AnalyticsRecorder::ParseJsonLine("[1,2").has_value());
  // A word with broken UTF-8 still gives one valid line.
  const std::string broken = AnalyticsRecorder::ToJsonLine({"analytics", "levels", {{"type", std::string("\xff")}}, 0});
  EXPECT_TRUE(AnalyticsRecorder::ParseJsonLine(broken).has_value());
}

// A process killed mid-write leaves a cut-off last line. The record written after it must not be
// lost: the writer starts it on a fresh line, and the reader picks up a record glued to a cut-off
// one (a file written before that).
TEST_F(FlurryManagerTest, CutOffLineCostsOnlyItself) {
  // An output stream does not create missing folders, so the parent has to exist before the
  // damaged file is written by hand.
  const std::filesystem::path path = AnalyticsRecorder::FilePath();
  std::filesystem::create_directories(path.parent_path());
  const std::string first = AnalyticsRecorder::ToJsonLine({"analytics", "levels", {{"type", "1"}}, 1.0});
  const std::string glued = AnalyticsRecorder::ToJsonLine({"analytics", "levels", {{"type", "2"}}, 2.0});
  // Thirty characters end inside the service value, so the fragment can never parse by itself.
  const std::string cut = first.substr(0, 30);
  // Lays out four lines: a whole record, a fragment with record 2 glued on, a fragment followed by
  // another unfinished start, and a fragment with no newline. Only types 1 and 2 can be recovered
  // from it.
  std::ofstream(path, std::ios::binary) << first << '\n' << cut << glued << '\n' << cut << "{\"time\":" << '\n' << cut;

  AnalyticsRecorder::LogEvent("levels", {{"type", "3"}});
  std::vector<std::string> types;
  for (const auto& record : AnalyticsRecorder::ReadFile(path)) types.push_back(record.Text("type"));
  EXPECT_EQ(types, (std::vector<std::string>{"1", "2", "3"}));

  // The reader would also recover record 3 if it were glued to the last fragment, so the list
  // above cannot show that the writer began a new line. Parsing the last raw line does.
  std::ifstream in(path, std::ios::binary);
  std::string line, last;
  while (std::getline(in, line)) last = line;
  EXPECT_TRUE(AnalyticsRecorder::ParseJsonLine(last).has_value()) << "the new record has a line of its own: " << last;
}

TEST(AnalyticsRecorderTest, WithoutAPlatformEventsAreOnlyCaptured) {
  engine::ScopedServices none({});
  AnalyticsCapture analytics;
  EXPECT_TRUE(AnalyticsRecorder::FilePath().empty());
  EXPECT_EQ(AnalyticsRecorder::CheckDependencies(), "UnavailableOther");
  AnalyticsRecorder::TrackEvent("abcdef");
  EXPECT_EQ(analytics.Records().size(), 1u);
}

}  // namespace
}  // namespace Quillet
