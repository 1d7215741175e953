#include <gtest/gtest.h>

#include "engine/DesignCanvas.h"
#include "engine/DrawList.h"
#include "engine/Scene.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Scene;
using engine::Vec2;

constexpr float kEps = 1e-4f;

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, kEps);
  EXPECT_NEAR(actual.y, expected.y, kEps);
}

TEST(DesignCanvas, CanvasAndWorldPointsConvertBothWays) {
  const engine::DesignCanvas canvas;
  struct Case {
    Vec2 canvasPoint;
    Vec2 world;
  };
  const Case cases[] = {
      {{0, 0}, {-2.8125f, 5}},           // top left
      {{540, 960}, {0, 0}},              // centre
      {{1080, 1920}, {2.8125f, -5}},     // bottom right
      {{540, 768}, {0, 1}},              // one world unit is a tenth of the height: 192 units
  };
  for (const auto& c : cases) {
    ExpectNear(canvas.ToWorld(c.canvasPoint), c.world);
    ExpectNear(canvas.ToCanvas(c.world), c.canvasPoint);
  }
  EXPECT_FLOAT_EQ(canvas.UnitsPerWorldUnit(), 192.0f);
}

TEST(RectTransform, RootIsTheDesignCanvasTenWorldUnitsHigh) {
  Scene scene;
  const auto corners = scene.Root().WorldCorners();
  ExpectNear(corners[0], {-2.8125f, -5});
  ExpectNear(corners[2], {2.8125f, 5});
  EXPECT_FLOAT_EQ(scene.Root().Width(), 1080);
  EXPECT_FLOAT_EQ(scene.Root().Height(), 1920);
}

// One child of the 1080 x 1920 root per case: its rect and where its pivot lands.
TEST(RectTransform, RectFollowsAnchorsPivotAndOffsets) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedRect;
    Vec2 expectedLocalPosition;  // pivot in the root's space (origin at the canvas centre)
  };
  const Case cases[] = {
      {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
       {-100, -50, 200, 100}, {0, 0}},
      {"pivot at lower left, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 20}, {200, 100},
       {0, 0, 200, 100}, {10, 20}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-540, -960, 1080, 1920}, {0, 0}},
      {"top bar, pivot at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, {-540, -100, 1080, 100},
       {0, 960}},
      {"lower-left corner anchor", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {50, 60}, {0, 0, 50, 60}, {-510, -920}},
      {"right half with a margin", {0.5f, 0}, {1, 1}, {1, 0.5f}, {-20, 0}, {-20, 0}, {-520, -960, 520, 1920},
       {520, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    Node& node = scene.Root().AddChild("n");
    auto& t = node.Transform();
    t.anchorMin = c.anchorMin;
    t.anchorMax = c.anchorMax;
    t.pivot = c.pivot;
    t.anchoredPosition = c.anchoredPosition;
    t.sizeDelta = c.sizeDelta;
    const Rect r = node.LocalRect();
    EXPECT_NEAR(r.x, c.expectedRect.x, kEps);
    EXPECT_NEAR(r.y, c.expectedRect.y, kEps);
    EXPECT_NEAR(r.width, c.expectedRect.width, kEps);
    EXPECT_NEAR(r.height, c.expectedRect.height, kEps);
    ExpectNear(node.LocalPosition(), c.expectedLocalPosition);
    ExpectNear(node.WorldPosition(), c.expectedLocalPosition / 192.0f);
  }
}

