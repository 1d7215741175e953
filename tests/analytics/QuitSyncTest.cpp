// The "update" asked for when the game quits reaches the server: the built game runs headless
// against a loopback server and quits on its home screen.

#include <gtest/gtest.h>

#if defined(__unix__) || defined(__APPLE__)

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/FacebookModel.h"
#include "support/TempDir.h"
#include "support/TestHttpServer.h"

namespace Quillet {
namespace {

constexpr std::string_view kQueryStart = "GET /cgi-bin/cgi_quillet?info=";

std::vector<std::string> SentTypes(const testing_http::TestHttpServer& server) {
  std::vector<std::string> types;
  for (const auto& line : server.RequestLines()) {
    if (line.rfind(kQueryStart, 0) != 0) continue;
    const std::string query = line.substr(kQueryStart.size(), line.rfind(' ') - kQueryStart.size());
    if (const auto text = FacebookModel::decrypt(query)) {
      types.push_back(nlohmann::json::parse(*text).value("type", ""));
    }
  }
  return types;
}

int RunGame(const testing_support::TempDir& folder, const std::string& server, const std::string& script) {
  const auto scriptPath = folder.path() / "quit.vs";
  std::ofstream(scriptPath) << script;
  const std::string command = std::string(VERBOSA_BINARY_DIR) + "/verbosa --headless --assets " +
                              std::string(VERBOSA_SOURCE_DIR) + "/assets --data-dir " + (folder.path() / "data").string() +
                              " --server " + server + " --script " + scriptPath.string() + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(QuitSyncTest, TheUpdateAskedForAtQuitIsSent) {
  struct Case {
    const char* name;
    const char* script;
  };
  // The quit is the run's first sync request (nothing else asked for one), so the cadence sends it.
  const Case cases[] = {
      {"the script ends", "advance 9\nexpect-screen Home\n"},
      {"the player backs out of home", "advance 9\nexpect-screen Home\nback\nadvance 1\nback\nadvance 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_http::TestHttpServer server;
    testing_support::TempDir folder("quit-sync");
    ASSERT_EQ(RunGame(folder, server.Url(""), c.script), 0);
    const std::vector<std::string> types = SentTypes(server);
    ASSERT_EQ(types.size(), 2u) << ::testing::PrintToString(server.RequestLines());
    EXPECT_EQ(types[0], "pull");
    EXPECT_EQ(types[1], "update");
  }
}

}  // namespace
}  // namespace Quillet

#endif
