/*
 * Checks that ExpandView stretches a rectangle over its parent, first through the static SetRect
 * on a bare transform, then as a component whose effect shows after one scene step.
 */
#include "uikit/ExpandView.h"

#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/Scene.h"

namespace Quillet {
namespace {

TEST(ExpandViewTest, SetRectPlacesTheOffsetsFromEachEdge) {
  engine::RectTransform trs;
  trs.SetAnchors({0, 0}, {1, 1});
  trs.pivot = {0.25f, 0.75f};  // the pivot must not matter
  // The arguments run left, top, right, bottom. In a 200 by 100 parent that leaves 200 - 10 - 30 =
  // 160 by 100 - 20 - 40 = 40.
  ExpandView::SetRect(trs, 10, 20, 30, 40);
  EXPECT_EQ(trs.OffsetMin(), (engine::Vec2{10, 40}));
  EXPECT_EQ(trs.OffsetMax(), (engine::Vec2{-30, -20}));

  const engine::Rect parent{0, 0, 200, 100};
  EXPECT_EQ(trs.LocalRect(parent).width, 160);
  EXPECT_EQ(trs.LocalRect(parent).height, 40);
}

TEST(ExpandViewTest, ComponentCoversItsParentWithABleedOnFirstUpdate) {
  engine::Scene scene;
  engine::Node& parent = scene.Root().AddChild("panel");
  parent.Transform().sizeDelta = {400, 300};
  engine::Node& child = parent.AddChild("background");
  child.Transform().sizeDelta = {50, 50};
  child.Transform().anchoredPosition = {12, -7};
  child.AddComponent<ExpandView>();
  scene.Step(1.0 / 60.0);

  const engine::RectTransform& trs = child.Transform();
  EXPECT_EQ(trs.anchorMin, (engine::Vec2{0, 0}));
  EXPECT_EQ(trs.anchorMax, (engine::Vec2{1, 1}));
  // The old size and position are overwritten, and the child reaches one unit past each edge: 400
  // + 2 = 402 wide, 300 + 2 = 302 high.
  EXPECT_EQ(trs.OffsetMin(), (engine::Vec2{-1, -1}));
  EXPECT_EQ(trs.OffsetMax(), (engine::Vec2{1, 1}));
  EXPECT_EQ(child.LocalRect().width, 402);
  EXPECT_EQ(child.LocalRect().height, 302);
}

}  // namespace
}  // namespace Quillet
