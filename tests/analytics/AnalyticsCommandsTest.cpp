// `verbosa-tool analytics events | catalogue` and `notify list`, run as the built program over a
// data folder the game wrote.

#include <gtest/gtest.h>

#if defined(__unix__) || defined(__APPLE__)

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "analytics/AnalyticsRecorder.h"
#include "analytics/FlurryManager.h"
#include "support/FakePlatform.h"
#include "engine/Services.h"
#include "support/TempDir.h"
#include "engine/WallClock.h"

namespace Quillet {
namespace {

// status stays -1 when the program could not be started or did not exit normally, so it cannot be
// mistaken for one of the exit codes tested here.
struct Result {
  int status = -1;
  std::string out;
};

// Runs the command through the shell with error output merged into out, so error messages can be
// checked as well. Lines longer than the buffer arrive in pieces and are joined again by
// appending.
Result Tool(const std::string& args) {
  const std::string command = std::string(VERBOSA_BINARY_DIR) + "/verbosa-tool " + args + " 2>&1";
  Result result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) result.out += buffer;
  const int status = ::pclose(pipe);
  // pclose returns a wait status, not an exit code, so the code has to be extracted from it.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST(AnalyticsCommandsTest, ListsTheEventsAndTheirCatalogue) {
  testing_support::TempDir dir("analytics-tool");
  engine::FakePlatform platform;
  platform.dataPath = dir.path().string();
  // A fixed clock gives every record the same known time, 1700000000, at the start of its line.
  engine::FakeWallClock clock(1'700'000'000.0);
  engine::ScopedWallClock scopedClock(clock);
  {
    engine::ScopedServices services({nullptr, &platform, nullptr, nullptr});
    // The flag is static and is set back to false below, so it does not carry over into other
    // tests.
    FlurryManager::firebase_inited = true;
    FlurryManager::ReportLevelCompleted(10);
    FlurryManager::FirebaseLogEvent("fullads", "type", "full");
    FlurryManager::FirebaseLogEvent("fullads", "type", "full");
    FlurryManager::firebase_inited = false;
  }
  const std::string folder = "--data-dir '" + dir.path().string() + "'";
  const Result events = Tool("analytics events " + folder);
  ASSERT_EQ(events.status, 0) << events.out;
  // Events keep the order in which they were recorded. Completing level 10 produces two records,
  // one for analytics and one for attribution, and the repeated fullads event is listed twice.
  EXPECT_EQ(events.out,
            "1700000000 analytics levels type=10\n"
            "1700000000 attribution track_event event_token=" + FlurryManager::MilestoneToken(10) + "\n"
            "1700000000 analytics fullads type=full\n"
            "1700000000 analytics fullads type=full\n");
  const Result catalogue = Tool("analytics catalogue " + folder);
  ASSERT_EQ(catalogue.status, 0);
  // The catalogue groups by destination and event name, with a count and the parameter names. It
  // is sorted, so fullads precedes levels although it was recorded later.
  EXPECT_EQ(catalogue.out,
            "analytics fullads 2 type\n"
            "analytics levels 1 type\n"
            "attribution track_event 1 event_token\n");
}

TEST(AnalyticsCommandsTest, BadArgumentsAreAOneLineError) {
  for (const char* args : {"analytics events", "analytics events --data-dir /no/such/folder",
                           "analytics catalogue --data-dir", "notify list extra --data-dir /tmp"}) {
    const Result result = Tool(args);
    EXPECT_EQ(result.status, 2) << args;
    EXPECT_EQ(result.out.rfind("verbosa-tool: ", 0), 0u) << args << ": " << result.out;
    // The first newline must be the last character, which allows exactly one line. Empty output
    // would also satisfy this, since npos equals 0 - 1, so the prefix check above is what rules
    // that out.
    EXPECT_EQ(result.out.find('\n'), result.out.size() - 1) << args;
  }
}

}  // namespace
}  // namespace Quillet

#endif
