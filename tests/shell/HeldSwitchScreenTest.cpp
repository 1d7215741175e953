// A screen asked for during the switch lock and then overtaken by a later request is never shown:
// the first request for a screen wakes its root so its controller registers, and that root must
// not stay on over the screen that does present (it took the taps meant for that one: a level
// card over home opened a level behind the player's back).
#include <gtest/gtest.h>

#include <functional>
#include <string>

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

}  // namespace
}  // namespace Quillet::testing