TEST(RectTransform, OffsetsMoveOneCornerAndKeepTheOther) {
  Scene scene;
  Node& node = scene.Root().AddChild("panel");
  auto& t = node.Transform();
  t.SetAnchors({0, 0}, {1, 1});
  t.SetOffsetMin({10, 20});
  t.SetOffsetMax({-30, -40});
  ExpectNear(t.OffsetMin(), {10, 20});
  ExpectNear(t.OffsetMax(), {-30, -40});
  ExpectNear(t.sizeDelta, {-40, -60});
  ExpectNear(t.anchoredPosition, {-10, -10});
  EXPECT_NEAR(node.Width(), 1040, kEps);
  EXPECT_NEAR(node.Height(), 1860, kEps);
  // The world corners sit 10/20 in from the lower left and 30/40 in from the upper right.
  const auto corners = node.WorldCorners();
  ExpectNear(corners[0], Vec2{-530, -940} / 192.0f);
  ExpectNear(corners[2], Vec2{510, 920} / 192.0f);

  t.pivot = {0, 1};  // a different pivot changes nothing about the corners
  t.SetOffsetMin({10, 20});
  t.SetOffsetMax({-30, -40});
  ExpectNear(node.WorldCorners()[0], Vec2{-530, -940} / 192.0f);
}

TEST(RectTransform, WorldPositionGoesThroughScaledAndRotatedParents) {
  Scene scene;
  Node& parent = scene.Root().AddChild("parent");
  parent.Transform().anchoredPosition = {192, 0};  // one world unit right of the centre
  parent.Transform().localScale = {2, 2};
  parent.Transform().localRotation = 90;
  Node& child = parent.AddChild("child");
  child.Transform().anchoredPosition = {96, 0};
  // 96 canvas units, doubled, turned a quarter to point up: one world unit above the parent.
  ExpectNear(parent.WorldPosition(), {1, 0});
  ExpectNear(child.WorldPosition(), {1, 1});
  // The child's 100 x 100 rect is 200 x 200 canvas units on screen, turned.
  const auto corners = child.WorldCorners();
  ExpectNear(corners[0], Vec2{1 + 100.0f / 192, 1 - 100.0f / 192});

  child.SetWorldPosition({0, 0});
  ExpectNear(child.WorldPosition(), {0, 0});
  ExpectNear(child.Transform().anchoredPosition, {0, 96});  // in the parent's turned, scaled space
}

TEST(RectTransform, ReparentingCanKeepTheWorldPosition) {
  Scene scene;
  Node& a = scene.Root().AddChild("a");
  a.Transform().anchoredPosition = {300, -200};
  a.Transform().localScale = {0.5f, 0.5f};
  Node& b = scene.Root().AddChild("b");
  b.Transform().anchoredPosition = {-100, 50};
  const Vec2 before = b.WorldPosition();
  ASSERT_TRUE(b.SetParent(a, /*keepWorldPosition=*/true));
  ExpectNear(b.WorldPosition(), before);
  const Vec2 anchoredUnderA = b.Transform().anchoredPosition;
  // Without keeping, the anchored position stays and now means somewhere else.
  ASSERT_TRUE(b.SetParent(scene.Root()));
  ExpectNear(b.Transform().anchoredPosition, anchoredUnderA);
  EXPECT_GT(Vec2::Distance(b.WorldPosition(), before), 0.1f);
}

TEST(RectTransform, SizeWithCurrentAnchorsAndCanvasPointsInLocalSpace) {
  Scene scene;
  Node& bar = scene.Root().AddChild("bar");
  bar.Transform().SetAnchors({0, 0.5f}, {1, 0.5f});
  bar.SetSizeWithCurrentAnchors(engine::Axis::Horizontal, 800);
  bar.SetSizeWithCurrentAnchors(engine::Axis::Vertical, 50);
  EXPECT_NEAR(bar.Width(), 800, kEps);
  EXPECT_NEAR(bar.Height(), 50, kEps);
  EXPECT_NEAR(bar.Transform().sizeDelta.x, -280, kEps);
  // The canvas centre is the bar's pivot; 100 canvas units right and up (y down in the canvas).
  ExpectNear(bar.CanvasToLocal({640, 860}), {100, 100});
}

