// The seeded random player over the whole game (see Monkey.h for what it checks). A few short
// seeds run in every test run; a long run over many seeds is
//   VERBOSA_MONKEY_SEEDS=1-200 VERBOSA_MONKEY_SECONDS=600 build/release/tests/monkey/monkey_tests
//       --gtest_filter='*FromTheEnvironment*'
// (or `make monkey`), and a failure prints the line that replays it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/SettingsStore.h"
#include "input/GestureController.h"
#include "monkey/Monkey.h"
#include "shell/ApplicationController.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/GameStartup.h"
#include "shell/ScriptSupport.h"
#include "shell/UIViewController.h"
#include "state/GameData.h"

namespace Quillet::monkey {
namespace {

// Seeds that between them start on a fresh install and further on, on three phone shapes, with
// kills, quits and both ad modes within their time.
TEST(MonkeyTest, SeededRunsKeepEveryRule) {
  for (const std::uint64_t seed : {1u, 2u, 3u}) {
    MonkeyOptions options;
    options.seed = seed;
    options.seconds = 60.0;
    const MonkeyReport report = RunMonkey(options);
    std::cout << Describe(options, report) << std::endl;
    EXPECT_TRUE(report.ok) << report.failure;
    EXPECT_GT(report.inputs, 0);
  }
}

// A failure is replayed from its seed: the same seed plays the same inputs on the same frames.
TEST(MonkeyTest, ASeedReplaysTheSameGame) {
  MonkeyOptions options;
  options.seed = 4;
  options.seconds = 15.0;
  const MonkeyReport first = RunMonkey(options);
  const MonkeyReport second = RunMonkey(options);
  EXPECT_EQ(Describe(options, first), Describe(options, second));
  EXPECT_GT(first.inputs, 0);
}

// The checks fail on the faults they are there for: each case breaks the game on purpose in one
// way and the run must stop with the matching complaint.
TEST(MonkeyTest, TheChecksCatchAFrozenOrCheatingGame) {
  const auto onMain = [](engine::Engine& engine) {
    return engine.ActiveScene() != nullptr && engine.ActiveScene()->Name() == kMainScene;
  };
  struct Case {
    const char* name;
    std::function<void(engine::Engine&)> breakIt;
    const char* complaint;
    std::uint64_t seed = 2;  // starts past level 1, so the level can go back
  };
  const Case cases[] = {
      {"the buttons never unlock",
       [&](engine::Engine& engine) {
         if (onMain(engine) && UIViewController::Instance() != nullptr) UIViewController::Instance()->buttonCanResponse = false;
       },
       "the interface buttons stayed locked"},
      {"the switch lock never lifts",
       [&](engine::Engine& engine) {
         if (onMain(engine) && ApplicationSceneManager::Instance() != nullptr) ApplicationSceneManager::Instance()->isChangingScene = true;
       },
       "the scene switch lock is still held"},
      {"home takes no input",
       [&](engine::Engine& engine) {
         if (!onMain(engine) || ScriptSupport::CurrentScreenName() != "Home") return;
         for (engine::Button* button : engine.ActiveScene()->Root().GetComponentsInChildren<engine::Button>()) {
           button->interactable = false;
         }
         if (ApplicationController* app = ApplicationController::Instance()) app->SetEnabled(false);
       },
       "stuck: for"},
      {"the wheel is dead",
       [&](engine::Engine& engine) {
         if (onMain(engine) && GestureController::Instance() != nullptr) GestureController::Instance()->disableGesture = true;
       },
       "times in a row with nothing over it", 23},  // a player who strokes the level's words
      {"coins vanish",
       [&](engine::Engine& engine) {
         if (onMain(engine) && engine.Now() > 20.0) {
           engine::SettingsStore& store = engine::Services::Store();
           store.SetFloat(GameData::playerCointKey, store.GetFloat(GameData::playerCointKey, 200.0f) - 1.0f);
         }
       },
       "without a hint being taken"},
      {"the level reached goes back",
       [&](engine::Engine& engine) {
         if (onMain(engine) && engine.Now() > 20.0) engine::Services::Store().SetInt(GameData::currentUnlockLevelKey, 1);
       },
       "the level reached went back"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MonkeyOptions options;
    options.seed = c.seed;
    options.seconds = 200.0;
    options.beforeFrame = c.breakIt;
    const MonkeyReport report = RunMonkey(options);
    EXPECT_FALSE(report.ok);
    EXPECT_NE(report.failure.find(c.complaint), std::string::npos) << report.failure;
    std::cout << c.name << ": " << report.failure.substr(0, report.failure.find('\n')) << std::endl;
  }
}

// "FIRST-LAST" or one number; false when the text is neither.
bool ParseSeeds(const std::string& text, std::uint64_t& first, std::uint64_t& last) {
  const size_t dash = text.find('-');
  char* end = nullptr;
  first = std::strtoull(text.c_str(), &end, 10);
  if (end == text.c_str()) return false;
  if (dash == std::string::npos) {
    last = first;
    return *end == '\0';
  }
  last = std::strtoull(text.c_str() + dash + 1, &end, 10);
  return *end == '\0' && last >= first;
}

TEST(MonkeyTest, SeedsFromTheEnvironment) {
  const char* seeds = std::getenv("VERBOSA_MONKEY_SEEDS");
  if (seeds == nullptr) GTEST_SKIP() << "set VERBOSA_MONKEY_SEEDS (and VERBOSA_MONKEY_SECONDS) for a long run";
  std::uint64_t first = 0;
  std::uint64_t last = 0;
  ASSERT_TRUE(ParseSeeds(seeds, first, last)) << "VERBOSA_MONKEY_SEEDS=" << seeds << " (want N or FIRST-LAST)";
  const char* seconds = std::getenv("VERBOSA_MONKEY_SECONDS");
  const char* verbose = std::getenv("VERBOSA_MONKEY_VERBOSE");
  int failed = 0;
  for (std::uint64_t seed = first; seed <= last; ++seed) {
    MonkeyOptions options;
    options.seed = seed;
    if (seconds != nullptr) options.seconds = std::strtod(seconds, nullptr);
    options.verbose = verbose != nullptr && std::string(verbose) == "1";
    const MonkeyReport report = RunMonkey(options);
    std::cout << Describe(options, report) << std::endl;
    if (!report.ok) {
      ++failed;
      ADD_FAILURE() << report.failure;
    }
  }
  std::cout << "monkey: " << (last - first + 1 - static_cast<std::uint64_t>(failed)) << " of " << (last - first + 1)
            << " seeds kept every rule" << std::endl;
}

}  // namespace
}  // namespace Quillet::monkey
