// `verbosa-tool store dump | set | delete`, run as the built program against a real store.

#include <gtest/gtest.h>

#if defined(__unix__) || defined(__APPLE__)

#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <thread>

#include "engine/Log.h"
#include "platform/desktop/SqliteSettingsStore.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using desktop::SqliteSettingsStore;
using testing_support::TempDir;

// A status of -1 means no exit code was obtained. Real exit codes run from 0 to 255, so it can't
// be mistaken for one.
struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

// Inside single quotes the shell treats every character literally except the quote itself, so that
// one closes the string, adds an escaped quote and opens it again: a'b becomes 'a'\''b'. An empty
// argument becomes '' and still reaches the tool as an argument.
std::string ShellQuoted(const std::string& arg) {
  std::string quoted = "'";
  for (const char c : arg) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  quoted += '\'';
  return quoted;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text;
  // With NUL as the delimiter, getline keeps the newlines and reads to the end of any text that
  // holds no NUL byte. A file that can't be opened gives an empty string.
  std::getline(in, text, '\0');
  return text;
}

std::string ToolKey(int i) {
  std::string key = "tool_key";
  key += std::to_string(i);
  return key;
}

class StoreToolTest : public ::testing::Test {
 protected:
  StoreToolTest() { engine::Log::SetConsole(false); }

  // Runs the tool through the shell, with stdout coming back over the pipe and stderr going to a
  // file. Each run overwrites that same file, so calls on one fixture must not overlap.
  Result Tool(const std::vector<std::string>& args) const {
    std::string command = ShellQuoted(VERBOSA_BINARY_DIR "/verbosa-tool");
    for (const std::string& arg : args) {
      command += ' ';
      command += ShellQuoted(arg);
    }
    const fs::path errFile = scratch_.path() / "stderr";
    // The redirection stays outside the quotes, or the shell would pass it to the tool as one more
    // argument.
    command += " 2>";
    command += ShellQuoted(errFile.string());
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
    // The pipe is read to its end first, so the tool can't block on a full one. pclose then waits
    // for the command to finish, which is why the stderr file is read only afterwards.
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = ReadAll(errFile);
    return result;
  }

  Result Set(const std::string& key, const std::string& type, const std::string& value) const {
    return Tool({"store", "set", "--data-dir", Dir(), key, type, value});
  }
  Result Dump() const { return Tool({"store", "dump", "--data-dir", Dir()}); }
  std::string Dir() const { return data_.path().string(); }
  fs::path File() const { return data_.path() / SqliteSettingsStore::kFileName; }

  TempDir data_{"tool-data"};
  // Kept apart from data_ so that the captured stderr never lands in the folder the tool works on.
  TempDir scratch_{"tool-scratch"};
};

TEST_F(StoreToolTest, SetThenDumpPrintsSortedTypedLines) {
  // The keys are stored out of order, so a sorted dump can't come from insertion order. The
  // awkward value and the key with a tab cover escaping.
  for (const auto& [key, type, value] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"last_playing_order", "int", "31"},
           {"coins", "float", "150.75"},
           {"ratio", "float", "0.1"},
           {"matched_level_word", "string", "CAT,ACT"},
           {"awkward", "string", "tab\there\nline two \\ end\r"},
           {"tab\tkey", "int", "-7"},
           {"empty", "string", ""},
       }) {
    const Result r = Set(key, type, value);
    EXPECT_EQ(r.status, 0) << key << ": " << r.err;
  }
  const Result dump = Dump();
  EXPECT_EQ(dump.status, 0) << dump.err;
  // Tabs and line breaks within keys and values come out as backslash sequences, so each entry
  // stays on one line with exactly two real tabs. The ratio must print as 0.1, not as the longer
  // digits of the nearest float.
  EXPECT_EQ(dump.out,
            "awkward\tstring\ttab\\there\\nline two \\\\ end\\r\n"
            "coins\tfloat\t150.75\n"
            "empty\tstring\t\n"
            "last_playing_order\tint\t31\n"
            "matched_level_word\tstring\tCAT,ACT\n"
            "ratio\tfloat\t0.1\n"
            "tab\\tkey\tint\t-7\n");

  // What the tool wrote is what the game reads.
  SqliteSettingsStore game;
  ASSERT_EQ(game.Open(data_.path()), "");
  EXPECT_EQ(game.GetInt("last_playing_order"), 31);
  EXPECT_EQ(game.GetFloat("ratio"), 0.1f);
  EXPECT_EQ(game.GetString("awkward"), "tab\there\nline two \\ end\r");
}

TEST_F(StoreToolTest, SetReplacesValueAndTypeAndDeleteRemovesTheKey) {
  ASSERT_EQ(Set("coins", "int", "5").status, 0);
  ASSERT_EQ(Set("coins", "float", "7.5").status, 0);
  ASSERT_EQ(Set("keep", "string", "x").status, 0);
  EXPECT_EQ(Dump().out, "coins\tfloat\t7.5\nkeep\tstring\tx\n");

  const Result deleted = Tool({"store", "delete", "--data-dir", Dir(), "coins"});
  EXPECT_EQ(deleted.status, 0) << deleted.err;
  EXPECT_EQ(Dump().out, "keep\tstring\tx\n");

  const Result again = Tool({"store", "delete", "--data-dir", Dir(), "coins"});
  // Deleting an absent key still counts as success; only the message on stderr tells the two runs
  // apart.
  EXPECT_EQ(again.status, 0);
  EXPECT_NE(again.err.find("no key 'coins'"), std::string::npos) << again.err;
}

