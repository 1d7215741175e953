/*
 * Exercises the Engine that owns the scenes: loading by registered name, switching during a frame,
 * carrying kept nodes over, posted work and application events. The fixture registers two scene
 * builders, and Tracked components in them count updates and write their destruction to a shared
 * journal. Outside a frame LoadScene switches at once, while a request made during Step waits
 * until that frame ends. The journal then tells which components were destroyed by the switch and
 * which lived on.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

using engine::Engine;
using engine::Node;
using engine::Scene;

using Journal = std::vector<std::string>;

// The journal pointer must be set before the component is destroyed, because OnDestroy writes
// through it without a check.
struct Tracked : engine::Component {
  Journal* journal = nullptr;
  std::string name;
  int updates = 0;
  std::function<void()> onUpdate;
  void Update() override {
    ++updates;
    if (onUpdate) onUpdate();
  }
  void OnDestroy() override { journal->push_back(name + ".OnDestroy"); }
};

constexpr double kFrame = 1.0 / 60.0;

// The Tracked component of the node at `path` in the active scene; fails the test when missing.
Tracked& TrackedAt(Engine& e, const char* path) {
  Node* node = e.ActiveScene() ? e.ActiveScene()->Find(path) : nullptr;
  Tracked* tracked = node ? node->GetComponent<Tracked>() : nullptr;
  // Throws because a reference cannot stand for a missing component. GoogleTest reports the
  // exception as a failure of the running test.
  if (!tracked) throw std::runtime_error(std::string("no Tracked at ") + path);
  return *tracked;
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registering only stores the builder. Nothing is created until LoadScene is called with this
    // name.
    engine.RegisterScene("loading", [this](Scene& s) {
      auto& screen = s.Root().AddChild("LoadingScreen").AddComponent<Tracked>();
      screen.journal = &journal;
      screen.name = "loading";
      Node& config = s.Root().AddChild("GameConfig");
      auto& kept = config.AddComponent<Tracked>();
      kept.journal = &journal;
      kept.name = "config";
      // Marks the node to be moved into the next scene, while LoadingScreen beside it is destroyed
      // on a switch.
      Engine::KeepAcrossScenes(config);
    });
    engine.RegisterScene("Scene/main", [this](Scene& s) {
      auto& home = s.Root().AddChild("Home").AddComponent<Tracked>();
      home.journal = &journal;
      home.name = "home";
    });
  }

  // Declared before the engine and so destroyed after it, since components torn down with the
  // engine still write to the journal.
  Journal journal;
  Engine engine;
};

TEST_F(EngineTest, LoadingASceneBuildsItAndMakesItCurrent) {
  EXPECT_EQ(Engine::Current(), &engine);
  EXPECT_EQ(engine.ActiveScene(), nullptr);
  ASSERT_TRUE(engine.LoadScene("loading"));
  ASSERT_NE(engine.ActiveScene(), nullptr);
  EXPECT_EQ(engine.ActiveScene()->Name(), "loading");
  EXPECT_NE(engine.ActiveScene()->Find("LoadingScreen"), nullptr);
  EXPECT_EQ(&engine.ActiveScene()->GetInput(), &engine.GetInput());
}

TEST_F(EngineTest, SwitchAskedForDuringAFrameHappensWhenItEnds) {
  engine.LoadScene("loading");
  // The request comes from a component of the scene being replaced. Switching at once would
  // destroy that component while its own callback is still running.
  TrackedAt(engine, "LoadingScreen").onUpdate = [this] { engine.LoadScene("Scene/main"); };
  engine.Step(kFrame);
  Scene* main = engine.ActiveScene();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->Name(), "Scene/main");
  EXPECT_EQ(journal, (Journal{"loading.OnDestroy"}));  // the old tree is gone
}

TEST_F(EngineTest, KeptNodesCarryOverAndKeepRunning) {
  engine.LoadScene("loading");
  engine.Step(kFrame);
  // This reference stays usable after the switch, because the node itself is moved and not
  // rebuilt. The address check below relies on that.
  Tracked& config = TrackedAt(engine, "GameConfig");
  EXPECT_EQ(config.updates, 1);
  engine.LoadScene("Scene/main");
  Scene* main = engine.ActiveScene();
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(main->Find("GameConfig"), &config.GetNode());
  EXPECT_EQ(&config.GetScene(), main);
  engine.Step(kFrame);
  EXPECT_EQ(config.updates, 2);
  // There is no config entry, so the kept component was never destroyed on the way.
  EXPECT_EQ(journal, (Journal{"loading.OnDestroy"}));
  // One is the new scene's home component, the other the one carried over.
  EXPECT_EQ(main->ComponentCount(), 2u);
}

TEST_F(EngineTest, UnknownSceneIsRefused) {
  engine::Log::SetConsole(false);
  // Catches the log messages so that the refusal can be checked to name the scene. The line above
  // keeps the expected error off the console.
  engine::LogCapture log;
  EXPECT_FALSE(engine.LoadScene("Scene/none"));
  EXPECT_TRUE(log.Contains("Scene/none"));
  EXPECT_EQ(engine.ActiveScene(), nullptr);
}

TEST_F(EngineTest, PostsFromBeforeASwitchStillRun) {
  engine.LoadScene("loading");
  int ran = 0;
  // The queue belongs to the engine and not to a scene, so the entry survives the switch and runs
  // in the next Step.
  engine.GetMainThreadQueue().Post([&ran] { ++ran; });
  engine.LoadScene("Scene/main");
  engine.Step(kFrame);
  EXPECT_EQ(ran, 1);
}

}  // namespace

namespace {

TEST(EngineApplicationEvents, PauseIsRaisedOnChangeOnlyAndQuitOnce) {
  engine::Engine engine;
  std::vector<bool> pauses;
  int quits = 0;
  engine.onApplicationPause.Subscribe([&](bool paused) { pauses.push_back(paused); });
  engine.onApplicationQuit.Subscribe([&] { ++quits; });
  // The engine starts unpaused, so this changes nothing and raises no event. Of the four calls
  // only the second and the last are changes, which gives true, then false.
  engine.SetApplicationPaused(false);
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  engine.NotifyQuit();
  // The second notice is ignored, so subscribers may treat quitting as a one-time event.
  engine.NotifyQuit();
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  EXPECT_TRUE(!engine.ApplicationPaused());
  EXPECT_EQ(quits, 1);
}

}  // namespace
