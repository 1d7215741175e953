/*
 * Checks the progress arithmetic through static calls, then drives a level change between two
 * scenes, where a refused request must leave the hidden screen alone and an accepted one must show
 * it.
 */
#include "shell/LoadingManager.h"

#include <gtest/gtest.h>

#include "engine/Node.h"
#include "shell/GameTestWorld.h"

namespace Quillet {
namespace {

TEST(LoadingManagerTest, ShownValueAndPercentText) {
  struct Case {
    float progress;
    float value;
    const char* text;
  };
  // Progress is divided by 0.9 and held within 0 to 1: 0.3375 / 0.9 = 0.375, while -0.2 gives 0.
  const Case cases[] = {
      {-0.2f, 0.0f, "0%"}, {0.0f, 0.0f, "0%"}, {0.1125f, 0.125f, "12%"},  // 12.5 goes to the even 12
      {0.3375f, 0.375f, "38%"},                                          // 37.5 goes to 38
      {0.45f, 0.5f, "50%"},  {0.9f, 1.0f, "100%"}, {1.0f, 1.0f, "100%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    const float value = LoadingManager::DisplayValue(c.progress);
    EXPECT_NEAR(value, c.value, 1e-6f);
    // Takes the table's value, not the computed one: 0.125 and 0.375 are exact floats, so ties
    // stay ties whatever rounding the division adds.
    EXPECT_EQ(LoadingManager::PercentText(c.value), c.text);
  }
}

TEST(LoadingManagerTest, LoadLevelShowsTheScreenAndOpensTheScene) {
  gametest::GameWorld world;
  LoadingManager* manager = nullptr;
  engine::Node* screen = nullptr;
  engine::Node* progress = nullptr;
  world.engine.RegisterScene("Menu", [&](engine::Scene& scene) {
    engine::Node& root = scene.Root().AddChild("Menu");
    screen = &root.AddChild("LoadingScreen");
    // Starts hidden, so finding it active later shows that LoadLevel switched it on.
    screen->SetActive(false);
    progress = &screen->AddChild("Progress");
    manager = &root.AddComponent<LoadingManager>(screen, nullptr, progress);
  });
  world.engine.RegisterScene("Next", [](engine::Scene& scene) { scene.Root().AddChild("NextRoot"); });
  world.engine.LoadScene("Menu");
  world.Frame();

  manager->LoadLevel("NoSuchScene");  // refused: the menu stays
  world.Frame();
  EXPECT_EQ(world.ActiveScene(), "Menu");
  EXPECT_FALSE(screen->ActiveSelf());

  // Queued so that LoadLevel runs inside the next Frame(), while the locals captured by reference
  // are still alive.
  world.engine.GetMainThreadQueue().Post([&] {
    manager->LoadLevel("Next");
    // Asked for during a frame: the screen shows until the frame ends.
    EXPECT_TRUE(screen->ActiveSelf());
    EXPECT_EQ(progress->AddText().text, "0%");
  });
  world.Frame();
  EXPECT_EQ(world.ActiveScene(), "Next");
}

}  // namespace
}  // namespace Quillet
