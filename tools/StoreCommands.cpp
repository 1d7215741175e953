// verbosa-tool store dump | set | delete: read and edit the player's settings store.
//
// The commands open the same SQLite file as the game and may run while the game has it open:
// every statement waits for the other side's lock (busy timeout) and commits on its own. A
// damaged store is reported and left exactly as it is (the game keeps such a file aside itself).

#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "ToolCommand.h"
#include "engine/Log.h"
#include "engine/MemorySettingsStore.h"
#include "platform/desktop/SqliteSettingsStore.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 5000;

// dump prints one key a line, so the characters that would break a line or a column are
// escaped (engine::EscapeSettingText: backslash as \\, tab as \t, CR as \r, LF as \n).
std::string Escape(std::string_view text) { return engine::EscapeSettingText(text); }

std::string WithBusyHint(const std::string& error) {
  if (error.find("locked") == std::string::npos && error.find("busy") == std::string::npos) return error;
  return error + " (another program, probably the game, holds the store; try again)";
}

std::string PathText(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// Parses the command's options and opens DATA_DIR's store. Returns 0 when open, else the exit
// status to return (after printing the error).
int OpenStore(const tool::Args& args, const std::string& usage, size_t positionalCount, bool createFile,
              tool::Options& options, desktop::SqliteSettingsStore& store) {
  std::string error;
  if (!tool::ParseOptions(args, {"data-dir"}, {}, options, error)) return tool::Fail(error + "; usage: " + usage);
  if (!options.Has("data-dir")) return tool::Fail("--data-dir DIR is required; usage: " + usage);
  if (options.positional.size() != positionalCount) return tool::Fail("wrong arguments; usage: " + usage);

  const fs::path dir = options.Get("data-dir");
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return tool::Fail("no folder " + PathText(dir));
  // The store's own log lines would repeat the one-line error below.
  engine::Log::SetConsole(false);
  desktop::SqliteStoreOptions storeOptions;
  storeOptions.busyTimeoutMs = kBusyTimeoutMs;
  storeOptions.createIfMissing = createFile;
  storeOptions.setAsideDamagedFile = false;
  if (const std::string openError = store.Open(dir, storeOptions); !openError.empty()) {
    return tool::Fail(WithBusyHint(openError));
  }
  return 0;
}

int Finish(const desktop::SqliteSettingsStore& store) {
  const std::string error = store.LastError();
  return error.empty() ? 0 : tool::Fail(WithBusyHint(error));
}

constexpr const char* kDumpUsage = "store dump --data-dir DIR";

int RunDump(const tool::Args& args) {
  tool::Options options;
  desktop::SqliteSettingsStore store;
  if (const int status = OpenStore(args, kDumpUsage, 0, false, options, store)) return status;
  const std::vector<engine::SettingEntry> entries = store.Entries();
  if (const int status = Finish(store)) return status;
  std::string out;
  for (const engine::SettingEntry& entry : entries) {
    out += Escape(entry.key);
    out += '\t';
    out += engine::ToString(entry.type);
    out += '\t';
    out += Escape(entry.value);
    out += '\n';
  }
  std::cout << out << std::flush;
  return std::cout ? 0 : tool::Fail("cannot write the dump");
}

template <class T>
bool ParseNumber(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

constexpr const char* kSetUsage = "store set --data-dir DIR KEY int|float|string VALUE";

int RunSet(const tool::Args& args) {
  tool::Options options;
  desktop::SqliteSettingsStore store;
  if (const int status = OpenStore(args, kSetUsage, 3, true, options, store)) return status;
  const std::string& key = options.positional[0];
  const std::string& type = options.positional[1];
  const std::string& text = options.positional[2];
  if (key.empty()) return tool::Fail("KEY must not be empty");
  if (type == "int") {
    int value = 0;
    if (!ParseNumber(text, value)) return tool::Fail("'" + text + "' is not an int");
    store.SetInt(key, value);
  } else if (type == "float") {
    float value = 0.0f;
    if (!ParseNumber(text, value)) return tool::Fail("'" + text + "' is not a float");
    store.SetFloat(key, value);
  } else if (type == "string") {
    store.SetString(key, text);
  } else {
    return tool::Fail("unknown type '" + type + "' (int, float or string); usage: " + kSetUsage);
  }
  return Finish(store);
}

constexpr const char* kDeleteUsage = "store delete --data-dir DIR KEY";

int RunDelete(const tool::Args& args) {
  tool::Options options;
  desktop::SqliteSettingsStore store;
  if (const int status = OpenStore(args, kDeleteUsage, 1, false, options, store)) return status;
  const std::string& key = options.positional[0];
  const bool present = store.HasKey(key);
  if (const int status = Finish(store)) return status;
  if (!present) {
    std::cerr << "verbosa-tool: no key '" << key << "' (nothing deleted)\n";
    return 0;
  }
  store.DeleteKey(key);
  return Finish(store);
}

const tool::Registration dumpRegistration{
    "store dump", kDumpUsage,
    "print every key of DIR's settings store, sorted, one a line: KEY<TAB>int|float|string<TAB>VALUE; "
    "in keys and values a backslash prints as \\\\, a tab as \\t, a carriage return as \\r, a line feed as \\n",
    &RunDump};
const tool::Registration setRegistration{
    "store set", kSetUsage,
    "write one key (taken literally, no escapes), creating the store file in DIR when it has none; "
    "safe while the game runs",
    &RunSet};
const tool::Registration deleteRegistration{"store delete", kDeleteUsage,
                                            "delete one key; safe while the game runs", &RunDelete};

}  // namespace
