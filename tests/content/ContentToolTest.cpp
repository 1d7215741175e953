// End-to-end runs of the built verbosa-tool content commands.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "content/LevelRepeatDraws.h"
#include "content/LevelTestFiles.h"
#include "content/SafetyUtils.h"
#include "engine/Resources.h"

namespace Quillet {
namespace {

namespace fs = std::filesystem;

// The status stays -1 when the pipe cannot be opened or the command does not exit normally, so it
// cannot be mistaken for an exit code.
struct ToolRun {
  int status = -1;
  std::string out;
};

// The command goes through the shell, so arguments are split at spaces and paths must not contain
// any. Error output is dropped and out holds standard output alone.
ToolRun Tool(const std::string& arguments) {
  const std::string command = std::string(VERBOSA_BINARY_DIR "/verbosa-tool ") + arguments + " 2>/dev/null";
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer{};
  size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
  // The pipe is read to its end before closing; closing earlier could cut the tool off while it is
  // still writing. The raw wait status is then decoded into an exit code.
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

class ContentToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side apart. Tests within one process
    // share the path, so SetUp clears it first.
    dir_ = fs::temp_directory_path() / ("verbosa_content_tool_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const {
    // The stream is a temporary, closed at the end of the statement, so the bytes are on file
    // before a tool run reads them.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  fs::path dir_;
};

TEST_F(ContentToolTest, PackedLevelFileBuildsTheCatalogueTheGameBuilds) {
  Write("levels.json", testing::SyntheticLevels(1000));
  const ToolRun pack = Tool("pack " + Path("levels.json") + " " + Path("frl"));
  ASSERT_EQ(pack.status, 0) << pack.out;

  // The tool's writer gives the very bytes of the library's writer.
  EXPECT_EQ(engine::ReadFileBytes(Path("frl")).value_or(""), SafetyUtils::Compress(testing::SyntheticLevels(1000)));

  const ToolRun unpack = Tool("unpack " + Path("frl"));
  EXPECT_EQ(unpack.status, 0);
  EXPECT_EQ(unpack.out, testing::SyntheticLevels(1000));

  const ToolRun plain = Tool("levels " + Path("frl"));
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.out, "file levels: 1000\ncatalogue: 1000\nexpand: false\n");

  // Five levels are left after 995, so repeats are appended, and 1001 is the first of them.
  // Without --last, the run above added none.
  const ToolRun repeated = Tool("levels " + Path("frl") + " --last 995 --show 1001");
  ASSERT_EQ(repeated.status, 0);
  const std::string total = std::to_string(1000 + LevelRepeatDraws::CountKept(1000));
  const std::string summary = "file levels: 1000\ncatalogue: " + total + "\nexpand: true\n";
  ASSERT_EQ(repeated.out.substr(0, summary.size()), summary);
  const auto level = nlohmann::json::parse(repeated.out.substr(summary.size()));
  EXPECT_EQ(level["order"], 1001);
  EXPECT_EQ(level["words"], "L421");  // the first repeat copies level 421
  EXPECT_EQ(level["rowLength"], 4);
  EXPECT_EQ(level["columnLength"], 5);
  ASSERT_EQ(level["puzzleItems"].size(), 2u);
  EXPECT_EQ(level["puzzleItems"][1], nlohmann::json::parse(R"({"puzzle":"B421","row":1,"column":2,"direction":1})"));
  EXPECT_EQ(repeated.out.back(), '\n');
  // Three summary lines and the level's JSON on a single line make four line ends.
  EXPECT_EQ(std::count(repeated.out.begin(), repeated.out.end(), '\n'), 4);
}

TEST_F(ContentToolTest, BadArgumentsAndUnreadableFilesExitWithStatusTwo) {
  Write("levels.json", testing::SyntheticLevels(3));
  ASSERT_EQ(Tool("pack " + Path("levels.json") + " " + Path("good")).status, 0);
  Write("notjson.txt", "hello");
  // Packing only compresses and accepts any text, so this succeeds; the levels command on the
  // result must then fail when it parses the content.
  ASSERT_EQ(Tool("pack " + Path("notjson.txt") + " " + Path("notjson")).status, 0);
  Write("plain", "12345678 not gzip");
  const std::string cases[] = {
      "pack",
      "pack " + Path("missing.txt") + " " + Path("out"),
      "pack " + Path("levels.json") + " " + Path("no/such/dir/out"),
      "unpack",
      "unpack " + Path("missing"),
      "unpack " + Path("plain"),
      "levels",
      "levels " + Path("missing"),
      "levels " + Path("plain"),
      "levels " + Path("notjson"),
      "levels " + Path("good") + " --last",
      "levels " + Path("good") + " --last x",
      "levels " + Path("good") + " --show 0",
      "levels " + Path("good") + " --show 4",
      "levels " + Path("good") + " --bogus 1",
      "levels " + Path("good") + " " + Path("good"),
  };
  // The good file holds 3 levels, so --show 0 and --show 4 fall just outside 1 to 3. Expecting
  // exactly 2 tells a refusal by the tool from a shell failure such as 127 for a command not
  // found.
  for (const std::string& arguments : cases) {
    const ToolRun run = Tool(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
  }
  const std::string error = Path("err");
  // Tool discards error output, so this run goes straight to the shell with that output sent to a
  // file, where the exact message can be compared.
  ASSERT_NE(std::system((std::string(VERBOSA_BINARY_DIR "/verbosa-tool unpack ") + Path("plain") + " 2>" + error).c_str()), 0);
  EXPECT_EQ(engine::ReadFileBytes(error).value_or(""), "verbosa-tool: " + Path("plain") + ": not a gzip stream\n");
}

}  // namespace
}  // namespace Quillet