TEST_F(StoreToolTest, BadArgumentsAndUnreadableStoresGiveOneLineErrorAndStatus2) {
  ASSERT_EQ(Set("present", "int", "1").status, 0);
  TempDir empty("tool-empty");
  TempDir damaged("tool-damaged");
  const std::string garbage(4096, 'g');
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before any tool run opens it.
  std::ofstream(damaged.path() / SqliteSettingsStore::kFileName, std::ios::binary) << garbage;

  struct Case {
    std::vector<std::string> args;
    std::string errorPart;
  };
  const std::string dir = Dir();
  // The number cases need the whole text to parse: 12x starts with valid digits, and 99999999999
  // is past the 32-bit limit of 2147483647.
  const Case cases[] = {
      {{"store", "dump"}, "--data-dir DIR is required"},
      {{"store", "dump", "--data-dir"}, "needs a value"},
      {{"store", "dump", "--data-dir", dir, "extra"}, "wrong arguments"},
      {{"store", "dump", "--data-dir", dir, "--verbose"}, "unknown option --verbose"},
      {{"store", "set", "--data-dir", dir, "k", "int"}, "wrong arguments"},
      {{"store", "set", "--data-dir", dir, "k", "bool", "1"}, "unknown type 'bool'"},
      {{"store", "set", "--data-dir", dir, "k", "int", "12x"}, "'12x' is not an int"},
      {{"store", "set", "--data-dir", dir, "k", "int", "99999999999"}, "'99999999999' is not an int"},
      {{"store", "set", "--data-dir", dir, "k", "int", ""}, "'' is not an int"},
      {{"store", "set", "--data-dir", dir, "k", "float", "1.5.2"}, "'1.5.2' is not a float"},
      {{"store", "set", "--data-dir", dir, "", "int", "1"}, "KEY must not be empty"},
      {{"store", "delete", "--data-dir", dir}, "wrong arguments"},
      {{"store", "set", "--data-dir", dir + "/missing", "k", "int", "1"}, "no folder"},
      {{"store", "dump", "--data-dir", empty.path().string()}, "no settings store"},
      {{"store", "delete", "--data-dir", empty.path().string(), "k"}, "no settings store"},
      {{"store", "dump", "--data-dir", damaged.path().string()}, "damaged settings store"},
      {{"store", "set", "--data-dir", damaged.path().string(), "k", "int", "1"}, "damaged settings store"},
  };
  for (const Case& c : cases) {
    std::string shown;
    // Brackets keep an empty argument visible in a failure message, as [].
    for (const std::string& arg : c.args) shown.append("[").append(arg).append("] ");
    SCOPED_TRACE(shown);
    const Result r = Tool(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.errorPart), std::string::npos) << r.err;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(r.err.rfind("verbosa-tool: ", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  // Nothing was written by the refused commands, and the damaged file is left as it was.
  EXPECT_EQ(Dump().out, "present\tint\t1\n");
  EXPECT_TRUE(fs::is_empty(empty.path()));
  EXPECT_EQ(ReadAll(damaged.path() / SqliteSettingsStore::kFileName), garbage);
  // One entry means that no side file was left next to the damaged store.
  EXPECT_EQ(std::distance(fs::directory_iterator(damaged.path()), fs::directory_iterator()), 1);
}

TEST_F(StoreToolTest, EditsWhileTheGameKeepsWritingAreAllKept) {
  SqliteSettingsStore game;
  ASSERT_EQ(game.Open(data_.path()), "");
  std::atomic<bool> stop{false};
  // Only the writer thread touches this string and the counter below while it runs. The test reads
  // them after join, which is what makes plain variables enough.
  std::string gameError;
  int gameWrites = 0;
  std::thread writer([&] {
    // Stopping at the first error keeps its text from being replaced by the result of a later
    // write.
    while (!stop && gameError.empty()) {
      game.SetInt("game_counter", ++gameWrites);
      game.SetString("game_text", std::string(2000, 'g'));
      gameError = game.LastError();
    }
  });
  // Results are collected and checked after the join. A fatal assertion here would return while
  // the thread is still joinable, and its destructor would end the whole program.
  std::vector<Result> results;
  for (int i = 0; i < 8; ++i) results.push_back(Set(ToolKey(i), "int", std::to_string(i)));
  results.push_back(Tool({"store", "delete", "--data-dir", Dir(), "tool_key0"}));
  results.push_back(Dump());
  stop = true;
  writer.join();

  EXPECT_EQ(gameError, "");
  for (const Result& r : results) EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(game.HasKey("tool_key0"));
  // The default of -1 differs from every expected value, so a lost key can't pass.
  for (int i = 1; i < 8; ++i) EXPECT_EQ(game.GetInt(ToolKey(i), -1), i);
  // The counter is raised before each write, so the stored value must equal the last number
  // written.
  EXPECT_EQ(game.GetInt("game_counter"), gameWrites);
  EXPECT_NE(results.back().out.find("game_counter\tint\t"), std::string::npos);
  EXPECT_EQ(game.CheckIntegrity(), "ok");
}

}  // namespace

#endif
