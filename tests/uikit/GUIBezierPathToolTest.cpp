#include "uikit/GUIBezierPathTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Quillet {
namespace {

TEST(GUIBezierPathToolTest, ThreePointArcThroughItsMiddlePoint) {
  const std::vector<Vector3> points{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
  const std::vector<Vector3> path = GUIBezierPathTool::bezierPathForPoints(points, 10);
  ASSERT_EQ(path.size(), 20u);
  EXPECT_EQ(path[9], (Vector3{1, 1, 0}));
  EXPECT_EQ(path[19], (Vector3{2, 0, 0}));
  // Halfway along each span. The middle point's bisector is (1, 0.5), so the inner control
  // points are (0.5, 1) and (1.5, 1); the outer ones are the end points themselves.
  EXPECT_EQ(path[4], (Vector3{0.3125f, 0.5f, 0}));
  EXPECT_EQ(path[14], (Vector3{1.6875f, 0.5f, 0}));
  // Symmetric about x = 1.
  for (size_t i = 0; i < 9; ++i) {
    EXPECT_NEAR(path[i].x, 2.0f - path[18 - i].x, 1e-6f) << i;
    EXPECT_NEAR(path[i].y, path[18 - i].y, 1e-6f) << i;
  }
}

TEST(GUIBezierPathToolTest, TwoPointsGiveAStraightLineWithoutTheStart) {
  const std::vector<Vector3> points{{-1, 2, 0.5f}, {3, -2, 1.5f}};
  for (const int segments : {1, 4, 7}) {
    const std::vector<Vector3> path = GUIBezierPathTool::bezierPathForPoints(points, segments);
    ASSERT_EQ(path.size(), static_cast<size_t>(segments));
    for (int s = 1; s <= segments; ++s) {
      const Vector3 p = path[static_cast<size_t>(s - 1)];
      // On the line: x + y stays 1, and z follows x.
      EXPECT_NEAR(p.x + p.y, 1.0f, 1e-5f);
      EXPECT_NEAR(p.z, 0.5f + (p.x + 1.0f) / 4.0f, 1e-5f);
      EXPECT_GT(p.x, -1.0f);
    }
    EXPECT_EQ(path.back(), points.back());
  }
}

TEST(GUIBezierPathToolTest, FivePointStarFlightEndsOnTheTarget) {
  const std::vector<Vector3> points{{0, 0, 0}, {-0.3f, 1, 0}, {-0.3f, 2, 0}, {0.5f, 2.5f, 0.2f}, {2, 4, 1}};
  const std::vector<Vector3> path = GUIBezierPathTool::bezierPathForPoints(points, 5);
  ASSERT_EQ(path.size(), 20u);
  for (size_t span = 0; span < 4; ++span) EXPECT_EQ(path[span * 5 + 4], points[span + 1]) << span;
  for (const Vector3& p : path) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST(GUIBezierPathToolTest, DegenerateInputs) {
  EXPECT_TRUE(GUIBezierPathTool::bezierPathForPoints(std::vector<Vector3>{}, 5).empty());
  EXPECT_TRUE(GUIBezierPathTool::bezierPathForPoints(std::vector<Vector3>{{1, 1, 1}}, 5).empty());
  const std::vector<Vector3> two{{0, 0, 0}, {1, 0, 0}};
  EXPECT_TRUE(GUIBezierPathTool::bezierPathForPoints(two, 0).empty());
  // Points on top of each other (a coin already at its target) stay where they are.
  const std::vector<Vector3> same{{2, 3, 0}, {2, 3, 0}, {2, 3, 0}};
  const std::vector<Vector3> still = GUIBezierPathTool::bezierPathForPoints(same, 5);
  ASSERT_EQ(still.size(), 10u);
  for (const Vector3& p : still) {
    EXPECT_NEAR(p.x, 2.0f, 1e-5f);
    EXPECT_NEAR(p.y, 3.0f, 1e-5f);
  }
}

}  // namespace
}  // namespace Quillet
