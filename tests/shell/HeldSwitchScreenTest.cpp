// Taps that land within the switch lock, when the request they make is held or overtaken:
//   - a screen asked for and then overtaken is never shown: the first request for a screen wakes
//     its root so its controller registers, and that root must not stay on over the screen that
//     does present (it took the taps meant for that one: a level card over home opened a level);
//   - level cards tapped one after another on a level screen that has only just appeared play
//     the last one tapped, with its own words on its own wheel (the words of the first card
//     stayed against the wheel of the last: a level no one could finish).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/LevelData.h"
#include "shell/MainSceneWorld.h"
#include "shell/ReachableButtons.h"

namespace Quillet::testing {
namespace {

using Switch = std::function<void(ApplicationSceneManager&)>;

TEST(HeldSwitchScreenTest, AScreenOvertakenDuringTheLockStaysHidden) {
  const Switch toChapters = [](ApplicationSceneManager& m) { m.SwitchToSelectChapterScene(); };
  const Switch toLevels = [](ApplicationSceneManager& m) { m.SwitchToSelectLevelScene(); };
  const Switch toPlay = [](ApplicationSceneManager& m) { m.SwitchToPlayGameScene(); };
  const Switch toComplete = [](ApplicationSceneManager& m) { m.SwitchToCompleteGameScene(); };
  const Switch toHome = [](ApplicationSceneManager& m) { m.SwitchToHomeScene(); };
  struct Case {
    const char* name;
    Switch first;       // accepted: starts the lock
    Switch overtaken;   // asked for during the lock, the first time this screen is asked for
    Switch last;        // asked for after it, during the same lock: this one wins
    SceneType hidden;
    const char* presenting;
  };
  const Case cases[] = {
      {"level selection", toChapters, toLevels, toHome, SceneType::LevelSelect, "Home"},
      {"play", toChapters, toPlay, toHome, SceneType::GamePlay, "Home"},
      {"level complete", toChapters, toComplete, toHome, SceneType::GameComplete, "Home"},
      {"chapter selection", toLevels, toChapters, toHome, SceneType::ChapterSelect, "Home"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainSceneWorld world;
    world.ReachLevel(7);
    world.Open();
    ApplicationSceneManager& scenes = world.Scenes();
    c.first(scenes);
    world.RunFor(0.1);
    c.overtaken(scenes);
    world.RunFor(0.1);
    c.last(scenes);
    world.RunFor(2.0);
    EXPECT_EQ(world.Screen(), c.presenting);
    const engine::Node* root = scenes.SceneObject(c.hidden);
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->ActiveInHierarchy());
    for (const engine::Node* button : ReachableButtonNodes(*world.engine.ActiveScene())) {
      EXPECT_FALSE(button->IsDescendantOf(*root)) << PathOf(*button, world.engine.ActiveScene()->Root());
    }
  }
}

TEST(HeldSwitchScreenTest, LevelCardsTappedDuringTheLockPlayTheLastOneToItsEnd) {
  struct Case {
    std::vector<std::string> taps;  // on the level screen, one after another ("back": the key)
    int level;                      // what plays
  };
  const Case cases[] = {
      {{"LevelItem8", "LevelItem7"}, 7},
      {{"LevelItem8", "back", "LevelItem7", "LevelItem6"}, 6},
      {{"back", "LevelItem7", "LevelItem6"}, 6},
      {{"back", "LevelItem7"}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taps.front() + " ... " + c.taps.back());
    MainSceneWorld world;
    world.ReachLevel(12);
    world.Open();
    world.Tap("HomeChapterButton");
    world.RunFor(1.0);
    world.Tap("ChapterItem2");  // levels 6 to 10
    world.RunFor(0.25);         // the level screen is up; its switch lock still holds
    for (const std::string& tap : c.taps) {
      if (tap == "back") {
        world.engine.GetInput().PressBack();
        world.Frame();
      } else {
        world.Tap(tap);
      }
    }
    world.RunFor(2.0);
    ASSERT_EQ(world.Screen(), "GamePlay");
    EXPECT_EQ(world.TextOf("LevelText"), "Level " + std::to_string(c.level));
    std::string error;
    ASSERT_TRUE(ScriptSupport::SolveLevel(world.engine, [&world] { world.Frame(); }, error)) << error;
    world.RunFor(4.0);
    EXPECT_EQ(world.Screen(), "GameComplete");
  }
}

// The reached level was finished before the game closed (it completes again on entry); its card
// and then an earlier one are tapped within the lock. The first request woke the play screen,
// whose resume check completed the reached level behind the level screen: the earlier level then
// opened already "completed", with the back key ignored and the wheel shut.
TEST(HeldSwitchScreenTest, AFinishedLevelsCardOvertakenDuringTheLockLeavesTheNextLevelPlayable) {
  MainSceneWorld world;
  world.ReachLevel(8);
  world.Open();
  std::string all;
  for (const auto& item : testing_support::Must(LevelData::Instance(), "the catalogue")->LevelByOrder(8)->puzzleItems) {
    all += (all.empty() ? "" : ",") + item.puzzle.str();
  }
  world.store.SetString(GameData::matchLevelWordKey, all);
  world.Tap("HomeChapterButton");
  world.RunFor(1.0);
  world.Tap("ChapterItem2");
  world.RunFor(0.25);
  world.Tap("LevelItem8");
  world.Tap("LevelItem7");
  world.RunFor(6.0);
  ASSERT_EQ(world.Screen(), "GamePlay");
  EXPECT_EQ(world.TextOf("LevelText"), "Level 7");
  EXPECT_FALSE(world.Scenes().isLevelCompleted);
  std::string error;
  ASSERT_TRUE(ScriptSupport::SolveLevel(world.engine, [&world] { world.Frame(); }, error)) << error;
  world.RunFor(4.0);
  EXPECT_EQ(world.Screen(), "GameComplete");
}

}  // namespace
}  // namespace Quillet::testing
