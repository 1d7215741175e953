/*
 * Sends a reminder to the desktop by running the notify-send program, found by searching the PATH
 * folders once per process. Show logs the title first, so the log has a record even when there is
 * no client, and then starts the client with the texts as separate arguments.
 */
#include "platform/sdl/DesktopNotifier.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/Log.h"

extern char** environ;

namespace sdl {
namespace {

std::optional<std::string> FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return std::nullopt;
  std::stringstream folders{std::string(path)};
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (folder.empty()) continue;
    const std::filesystem::path candidate = std::filesystem::path(folder) / program;
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
  }
  return std::nullopt;
}

// The search runs on the first call and its result, found or not, holds for the rest of the
// process, so a client installed later is not noticed.
const std::optional<std::string>& Client() {
  static const std::optional<std::string> client = FindOnPath("notify-send");
  return client;
}

}  // namespace

bool DesktopNotifier::Available() { return Client().has_value(); }

bool DesktopNotifier::Show(const std::string& title, const std::string& message) {
  engine::Log::Info("NOTIFY:SHOW " + title);
  if (!Available()) return false;
  std::string program = *Client();
  std::string appName = "--app-name=Verbosa";
  std::string separator = "--";  // texts starting with '-' are never taken as options
  std::string titleArg = title;
  std::string messageArg = message;
  std::vector<char*> argv{program.data(), appName.data(), separator.data(), titleArg.data(), messageArg.data(),
                          nullptr};
  pid_t child = 0;
  // Passing on environ gives the client the session variables it needs to reach the desktop's
  // message bus.
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  // The client ends at once after handing the message over; reap it so it leaves no zombie.
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace sdl
