// A headless run against a game server: the configuration downloaded at start-up applies on a
// busy machine as on an idle one, because the frames wait for the answer instead of racing it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"
#include "support/TestHttpServer.h"

namespace {

using testing_http::Answer;

// Busy threads on every core while it lives: a loaded machine.
class Load {
 public:
  Load() {
    const unsigned count = std::max(2u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < count; ++i) {
      threads_.emplace_back([this] {
        volatile unsigned long spin = 0;
        while (!stop_.load(std::memory_order_relaxed)) spin = spin + 1;
      });
    }
  }
  ~Load() {
    stop_ = true;
    for (auto& thread : threads_) thread.join();
  }
  Load(const Load&) = delete;
  Load& operator=(const Load&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

// Runs the game headless; returns its exit status and output.
int RunGame(const std::string& arguments, std::string& output) {
  const std::string command = std::string(VERBOSA_BINARY_DIR) + "/verbosa --headless " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = ::pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HeadlessServerRun, DownloadedConfigurationAppliesOnABusyMachine) {
  testing_http::TestHttpServer server;
  // Slower than the 3 s of frames take a headless run, far quicker than 3 s of real time.
  server.SetRoute("/quillet.json",
                  testing_http::Delayed(Answer(200, "OK", R"({"hint_coins": 77, "sync_every_x": 3})"), 200));
  server.SetDefaultRoute(Answer(200, "OK", "ok"));  // the sync's pull
  testing_support::TempDir work{"server-run"};
  const std::string script = (work.path() / "config.vs").string();
  std::ofstream(script) << "advance 8\nexpect-log \"hint_coins\": 77\nquit\n";

  Load load;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    const std::string data = (work.path() / ("data" + std::to_string(run))).string();
    std::string output;
    const int status = RunGame("--script '" + script + "' --data-dir '" + data + "' --assets '" VERBOSA_SOURCE_DIR
                               "/assets' --server '" + server.Url("") + "'",
                               output);
    EXPECT_EQ(status, 0) << output;
    std::ifstream cached(data + "/config_online.json");
    EXPECT_TRUE(cached.good()) << "the downloaded document is cached";
  }
}

}  // namespace
