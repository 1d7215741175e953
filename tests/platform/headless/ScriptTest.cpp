/*
 * Checks the scripts that drive a headless run. ParseScript turns text into lines that carry their
 * number, command and arguments, and ScriptPlayer hands each line to the handler registered for
 * its command. A run ends early at a failed step (exit code 1), an unknown command (2) or a quit
 * (0), and the error text names the line.
 */
#include "platform/headless/Script.h"

#include <gtest/gtest.h>

namespace {

using headless::ParseScript;
using headless::ScriptPlayer;
using headless::StepResult;

TEST(Script, ParsesCommandsSkippingBlankAndCommentLines) {
  const auto lines = ParseScript("# boot\n\nadvance 0.5\n  tap Home/PlayButton   # go\nexpect-text LevelText Level 1\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].number, 3);
  EXPECT_EQ(lines[0].command, "advance");
  EXPECT_EQ(lines[0].args, std::vector<std::string>{"0.5"});
  EXPECT_EQ(lines[1].number, 4);
  EXPECT_EQ(lines[1].args, std::vector<std::string>{"Home/PlayButton"});
  EXPECT_EQ(lines[2].Rest(1), "Level 1");
}

TEST(Script, RestKeepsInnerSpacingAndHashInsideWords) {
  const auto lines = ParseScript("expect-log <Admob levels>  5012\nexpect-text A/B x#1 y\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Rest(0), "<Admob levels>  5012");
  EXPECT_EQ(lines[1].Rest(1), "x#1 y");
  // Asking for words past the last argument gives an empty string, not an error.
  EXPECT_EQ(lines[1].Rest(5), "");
}

// Found by fuzzing: a line of only a form feed or a vertical tab was a command with no name.
TEST(Script, EveryBlankSeparatesWordsAndTrimsLines) {
  const auto lines = ParseScript("\f\n\v \t\nadvance\v1\f\nexpect-log a\fb\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].command, "advance");
  EXPECT_EQ(lines[0].args, std::vector<std::string>{"1"});
  EXPECT_EQ(lines[1].Rest(0), "a\fb");
}

TEST(Script, ExitCodesAndMessagesCarryTheLine) {
  ScriptPlayer player;
  int advanced = 0;
  player.Register("advance", [&](const headless::ScriptLine&) {
    ++advanced;
    return StepResult::Ok();
  });
  player.Register("expect", [](const headless::ScriptLine& line) {
    return line.args.at(0) == "good" ? StepResult::Ok() : StepResult::Fail("good", line.args.at(0));
  });
  player.Register("quit", [](const headless::ScriptLine&) { return StepResult::Quit(); });

  struct Case {
    const char* script;
    int exitCode;
    const char* message;
    int advances;
  };
  // Commands are looked up as they are reached, so the advance before "fly" has already run once
  // when exit code 2 comes back.
  const Case cases[] = {
      {"advance\nexpect good\n", 0, "", 1},
      {"advance\n\nexpect bad\nadvance\n", 1, "script:3: expected good got bad", 1},
      {"advance\nfly away\nadvance\n", 2, "script:2: unknown command 'fly'", 1},
      {"quit\nexpect bad\n", 0, "", 0},
  };
  for (const Case& c : cases) {
    // One player and its counter serve all the cases, so the count starts again before each run.
    advanced = 0;
    std::string errors;
    EXPECT_EQ(player.Run(ParseScript(c.script), errors), c.exitCode) << c.script;
    EXPECT_EQ(errors, c.message) << c.script;
    EXPECT_EQ(advanced, c.advances) << c.script;
  }
}

}  // namespace
