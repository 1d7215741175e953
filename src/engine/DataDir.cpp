/*
 * Tries the environment variables in order through a lookup passed in by the caller, so the choice
 * can be made over any set of values. DefaultDataDir plugs in the process environment, then
 * creates the chosen folder.
 */
#include "engine/DataDir.h"

#include <cstdlib>
#include <system_error>

#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> NonEmpty(const EnvironmentLookup& lookup, std::string_view name) {
  std::optional<std::string> value = lookup(name);
  if (value && value->empty()) return std::nullopt;
  return value;
}

// Going through u8string makes path read the bytes as UTF-8; given a plain string, Windows would
// use its narrow code page.
fs::path FromUtf8(const std::string& text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

}  // namespace

fs::path DataDirFromEnvironment(const EnvironmentLookup& lookup) {
  if (auto dir = NonEmpty(lookup, "VERBOSA_DATA_DIR")) return FromUtf8(*dir);
  // The XDG base directory rules ignore a relative XDG_DATA_HOME.
  if (auto xdg = NonEmpty(lookup, "XDG_DATA_HOME"); xdg && FromUtf8(*xdg).is_absolute()) {
    return FromUtf8(*xdg) / "verbosa";
  }
  if (auto home = NonEmpty(lookup, "HOME")) return FromUtf8(*home) / ".local" / "share" / "verbosa";
  if (auto appData = NonEmpty(lookup, "APPDATA")) return FromUtf8(*appData) / "verbosa";
  return fs::path("verbosa-data");
}

fs::path DefaultDataDir() {
  const fs::path dir = DataDirFromEnvironment([](std::string_view name) -> std::optional<std::string> {
    // A string_view need not end in a null character, so getenv gets a std::string copy.
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  });
  // With an error_code, failure is reported without an exception; an existing folder is no error.
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    const std::u8string text = dir.u8string();
    Log::Error("[Store] cannot create data folder " + std::string(text.begin(), text.end()) + ": " + ec.message());
  }
  return dir;
}

}  // namespace engine
