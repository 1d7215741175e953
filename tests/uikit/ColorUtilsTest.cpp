/*
 * Checks ColorUtils in three groups: reading HTML colour texts, mixing and converting colours, and
 * comparing them by channel. Float results go through ExpectColor, which allows a small error;
 * texts, integers and yes/no answers are compared exactly. The comparison tests matter most where
 * truncating and rounding a channel give different answers.
 */
#include "uikit/ColorUtils.h"

#include <gtest/gtest.h>

#include "engine/Log.h"

namespace Quillet {
namespace {

// The tolerance of 1e-4 is far below one 8-bit step (1/255, about 0.0039), so a channel that is
// off by one still fails.
void ExpectColor(const engine::Color& actual, float r, float g, float b, float a, const char* what) {
  EXPECT_NEAR(actual.r, r, 1e-4f) << what;
  EXPECT_NEAR(actual.g, g, 1e-4f) << what;
  EXPECT_NEAR(actual.b, b, 1e-4f) << what;
  EXPECT_NEAR(actual.a, a, 1e-4f) << what;
}

TEST(ColorUtils, ParsesEightDigitHtmlColours) {
  ExpectColor(ColorUtils::ParseHtml("FF000080"), 1, 0, 0, 128.0f / 255.0f, "FF000080");
  EXPECT_NEAR(ColorUtils::ParseHtml("FF000080").a, 0.502f, 0.001f);
  ExpectColor(ColorUtils::ParseHtml("06b22dff"), 6 / 255.0f, 178 / 255.0f, 45 / 255.0f, 1, "lower case");
  ExpectColor(ColorUtils::ParseHtml("06B22D"), 6 / 255.0f, 178 / 255.0f, 45 / 255.0f, 1, "six digits");
  engine::Log::SetConsole(false);
  engine::LogCapture log;
  // A leading '#', a wrong digit count and a non-hex letter all fall back to opaque white, and
  // each of the five texts logs one line.
  for (const char* bad : {"", "#FF000080", "FF00008", "GG000000", "FF0000800"}) {
    ExpectColor(ColorUtils::ParseHtml(bad), 1, 1, 1, 1, bad);
  }
  EXPECT_EQ(log.Count("ColorUtils.ParseHtml"), 5u);
}

TEST(ColorUtils, MixingAndConversions) {
  const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 0};
  ExpectColor(ColorUtils::LerpColor(red, blue, 0.25f), 0.75f, 0, 0.25f, 0.75f, "lerp");
  ExpectColor(ColorUtils::LerpColor(red, blue, 2.0f), 0, 0, 1, 0, "lerp clamps above");
  ExpectColor(ColorUtils::LerpColor(red, blue, -1.0f), 1, 0, 0, 1, "lerp clamps below");
  // The two factors are independent weights and the sum is not clamped: blue is 0 * 0.5 + 1 * 2 =
  // 2, alpha is 1 * 0.5 + 0 * 2 = 0.5.
  ExpectColor(ColorUtils::Blend(red, blue, 0.5f, 2.0f), 0.5f, 0, 2.0f, 0.5f, "blend");
  ExpectColor(ColorUtils::Gray({0.3f, 0.6f, 0.9f, 0.4f}), 0.6f, 0.6f, 0.6f, 0.4f, "gray");
  ExpectColor(ColorUtils::Convert(0x11223344u), 0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 0x44 / 255.0f, "rgba");
  // The top byte, AB, is ignored and alpha is 1.
  ExpectColor(ColorUtils::ConvertInt(0xAB112233u), 0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 1, "rgb");
  // Saturation replaced, hue and value kept; always opaque.
  ExpectColor(ColorUtils::UpdateS(0.5f, {1.0f, 0.0f, 0.0f, 0.2f}), 1, 0.5f, 0.5f, 1, "half-saturated red");
  // The largest channel stays at 1 and the smallest drops to 0. Green was halfway between them
  // (0.75 between 0.5 and 1), so it lands on 0.5.
  ExpectColor(ColorUtils::UpdateS(1.0f, {0.5f, 0.75f, 1.0f, 1}), 0, 0.5f, 1, 1, "full saturation");
  ExpectColor(ColorUtils::UpdateS(0.0f, {0.2f, 0.8f, 0.4f, 1}), 0.8f, 0.8f, 0.8f, 1, "no saturation");
}

TEST(ColorUtils, IntegerChannelsAndSameness) {
  struct Case {
    float v;
    int value;
  };
  // Channels are scaled by 255 and truncated: 0.5 gives 127.5 and so 127, 0.9999 gives 254.97 and
  // so 254.
  const Case cases[] = {{1.0f, 255}, {0.5f, 127}, {0.9999f, 254}, {0.0f, 0}, {0.001f, 0}, {0.004f, 1}};
  for (const Case& c : cases) EXPECT_EQ(ColorUtils::GetIntColor(c.v), c.value) << c.v;
  EXPECT_FALSE(ColorUtils::SameColorValue(0.9999f, 1.0f));
  EXPECT_TRUE(ColorUtils::SameColorValue(0.5f, 0.5004f));
  EXPECT_TRUE(ColorUtils::Same1({1, 0.5f, 0, 1}, {1, 0.5004f, 0, 1}));
  EXPECT_FALSE(ColorUtils::Same1({1, 0.5f, 0, 1}, {0.9999f, 0.5f, 0, 1}));
  // Same compares the rounded RRGGBBAA texts: 0.9999 rounds to FF.
  EXPECT_TRUE(ColorUtils::Same({1, 0.5f, 0, 1}, {0.9999f, 0.5f, 0, 1}));
  EXPECT_FALSE(ColorUtils::Same({1, 0, 0, 1}, {1, 0, 0, 0.5f}));
  EXPECT_EQ(ColorUtils::ToHtmlRGBA({1, 0, 0, 128.0f / 255.0f}), "FF000080");
  // Channels are clamped before they are written, and 0.5 rounds up to 80 hex (128), where
  // GetIntColor gives 127.
  EXPECT_EQ(ColorUtils::ToHtmlRGBA({2, -1, 0.5f, 1}), "FF0080FF");
}

}  // namespace
}  // namespace Quillet
