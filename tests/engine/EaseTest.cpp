/*
 * Checks the easing curves as plain functions from progress to value. All of them must start at 0,
 * end at 1, clamp progress outside that range and survive a trip through their name. A table then
 * compares chosen points with values worked out by hand, and a sweep checks which curves may leave
 * the range 0 to 1 on the way.
 */
#include "engine/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Ease;
using engine::EaseValue;

// Kept by hand, so a new curve is covered by the first test only once it is added here.
const std::vector<Ease> kAllEases = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,     Ease::InOutSine,   Ease::InQuad,
    Ease::OutQuad,   Ease::InOutQuad,  Ease::InCubic,     Ease::OutCubic,    Ease::InOutCubic,
    Ease::InQuart,   Ease::OutQuart,   Ease::InOutQuart,  Ease::InQuint,     Ease::OutQuint,
    Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,     Ease::InOutExpo,   Ease::InCirc,
    Ease::OutCirc,   Ease::InOutCirc,  Ease::InBack,      Ease::OutBack,     Ease::InOutBack,
    Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndRoundTripsItsName) {
  for (const Ease ease : kAllEases) {
    SCOPED_TRACE(std::string(engine::EaseName(ease)));
    EXPECT_DOUBLE_EQ(EaseValue(ease, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(EaseValue(ease, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(EaseValue(ease, -0.5), 0.0);  // clamped
    EXPECT_DOUBLE_EQ(EaseValue(ease, 1.5), 1.0);
    // Each name must be unique for this to hold, as a shared name could lead back to only one of
    // its curves.
    EXPECT_EQ(engine::EaseFromName(engine::EaseName(ease)), ease);
    // Near the ends every curve is near its end values (no jumps).
    EXPECT_NEAR(EaseValue(ease, 0.999), 1.0, 0.05);
  }
  // The name must match exactly. Anything else gives an empty optional and not the default curve.
  EXPECT_FALSE(engine::EaseFromName("outquad").has_value());
  EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}

TEST(Ease, MidpointsMatchTheStandardCurves) {
  struct Case {
    Ease ease;
    double t;
    double expected;
  };
  // The In and Out forms mirror each other, so their midpoints add up to 1: OutBounce 0.765625 and
  // InBounce 0.234375. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and at 0.75 it is 1 - 0.125 =
  // 0.875.
  const std::vector<Case> cases = {
      {Ease::Linear, 0.25, 0.25},
      {Ease::OutQuad, 0.5, 0.75},
      {Ease::InQuad, 0.5, 0.25},
      {Ease::InOutQuad, 0.25, 0.125},
      {Ease::InOutQuad, 0.75, 0.875},
      {Ease::InCubic, 0.5, 0.125},
      {Ease::OutCubic, 0.5, 0.875},
      {Ease::InOutCubic, 0.5, 0.5},
      {Ease::InQuart, 0.5, 0.0625},
      {Ease::OutQuart, 0.5, 0.9375},
      {Ease::InSine, 0.5, 1.0 - std::cos(M_PI / 4.0)},
      {Ease::OutSine, 0.5, std::sin(M_PI / 4.0)},
      {Ease::InOutSine, 0.5, 0.5},
      {Ease::InExpo, 0.5, std::pow(2.0, -5.0)},
      {Ease::OutExpo, 0.5, 1.0 - std::pow(2.0, -5.0)},
      {Ease::OutBounce, 0.5, 0.765625},
      {Ease::InBounce, 0.5, 0.234375},
      {Ease::InBack, 0.5, 2.70158 * 0.125 - 1.70158 * 0.25},
      {Ease::OutBack, 0.5, 1.0 - 2.70158 * 0.125 + 1.70158 * 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-9);
  }
}

TEST(Ease, BackAndElasticOvershootWhileOthersStayInRange) {
  double maxOutBack = 0.0;
  double minInBack = 0.0;
  double maxOutElastic = 0.0;
  // Samples 0.01 to 0.99 and leaves out the ends, which are fixed at 0 and 1 for every curve.
  for (int i = 1; i < 100; ++i) {
    const double t = i / 100.0;
    maxOutBack = std::max(maxOutBack, EaseValue(Ease::OutBack, t));
    minInBack = std::min(minInBack, EaseValue(Ease::InBack, t));
    maxOutElastic = std::max(maxOutElastic, EaseValue(Ease::OutElastic, t));
    for (const Ease ease : {Ease::OutQuad, Ease::InOutCubic, Ease::OutBounce, Ease::InOutSine}) {
      EXPECT_GE(EaseValue(ease, t), 0.0);
      EXPECT_LE(EaseValue(ease, t), 1.0);
    }
  }
  // OutBack is already about 1.088 at 0.5, and InBack about -0.088 there, so both limits are
  // passed with room to spare.
  EXPECT_GT(maxOutBack, 1.05);
  EXPECT_LT(minInBack, -0.05);
  EXPECT_GT(maxOutElastic, 1.1);
}

}  // namespace
