/*
 * Checks that FindFlash picks out the first frame that stands off from both its neighbours in the
 * same direction by more than a given jump, and that DescribeFlash names that frame, its direction
 * and the three readings.
 */
#include "platform/headless/FlashCheck.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using headless::FindFlash;

struct Case {
  const char* name;
  std::vector<double> brightness;
  std::optional<int> flashAt;  // none: no flash
};

TEST(FlashCheck, FindsOnlyAFrameThatJumpsAndComesBack) {
  // The jump is 12 throughout. In "brighter than one neighbour only" the 150 is 50 above the frame
  // before but just 10 above the one after, so it is no flash.
  const Case cases[] = {
      {"steady frames", {100, 100.5, 99.8, 100, 100.2}, std::nullopt},
      {"the shade gone for one frame", {98, 98, 207, 96, 94}, 2},
      {"one frame darker than both neighbours", {120, 121, 40, 119, 120}, 2},
      {"a shade coming up and staying", {200, 200, 80, 80, 80}, std::nullopt},
      {"a quick fade, one way", {200, 170, 140, 110, 80}, std::nullopt},
      {"a small flicker under the jump", {100, 108, 100, 108, 100}, std::nullopt},
      {"brighter than one neighbour only", {100, 100, 150, 140, 130}, std::nullopt},
      {"the first and last frames have one neighbour", {30, 100, 100, 100, 30}, std::nullopt},
      {"the first of two flashes", {100, 100, 30, 100, 100, 200, 100}, 2},
      {"too short to judge", {100, 200}, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto flash = FindFlash(c.brightness, 12.0);
    // A mismatch ends the test here, so *c.flashAt below is read only when it holds a value.
    ASSERT_EQ(flash.has_value(), c.flashAt.has_value()) << c.name;
    if (flash) {
      EXPECT_EQ(flash->frame, *c.flashAt) << c.name;
      EXPECT_EQ(flash->at, c.brightness[static_cast<size_t>(*c.flashAt)]) << c.name;
    }
  }
}

TEST(FlashCheck, SaysWhichFrameAndWhichWay) {
  const auto flash = FindFlash({98.0, 207.0, 95.8}, 12.0);
  ASSERT_TRUE(flash.has_value());
  EXPECT_EQ(headless::DescribeFlash(*flash), "frame 1 is brighter than both neighbours: 98.0 -> 207.0 -> 95.8");
}

}  // namespace
