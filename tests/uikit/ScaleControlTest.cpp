#include "uikit/ScaleControl.h"

#include <gtest/gtest.h>

#include "support/FakePlatform.h"
#include "engine/Services.h"

namespace Quillet {
namespace {

TEST(ScaleControlTest, RatioAgainstDesignCanvas) {
  struct Case {
    float width, height, ratio;
  };
  const Case cases[] = {
      {1080, 1920, 1.0f},   // the design shape
      {1080, 2400, 1.0f},   // narrower than 9:16 is capped
      {1536, 2048, 0.75f},  // 3:4 tablet
      {1200, 1600, 0.75f},
      {1920, 1080, 0.31640625f},  // landscape desktop window
      {0, 1920, 1.0f},            // degenerate sizes do not divide by zero
      {1080, 0, 1.0f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(ScaleControl::RatioFor(c.width, c.height), c.ratio) << c.width << "x" << c.height;
  }
}

TEST(ScaleControlTest, CurrentRatioComesFromThePlatformScreenAndIsKept) {
  engine::FakePlatform platform;
  platform.screen.width = 1536;
  platform.screen.height = 2048;
  engine::ScopedServices services({nullptr, &platform, nullptr, nullptr});
  ScaleControl::Reset();
  EXPECT_FLOAT_EQ(ScaleControl::currentRatio(), 0.75f);
  platform.screen.width = 1080;  // cached: a later change of the answer is not seen
  EXPECT_FLOAT_EQ(ScaleControl::currentRatio(), 0.75f);

  ScaleControl::SetScreenSize(1080, 2400);  // a front end's own screen wins
  EXPECT_FLOAT_EQ(ScaleControl::currentRatio(), 1.0f);
  ScaleControl::Reset();
}

}  // namespace
}  // namespace Quillet
