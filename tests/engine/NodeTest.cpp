/*
 * Checks the scene's tree of nodes: lookup, sibling order, moves between parents, component search
 * and delayed destruction. Nodes are created through their parent and handled by reference, so the
 * expectations compare addresses to show that the very same node or component was found.
 * Destroying only marks a subtree; the removal comes with the scene's step, and a node moved out
 * before then is kept.
 */
#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

using engine::Node;
using engine::Scene;

TEST(Node, FindsByPathByNameAndByTag) {
  Scene scene;
  Node& home = scene.Root().AddChild("Home");
  Node& panel = home.AddChild("Panel");
  Node& play = panel.AddChild("PlayButton");
  play.SetTag("PlayView");
  Node& hidden = home.AddChild("Hidden");
  hidden.SetTag("CoinTarget");
  hidden.SetActive(false);

  EXPECT_EQ(scene.Find("Home/Panel/PlayButton"), &play);
  EXPECT_EQ(home.Find("Panel/PlayButton"), &play);
  EXPECT_EQ(scene.Find("Home/Missing"), nullptr);
  // An empty path finds nothing, not the root.
  EXPECT_EQ(scene.Find(""), nullptr);
  EXPECT_EQ(scene.Find("Home/Hidden"), &hidden);  // paths reach inactive nodes
  EXPECT_EQ(scene.Root().FindByName("PlayButton"), &play);
  EXPECT_EQ(scene.FindWithTag("PlayView"), &play);
  EXPECT_EQ(scene.FindWithTag("CoinTarget"), nullptr);
  EXPECT_EQ(scene.FindWithTag("CoinTarget", /*includeInactive=*/true), &hidden);
  // The path text begins with the root's name, while the paths given to the scene's Find above
  // begin below the root.
  EXPECT_EQ(play.Path(), "Root/Home/Panel/PlayButton");
}

TEST(Node, SiblingOrderCanBeChanged) {
  Scene scene;
  Node& a = scene.Root().AddChild("a");
  Node& b = scene.Root().AddChild("b");
  Node& c = scene.Root().AddChild("c");
  // The order goes from a, b, c to b, c, a. Index 99 is then cut to the last place, giving b, a,
  // c, and the final move gives c, b, a.
  a.SetAsLastSibling();
  EXPECT_EQ(&scene.Root().Child(0), &b);
  EXPECT_EQ(&scene.Root().Child(2), &a);
  c.SetSiblingIndex(99);  // clamped
  EXPECT_EQ(c.SiblingIndex(), 2u);
  c.SetAsFirstSibling();
  EXPECT_EQ(c.SiblingIndex(), 0u);
}

TEST(Node, RefusesMovesThatWouldBreakTheTree) {
  engine::Log::SetConsole(false);
  engine::LogCapture log;
  Scene scene;
  Scene other;
  Node& a = scene.Root().AddChild("a");
  Node& inner = a.AddChild("inner");
  // The four refusals are a move under its own descendant, under itself, into another scene, and a
  // move of the root. Each one leaves the tree as it was and logs one line.
  EXPECT_FALSE(a.SetParent(inner));
  EXPECT_FALSE(a.SetParent(a));
  EXPECT_FALSE(a.SetParent(other.Root()));
  EXPECT_FALSE(scene.Root().SetParent(a));
  EXPECT_EQ(a.Parent(), &scene.Root());
  EXPECT_EQ(log.Lines().size(), 4u);
}

TEST(Node, ComponentsAreFoundOnTheNodeAndBelow) {
  struct Marker : engine::Component {};
  struct Other : engine::Component {};
  Scene scene;
  Node& top = scene.Root().AddChild("top");
  Node& off = top.AddChild("off");
  off.SetActive(false);
  Marker& hiddenMarker = off.AddComponent<Marker>();
  Node& on = top.AddChild("on");
  Marker& marker = on.AddComponent<Marker>();
  EXPECT_EQ(top.GetComponent<Marker>(), nullptr);
  // The inactive child comes first in the tree, so this search has to skip it to reach the marker
  // on the active one. With inactive nodes included, the earlier one wins.
  EXPECT_EQ(top.GetComponentInChildren<Marker>(), &marker);
  EXPECT_EQ(top.GetComponentInChildren<Marker>(/*includeInactive=*/true), &hiddenMarker);
  EXPECT_EQ(top.GetComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(top.GetComponentsInChildren<Marker>(true).size(), 2u);
  EXPECT_EQ(top.GetComponentInChildren<Other>(), nullptr);
  EXPECT_EQ(marker.GetComponent<Marker>(), &marker);
}

TEST(Node, DestroyedSubtreeMovedOutBeforeTheEndOfTheFrameSurvives) {
  Scene scene;
  Node& doomed = scene.Root().AddChild("doomed");
  Node& rescued = doomed.AddChild("rescued");
  doomed.Destroy();
  EXPECT_TRUE(rescued.IsDestroying());
  // The move out of the marked subtree also clears the mark, which had reached this node through
  // its parent.
  rescued.SetParent(scene.Root());
  EXPECT_FALSE(rescued.IsDestroying());
  scene.Step(1.0 / 60);
  EXPECT_EQ(scene.Find("doomed"), nullptr);
  EXPECT_EQ(scene.Find("rescued"), &rescued);
}

}  // namespace
