// Peak memory of a five-minute headless session: the game program itself (`verbosa --headless`)
// plays bench/session_5min.vs (a fresh install, the loading screen, the day's gift, then level
// after level for over 300 s of game time, with a few screenshots so the renderer's pictures and
// fonts count too) on a data folder of its own. The child's peak resident set comes from
// wait4's resource usage, the same number /usr/bin/time -v reports as its maximum resident set.
// Target: under 150 MB.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct SessionResult {
  int status = -1;
  long peakKilobytes = 0;
};

SessionResult RunSession(const std::filesystem::path& work) {
  const std::string program = VERBOSA_PROGRAM;
  const std::string script = VERBOSA_SOURCE_DIR "/bench/session_5min.vs";
  const std::string assets = VERBOSA_SOURCE_DIR "/assets";
  const std::string data = (work / "data").string();
  std::vector<std::string> args = {program, "--headless", "--script", script, "--data-dir", data, "--assets", assets};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // The session's screenshots land in the work folder.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, work.c_str());
  pid_t child = 0;
  SessionResult result;
  if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) == child) {
      result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      result.peakKilobytes = usage.ru_maxrss;  // kilobytes on Linux
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return result;
}

void BM_FiveMinuteSessionPeakMemory(benchmark::State& state) {
  const std::filesystem::path work = std::filesystem::temp_directory_path() /
                                     ("verbosa-session-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  SessionResult result;
  for (auto _ : state) {
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    result = RunSession(work);
  }
  std::filesystem::remove_all(work);
  if (result.status != 0) state.SkipWithError(("the session ended with status " + std::to_string(result.status)).c_str());
  state.counters["peak_MB"] = static_cast<double>(result.peakKilobytes) / 1024.0;
}
BENCHMARK(BM_FiveMinuteSessionPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
