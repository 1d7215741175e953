/*
 * Checks that a prefab registered under a path as a build function turns into a live node below a
 * given parent. Each test makes its own registry and scene, registers a builder if it needs one,
 * then instantiates by path. The Coin component records what it can find as it wakes, which makes
 * the build order visible from outside.
 */
#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Prefabs.h"
#include "engine/Scene.h"

namespace {

using engine::Node;
using engine::Prefabs;
using engine::Scene;

struct Coin : engine::Component {
  // Stays null if Awake never ran or ran before the icon child existed, so one pointer catches
  // both failures.
  Node* iconSeenInAwake = nullptr;
  void Awake() override { iconSeenInAwake = GetNode().Find("icon"); }
};

void BuildCoin(Node& root) {
  root.Transform().sizeDelta = {80, 80};
  // Added before the child it looks up, so the lookup succeeds only if waking waits until that
  // child is there.
  root.AddComponent<Coin>();
  root.AddChild("icon").AddImage().sprite = "CompleteLevel/coin";
}

TEST(Prefabs, InstantiateBuildsTheWholeSubtreeBeforeItWakes) {
  Prefabs prefabs;
  prefabs.Register("CompleteLevel/Prefabs/coinPrefab", BuildCoin);
  Scene scene;
  Node& place = scene.Root().AddChild("CoinGenerationPlace");
  Node* coin = prefabs.Instantiate("CompleteLevel/Prefabs/coinPrefab", place);
  ASSERT_NE(coin, nullptr);
  // The name is the last segment of the path, whatever the builder does to the root.
  EXPECT_EQ(coin->Name(), "coinPrefab");
  EXPECT_EQ(coin->Parent(), &place);
  const Coin* component = coin->GetComponent<Coin>();
  ASSERT_NE(component, nullptr);
  EXPECT_NE(component->iconSeenInAwake, nullptr);
  EXPECT_EQ(component->iconSeenInAwake, coin->Find("icon"));
  // Each instantiation is a fresh copy.
  Node* second = prefabs.Instantiate("CompleteLevel/Prefabs/coinPrefab", place);
  EXPECT_NE(second, coin);
  EXPECT_EQ(place.ChildCount(), 2u);
}

TEST(Prefabs, BuilderMayLeaveThePrefabInactive) {
  Prefabs prefabs;
  prefabs.Register("Pool/cell", [](Node& root) {
    root.AddComponent<Coin>();
    root.SetActive(false);
  });
  Scene scene;
  Node* cell = prefabs.Instantiate("Pool/cell", scene.Root());
  ASSERT_NE(cell, nullptr);
  EXPECT_FALSE(cell->ActiveInHierarchy());
  cell->SetActive(true);
  EXPECT_TRUE(cell->ActiveInHierarchy());
}

TEST(Prefabs, UnknownPathGivesNothingAndLogs) {
  engine::Log::SetConsole(false);
  engine::LogCapture log;
  Prefabs prefabs;
  Scene scene;
  EXPECT_EQ(prefabs.Instantiate("No/Such/prefab", scene.Root()), nullptr);
  EXPECT_TRUE(log.Contains("No/Such/prefab"));
  // A failed call must not leave an empty child behind in the parent.
  EXPECT_EQ(scene.Root().ChildCount(), 0u);
  EXPECT_FALSE(prefabs.Has("No/Such/prefab"));
}

}  // namespace
