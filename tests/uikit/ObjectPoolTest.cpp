/*
 * Exercises two pools that build copies of a template and hand them out again: ObjectPoolSimple, a
 * component that keeps the copies under its own node, and SimpleObjectPool, a plain object that
 * parks them under a cache node. Both get their copies from the builder that Template returns. The
 * builder adds a WakeCounter, whose shared count tells whether a copy has been activated yet.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "uikit/ObjectPoolSimple.h"
#include "uikit/SimpleObjectPool.h"

namespace Quillet {
namespace {

// Counts how often a copy woke, to show that idle copies wait unwoken.
class WakeCounter : public engine::Component {
 public:
  // Shared by all copies and kept between tests, so a test that reads it sets it to 0 first.
  static inline int woke = 0;

 protected:
  void Awake() override { ++woke; }
};

engine::Prefabs::Builder Template() {
  return [](engine::Node& root) {
    root.AddImage();
    root.AddComponent<WakeCounter>();
    root.AddChild("Label").AddText();
  };
}

TEST(ObjectPoolTest, ComponentFillsToCapacityAndGrowsOneCopyPerRequest) {
  engine::Scene scene;
  WakeCounter::woke = 0;
  engine::Node& poolNode = scene.Root().AddChild("Pool");
  // The pool fills as the component is added, before any step: two copies, both inactive and
  // therefore not yet awake.
  ObjectPoolSimple& pool = poolNode.AddComponent<ObjectPoolSimple>(Template(), 2);
  ASSERT_EQ(pool.avaiable().size(), 2u);
  EXPECT_EQ(poolNode.ChildCount(), 2u);
  EXPECT_EQ(WakeCounter::woke, 0);
  for (engine::Node* idle : pool.avaiable()) EXPECT_FALSE(idle->ActiveSelf());

  std::vector<engine::Node*> taken;
  for (int i = 0; i < 4; ++i) taken.push_back(pool.New());
  EXPECT_EQ(pool.used().size(), 4u);
  EXPECT_TRUE(pool.avaiable().empty());
  EXPECT_EQ(poolNode.ChildCount(), 4u);
  // Two copies came from the stock and two were built on request; each woke once, when handed out.
  EXPECT_EQ(WakeCounter::woke, 4);
  std::vector<std::string> names;
  for (engine::Node* node : taken) {
    EXPECT_TRUE(node->ActiveInHierarchy());
    EXPECT_NE(node->Find("Label"), nullptr);
    names.push_back(node->Name());
  }
  // The two initial copies come off the stack last first; the others are made on demand.
  EXPECT_EQ(names, (std::vector<std::string>{"id1", "id0", "id2", "id3"}));
}

TEST(ObjectPoolTest, ReturnedCopiesAreReusedLastInFirstOut) {
  engine::Scene scene;
  engine::Node& cache = scene.Root().AddChild("Cache");
  engine::Node& board = scene.Root().AddChild("Board");
  SimpleObjectPool pool;
  pool.objectTemplate = Template();
  pool.transformCache = &cache;
  pool.localPos = {10, 20, 0};

  engine::Node* a = pool.New(board);
  engine::Node* b = pool.New(board);
  ASSERT_NE(a, b);
  EXPECT_EQ(a->Parent(), &board);
  EXPECT_EQ(a->LocalPosition(), (engine::Vec2{10, 20}));
  EXPECT_EQ(pool.Peek(), pool.Peek()) << "peeking takes nothing";
  // The two copies handed out count too, next to the idle one that Peek shows.
  EXPECT_EQ(pool.Count(), 3u);

  pool.Return(a);
  pool.Return(b);
  EXPECT_EQ(a->Parent(), &cache);
  EXPECT_FALSE(a->ActiveSelf());
  // b was returned last and so comes first, then a; the copy that was idle before them stays
  // below.
  EXPECT_EQ(pool.New(), b);
  EXPECT_EQ(pool.New(), a);

  // A node the pool never handed out is left where it is.
  engine::Node& stranger = board.AddChild("Stranger");
  pool.Return(&stranger);
  EXPECT_EQ(stranger.Parent(), &board);
  EXPECT_TRUE(stranger.ActiveSelf());
  EXPECT_EQ(pool.Count(), 3u);
}

TEST(ObjectPoolTest, ClearDestroysEveryCopy) {
  engine::Scene scene;
  engine::Node& cache = scene.Root().AddChild("Cache");
  SimpleObjectPool pool;
  pool.objectTemplate = Template();
  pool.transformCache = &cache;
  pool.initialCapacity = 3;
  pool.Initialize();
  // One copy is out when Clear runs, so both the idle and the handed-out ones have to go.
  pool.New();
  pool.Clear();
  EXPECT_EQ(pool.Count(), 0u);
  // Count drops at once, while the nodes are looked for only after a step has carried out their
  // destruction.
  scene.Step(1.0 / 60.0);
  EXPECT_EQ(cache.ChildCount(), 0u);

  SimpleObjectPool empty;  // no template: nothing to hand out
  empty.transformCache = &cache;
  empty.initialCapacity = 2;
  empty.Initialize();
  EXPECT_EQ(empty.New(), nullptr);
}

}  // namespace
}  // namespace Quillet