// A right-to-left parent lays each child out as its mirror image; the stored values stay as
// written, so the same layout code serves both directions.
TEST(RectTransform, RightToLeftMirrorsEachChildsPlacement) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition;
    float rotation;
  };
  const Case cases[] = {
      {"anchored top left, moved in", {0, 1}, {0, 1}, {0.5f, 0.5f}, {85, -80}, 0},
      {"stretched over the left third", {0, 0}, {0.33f, 1}, {0, 0.5f}, {12, 30}, 0},
      {"centred, off to the right, tilted", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.2f, 0.7f}, {300, -40}, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Vec2 corners[2][4];
    for (const bool rightToLeft : {false, true}) {
      Scene scene;
      Node& screen = scene.Root().AddChild("screen");
      screen.Transform().SetAnchors({0, 0}, {1, 1});
      screen.Transform().sizeDelta = {0, 0};
      if (rightToLeft) screen.SetLayoutDirection(engine::LayoutDirection::RightToLeft);
      Node& node = screen.AddChild("node");
      node.Transform().SetAnchors(c.anchorMin, c.anchorMax);
      node.Transform().pivot = c.pivot;
      node.Transform().anchoredPosition = c.anchoredPosition;
      node.Transform().sizeDelta = {140, 90};
      node.Transform().localRotation = c.rotation;
      const auto world = node.WorldCorners();
      for (int i = 0; i < 4; ++i) corners[rightToLeft][i] = world[static_cast<size_t>(i)];
      // A point placed through the mirrored layout reads back the same, and the stored x is
      // the one an unmirrored layout would give the mirrored point.
      const Vec2 stored = node.Transform().anchoredPosition;
      node.SetLocalPosition(node.LocalPosition());
      ExpectNear(node.Transform().anchoredPosition, stored);
    }
    // Mirrored about the screen's centre line: lower-left <-> lower-right, upper-left <-> upper-right.
    const int partner[4] = {3, 2, 1, 0};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(corners[1][i].x, -corners[0][partner[i]].x, kEps);
      EXPECT_NEAR(corners[1][i].y, corners[0][partner[i]].y, kEps);
    }
  }
}

TEST(RectTransform, ADirectionSetBelowHoldsForItsSubtreeAndTheDrawList) {
  Scene scene;
  Node& screen = scene.Root().AddChild("screen");
  screen.Transform().SetAnchors({0, 0}, {1, 1});
  screen.Transform().sizeDelta = {0, 0};
  Node& board = screen.AddChild("board");  // keeps its own order
  board.Transform().SetAnchors({0, 0}, {1, 1});
  board.Transform().sizeDelta = {0, 0};
  board.SetLayoutDirection(engine::LayoutDirection::LeftToRight);
  Node& cell = board.AddChild("cell");
  cell.Transform().SetAnchors({0, 0.5f}, {0, 0.5f});
  cell.Transform().anchoredPosition = {100, 0};
  cell.AddImage();
  Node& icon = screen.AddChild("icon");
  icon.Transform().SetAnchors({0, 0.5f}, {0, 0.5f});
  icon.Transform().anchoredPosition = {100, 0};
  icon.AddImage();
  screen.SetLayoutDirection(engine::LayoutDirection::RightToLeft);
  EXPECT_TRUE(screen.LaysOutRightToLeft());
  EXPECT_TRUE(icon.LaysOutRightToLeft());
  EXPECT_FALSE(board.LaysOutRightToLeft());
  EXPECT_NEAR(icon.LocalPosition().x, 440, kEps);   // 100 in from the right edge
  EXPECT_NEAR(cell.LocalPosition().x, -440, kEps);  // 100 in from the left edge, as written
  // A node made later, or moved in, takes the direction of its new parent.
  Node& late = icon.AddChild("late");
  EXPECT_TRUE(late.LaysOutRightToLeft());
  ASSERT_TRUE(late.SetParent(board));
  EXPECT_FALSE(late.LaysOutRightToLeft());
  const engine::DrawList list = engine::DrawList::Build(scene.Root());
  for (const engine::DrawItem& item : list.Items()) {
    EXPECT_EQ(item.rightToLeft, item.node == &icon) << item.node->Name();
  }
  screen.SetLayoutDirection(engine::LayoutDirection::Inherit);
  EXPECT_FALSE(icon.LaysOutRightToLeft());
  EXPECT_NEAR(icon.LocalPosition().x, -440, kEps);
}

}  // namespace
