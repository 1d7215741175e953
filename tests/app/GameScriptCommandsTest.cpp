// The game's script commands, run by the headless runner on the main scene with the packaged
// assets, as `verbosa --headless --scene Scene/main --script F` runs them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/GameScriptCommands.h"
#include "app/RewardScriptCommands.h"
#include "platform/headless/HeadlessRunner.h"
#include "shell/GameStartup.h"
#include "support/TempDir.h"

namespace app {
namespace {

// Plays `script` on a fresh data folder; returns the runner's exit status (0 passed, 1 an
// expectation failed, 2 a command was used wrongly).
int Play(const std::string& script) {
  // The folder must outlive the run, since both the script and the player's data are in it. A new
  // one per call means no progress carries over between cases.
  testing_support::TempDir folder{"app-script"};
  const std::string path = (folder.path() / "test.vs").string();
  std::ofstream(path) << script;
  headless::RunnerOptions options;
  options.scriptPath = path;
  options.dataDir = (folder.path() / "data").string();
  options.assetsDir = VERBOSA_SOURCE_DIR "/assets";
  // Language and seed are fixed so that the same script plays the same way on every machine.
  options.language = "en";
  options.seed = 1;
  headless::HeadlessRunner runner(options);
  // Scenes are registered before LoadScene asks for one by name, and both command sets are added
  // so that a script can mix game and reward commands.
  return runner.Run([](headless::HeadlessRunner& r) {
    Quillet::RegisterGameScenes(r.GetEngine(), {});
    RegisterGameScriptCommands(r);
    RegisterRewardScriptCommands(r);
    r.GetEngine().LoadScene(std::string(Quillet::kMainScene));
  });
}

// One script and the exit status it must end with. Telling 1 from 2 matters: a failed expectation
// must not be mistaken for a misused command.
struct Case {
  const char* what;
  const char* script;
  int status;
};

// Carries no state of its own; it only ties the Case parameter to the single test body that both
// suites below share.
class ScriptCommands : public ::testing::TestWithParam<Case> {};

TEST_P(ScriptCommands, EndAsExpected) {
  const Case& c = GetParam();
  EXPECT_EQ(Play(c.script), c.status) << c.what << "\n" << c.script;
}

// print-words follows solve's order (the guide's word first), says while a found word flies, and
// names nothing once the level is done.
TEST(ScriptCommandsPrintWords, NameWhatSolvePlaysNext) {
  // Output is captured around the whole run and taken back before the first assertion, so a
  // failure can show everything that was printed.
  testing::internal::CaptureStdout();
  const int status = Play(
      "advance 2\nback\nadvance 1\ntap PlayButton\nadvance 1.5\nprint-words\n"
      "swipe CAT\nprint-words\nadvance 2\nprint-words\nsolve\nprint-words\n");
  const std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_EQ(status, 0) << printed;
  std::string words;
  size_t at = 0;
  // Keeps only the text from "words " to the end of its line, so other output from the run does
  // not disturb the comparison. The search resumes at that line's end, which keeps a line from
  // being taken twice.
  while ((at = printed.find("words ", at)) != std::string::npos) {
    const size_t end = printed.find('\n', at);
    words += printed.substr(at, end - at) + "\n";
    at = end;
  }
  // Four print-words commands give four pairs. After CAT is swiped, ACT is already next while CAT
  // still flies; two seconds later the flight is over; after solve the name is empty.
  EXPECT_EQ(words,
            "words next CAT\nwords flying false\n"
            "words next ACT\nwords flying true\n"
            "words next ACT\nwords flying false\n"
            "words next \nwords flying false\n");
}



// Most failing scripts here expect status 2, for wrong arguments or for names and words that do
// not exist; only the wrong-screen case expects 1. Tests are named by index because the
// descriptions contain spaces, which GoogleTest does not accept in parameter names.
INSTANTIATE_TEST_SUITE_P(
    Game, ScriptCommands,
    ::testing::Values(
        Case{"the screen shown", "advance 2\nexpect-screen Home\n", 0},
        Case{"another screen fails", "advance 2\nexpect-screen GamePlay\n", 1},
        Case{"an unknown screen is a script error", "expect-screen Attic\n", 2},
        Case{"a word spelled on the wheel is found",
             "advance 2\nback\nadvance 1\ntap PlayButton\nadvance 1.5\nswipe CAT\nadvance 2\n"
             "expect-store matched_level_word CAT\n",
             0},
        Case{"solve finishes the level", "advance 2\nback\nadvance 1\ntap PlayButton\nadvance 1.5\nsolve\nadvance 5\n"
                                         "expect-screen GameComplete\n", 0},
        Case{"a word the wheel cannot spell is a script error",
             "advance 2\nback\nadvance 1\ntap PlayButton\nadvance 1.5\nswipe DOG\n", 2},
        Case{"swipe needs one word", "swipe\n", 2},
        Case{"set-store writes each kind", "set-store current_unlock_level int 5\nset-store k float 2.5\n"
                                           "set-store s string two words\nexpect-store current_unlock_level 5\n"
                                           "expect-store k 2.5\nexpect-store s two words\n", 0},
        Case{"set-store knows three kinds", "set-store k bool yes\n", 2},
        Case{"set-store needs a number for int", "set-store k int many\n", 2},
        Case{"print-layout names a node", "advance 2\nprint-layout PlayButton\n", 0},
        Case{"print-layout of no such node", "advance 2\nprint-layout Attic\n", 2},
        Case{"open shows a node", "advance 2\nopen Popups\nexpect-active Popups true\n", 0}),
    [](const ::testing::TestParamInfo<Case>& param) { return "Case" + std::to_string(param.index); });

// The separate prefix keeps these names apart from the first suite, which also counts from Case0.
// The tap-if pair covers both outcomes: a missing node is passed over without an error, and a
// present one is really tapped, as the change to GamePlay shows.
INSTANTIATE_TEST_SUITE_P(
    Rewards, ScriptCommands,
    ::testing::Values(Case{"a fresh player's coins", "advance 2\nexpect-coins 200\n", 0},
                      Case{"other coins fail", "advance 2\nexpect-coins 5\n", 1},
                      Case{"expect-coins needs a value", "expect-coins\n", 2},
                      Case{"tap-if passes over what is not there", "advance 2\ntap-if Attic\nexpect-screen Home\n", 0},
                      Case{"tap-if taps what is there", "advance 2\nback\nadvance 1\ntap-if PlayButton\nadvance 1.5\n"
                                                        "expect-screen GamePlay\n", 0},
                      Case{"the word tables are built", "advance 1\nwait-word-tables\n", 0},
                      Case{"wait-word-tables takes nothing", "wait-word-tables now\n", 2}),
    [](const ::testing::TestParamInfo<Case>& param) { return "Case" + std::to_string(param.index); });

}  // namespace
}  // namespace app
