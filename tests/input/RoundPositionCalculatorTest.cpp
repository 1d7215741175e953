/*
 * Pins down the points on the unit circle for a given item count: none for zero or less, otherwise
 * exact positions in order.
 */
#include <gtest/gtest.h>

#include "input/RoundPositionCalculator.h"

namespace {

using Quillet::RoundPositionCalculator;

TEST(RoundPositionCalculator, NoPointsForNoItems) {
  EXPECT_TRUE(RoundPositionCalculator::positionForItemCount(0).empty());
  EXPECT_TRUE(RoundPositionCalculator::positionForItemCount(-3).empty());
}

TEST(RoundPositionCalculator, StartsAtTheTopAndRunsCounterClockwise) {
  const auto points = RoundPositionCalculator::positionForItemCount(4);
  ASSERT_EQ(points.size(), 4u);
  // Four items stand a quarter turn apart: 90, 180, 270 and 360 degrees.
  const float expected[4][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(points[i].x, expected[i][0], 1e-5f) << i;
    EXPECT_NEAR(points[i].y, expected[i][1], 1e-5f) << i;
  }
}

}  // namespace
