/*
 * Pins down the exact text ValueShortCut gives for integers, floats and format strings. Values
 * from a thousand up are divided and get K, M or B; each table pairs an input with its full
 * expected text.
 */
#include "uikit/ValueShortCut.h"

#include <gtest/gtest.h>

namespace Quillet {
namespace {

TEST(ValueShortCut, IntegersGetThousandMillionBillionSuffixes) {
  struct Case {
    int64_t value;
    const char* text;
  };
  // Negative values are not shortened, and B is the largest suffix, so the greatest int64 keeps
  // ten digits before the point and is rounded to 15 digits in all.
  const Case cases[] = {
      {0, "0"},           {999, "999"},           {-5000, "-5000"},        {1000, "1K"},
      {1234, "1.234K"},   {1500, "1.5K"},         {999999, "999.999K"},    {1000000, "1M"},
      {2500000, "2.5M"},  {999999999, "999.999999M"}, {1000000000, "1B"}, {2147483647, "2.147483647B"},
      {9223372036854775807, "9223372036.85478B"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ValueShortCut::ShortForValue(c.value), c.text) << c.value;
    // Values that fit also go through the 32-bit overload, which must agree.
    if (c.value >= INT32_MIN && c.value <= INT32_MAX) {
      EXPECT_EQ(ValueShortCut::ShortForValue(static_cast<int32_t>(c.value)), c.text) << c.value;
    }
  }
}

TEST(ValueShortCut, FloatsUseInclusiveThresholdsAndFloatText) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.0f, "0"},    {12.5f, "12.5"},   {999.9f, "999.9"}, {1000.0f, "1K"},
      {1500.5f, "1.5005K"}, {1e6f, "1M"}, {2.5e9f, "2.5B"}, {3.4e38f, "3.4E+29B"},
  };
  for (const Case& c : cases) EXPECT_EQ(ValueShortCut::ShortForValue(c.value), c.text) << c.value;
}

TEST(ValueShortCut, FormatsApplyToTheScaledNumberOrTheValueItself) {
  struct Case {
    int32_t value;
    const char* format;
    const char* text;
  };
  // The format applies to the scaled number and the suffix follows: 1234567 becomes 1.234567,
  // which N0 rounds to 1, giving 1M. Below 1000 the value is formatted unscaled.
  const Case cases[] = {
      {1234, "{0}", "1.234K"},         {1234, "{0:F1}", "1.2K"},      {1250, "{0:0.##}", "1.25K"},
      {2500000, "x{0:F2}", "x2.50M"},  {999, "{0:F1}", "999.0"},      {999, "{0} coins", "999 coins"},
      {5, "{0:00}", "05"},             {1234567, "{0:N0}", "1M"},     {999, "{{{0}}}", "{999}"},
      {1500, "{0:#.#}", "1.5K"},       {500, "{0:#,0}", "500"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ValueShortCut::ShortForFormatValue(c.value, c.format), c.text) << c.value << " " << c.format;
  }
  EXPECT_EQ(ValueShortCut::ShortForFormatValue(int64_t{3000000000}, "{0:F1}"), "3.0B");
  EXPECT_EQ(ValueShortCut::ShortForFormatValue(1500.0f, "{0:F1}"), "1.5K");
  // FormatNumber only formats; it neither scales nor adds a suffix.
  EXPECT_EQ(ValueShortCut::FormatNumber("{0:N2}", 1234567.891), "1,234,567.89");
}

}  // namespace
}  // namespace Quillet
