/*
 * Builds small scenes and checks the flat draw list made from them: which nodes are listed, in
 * what order, and with what alpha, sorting order and world corners. Names turns a list into node
 * names so that an order can be compared in one line. The same list answers raycasts, where the
 * item drawn last wins. A list is a snapshot, so the tests call BuildDrawList again after changing
 * the tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"

namespace {

using engine::Node;
using engine::Scene;

std::vector<std::string> Names(const engine::DrawList& list) {
  std::vector<std::string> names;
  for (const auto& item : list.Items()) names.push_back(item.node->Name());
  return names;
}

// Adds a child with an image, since a node with nothing to draw would not appear in the list.
Node& Drawn(Node& parent, const char* name) {
  Node& n = parent.AddChild(name);
  n.AddImage();
  return n;
}

TEST(DrawList, DepthFirstTreeOrderWithoutCanvases) {
  Scene scene;
  Node& a = Drawn(scene.Root(), "a");
  Drawn(a, "a1");
  Drawn(a, "a2");
  Drawn(scene.Root(), "b");
  scene.Root().AddChild("empty");  // nothing to draw: not listed
  EXPECT_EQ(Names(scene.BuildDrawList()), (std::vector<std::string>{"a", "a1", "a2", "b"}));
  // Child 1 is a2, so it moves ahead of a1. Sibling order decides draw order.
  a.Child(1).SetAsFirstSibling();
  EXPECT_EQ(Names(scene.BuildDrawList()), (std::vector<std::string>{"a", "a2", "a1", "b"}));
}

TEST(DrawList, CanvasSortingOrderComesBeforeTreeOrder) {
  Scene scene;
  Node& popup = scene.Root().AddChild("popupCanvas");
  popup.AddCanvas().sortingOrder = 10;
  Drawn(popup, "popup");
  Node& nestedPlain = popup.AddChild("nestedPlain");
  nestedPlain.AddCanvas().sortingOrder = -50;  // no override: draws with the popup's group
  Drawn(nestedPlain, "popupInner");
  Node& screen = scene.Root().AddChild("screenCanvas");
  screen.AddCanvas().sortingOrder = 0;
  Drawn(screen, "screen");
  Node& overlay = screen.AddChild("overlay");
  auto& overlayCanvas = overlay.AddCanvas();
  // With the override this nested canvas leaves its parent's group and sorts by its own 20. That
  // puts overlayItem after the popup, though its parent canvas has order 0.
  overlayCanvas.overrideSorting = true;
  overlayCanvas.sortingOrder = 20;
  Drawn(overlay, "overlayItem");
  Drawn(screen, "screenAfter");

  const auto list = scene.BuildDrawList();
  // The groups come out as 0, 10 and 20, with tree order inside each. popupInner keeps the popup's
  // 10 and not its own canvas's -50.
  EXPECT_EQ(Names(list), (std::vector<std::string>{"screen", "screenAfter", "popup", "popupInner", "overlayItem"}));
  EXPECT_EQ(list.Items()[3].sortingOrder, 10);
  EXPECT_EQ(list.Items()[4].sortingOrder, 20);
}

TEST(DrawList, InactiveAndInvisibleSubtreesAreLeftOutAndAlphaMultiplies) {
  Scene scene;
  Node& off = Drawn(scene.Root(), "off");
  Drawn(off, "offChild");
  off.SetActive(false);
  Node& hidden = Drawn(scene.Root(), "hidden");
  Drawn(hidden, "hiddenChild");
  hidden.SetLayer(engine::LayerManager::Invisible);
  Node& faded = Drawn(scene.Root(), "faded");
  faded.SetAlpha(0.5f);
  Node& inner = Drawn(faded, "inner");
  inner.SetAlpha(0.5f);

  const auto list = scene.BuildDrawList();
  EXPECT_EQ(Names(list), (std::vector<std::string>{"faded", "inner"}));
  EXPECT_FLOAT_EQ(list.Items()[0].alpha, 0.5f);
  // Alpha multiplies down the tree: 0.5 from the parent times 0.5 of its own gives 0.25.
  EXPECT_FLOAT_EQ(list.Items()[1].alpha, 0.25f);
  EXPECT_FLOAT_EQ(inner.EffectiveAlpha(), 0.25f);

  hidden.SetLayer(engine::LayerManager::UI);
  EXPECT_EQ(Names(scene.BuildDrawList()), (std::vector<std::string>{"hidden", "hiddenChild", "faded", "inner"}));
}

TEST(DrawList, ItemsCarryWorldCornersAndParts) {
  Scene scene;
  Node& label = scene.Root().AddChild("label");
  label.Transform().sizeDelta = {192, 384};
  label.AddText().text = "<color=#ff0000>HI</color>";
  const auto list = scene.BuildDrawList();
  ASSERT_EQ(list.Size(), 1u);
  const auto& item = list.Items()[0];
  EXPECT_EQ(item.image, nullptr);
  ASSERT_NE(item.text, nullptr);
  // World units are 192 canvas units here, so 192 by 384 becomes 1 by 2 around the centre. Corner
  // 0 is the lower left and corner 2 the upper right.
  EXPECT_FLOAT_EQ(item.corners[0].x, -0.5f);
  EXPECT_FLOAT_EQ(item.corners[0].y, -1.0f);
  EXPECT_FLOAT_EQ(item.corners[2].x, 0.5f);
  EXPECT_FLOAT_EQ(item.corners[2].y, 1.0f);
}

TEST(DrawList, RaycastHitsTheTopmostTargetInsideTurnedRects) {
  Scene scene;
  Node& below = Drawn(scene.Root(), "below");
  below.Transform().sizeDelta = {400, 400};
  Node& turned = Drawn(scene.Root(), "turned");
  turned.Transform().sizeDelta = {400, 40};
  // Turned by 45 degrees, the strip covers only a diagonal band of its bounding box, so a hit test
  // on the box alone would fail the checks below.
  turned.Transform().localRotation = 45;
  const auto list = scene.BuildDrawList();
  auto hitAt = [&](engine::Vec2 canvasPoint) -> std::string {
    const auto* hit = list.Raycast(scene.Canvas().ToWorld(canvasPoint));
    return hit ? hit->node->Name() : "";
  };
  EXPECT_EQ(hitAt({540, 960}), "turned");
  // Both offsets lie about 141 from the centre. This one runs along the strip, within its half
  // length of 200. The next runs across it, far beyond the half height of 20, but still inside the
  // 400 square below.
  EXPECT_EQ(hitAt({540 + 100, 960 - 100}), "turned");   // along the diagonal (up and right)
  EXPECT_EQ(hitAt({540 + 100, 960 + 100}), "below");    // off the diagonal
  EXPECT_EQ(hitAt({100, 100}), "");
  // Unlike Raycast, this returns every item under the point, here the strip and the square.
  EXPECT_EQ(list.RaycastAll(scene.Canvas().ToWorld({540, 960})).size(), 2u);
}

}  // namespace
