/*
 * Checks the conversion between numbers and text against known results and against the standard
 * library. Writing has to give the shortest text that reads back as the same value, first for a
 * fixed table and then for thousands of random bit patterns compared with std::to_chars. Reading
 * has to accept and refuse the same texts as std::from_chars, with the added demand that the whole
 * text is used up.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "engine/NumberText.h"
#include "engine/Random.h"

namespace {

using engine::ShortestText;

// The exponent form is taken where it is shorter: 100000 becomes "1e+05", while 12345 stays as it
// is. Float has its own table because 0.1f is "0.1" as a float but would need many more digits
// once widened to double.
TEST(NumberText, WritesTheShortestFormThatReadsBack) {
  const struct {
    double value;
    const char* text;
  } doubles[] = {
      {0.0, "0"},          {-0.0, "-0"},        {0.5, "0.5"},          {2.25, "2.25"},
      {1e-07, "1e-07"},    {100000.0, "1e+05"}, {12345.0, "12345"},    {-3.75, "-3.75"},
      {0.001, "0.001"},    {1e300, "1e+300"},   {0.1 + 0.2, "0.30000000000000004"},
      {123456789.0, "123456789"},               {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const auto& c : doubles) EXPECT_EQ(ShortestText(c.value), c.text) << c.text;

  const struct {
    float value;
    const char* text;
  } floats[] = {
      {0.1f, "0.1"}, {1.0f, "1"}, {0.75f, "0.75"}, {3.4028235e38f, "3.4028235e+38"}, {1e-45f, "1e-45"},
  };
  for (const auto& c : floats) EXPECT_EQ(ShortestText(c.value), c.text) << c.text;
  EXPECT_EQ(ShortestText(std::numeric_limits<float>::quiet_NaN()), "nan");
}

// Where the standard library has the floating-point to_chars, the texts are the same.
template <typename T, typename Bits>
void ExpectSameAsToChars(std::uint64_t seed) {
  // A fixed seed gives the same values on each run, so a mismatch can be reproduced.
  engine::Random random(seed);
  for (int i = 0; i < 20000; ++i) {
    Bits bits = 0;
    // Joins draws of 32 bits: one for a float, two for a double with the first in the high half.
    // The shift is done in 64 bits because shifting a 32-bit value by 32 is undefined.
    for (size_t b = 0; b < sizeof(Bits); b += 4) bits = static_cast<Bits>((static_cast<std::uint64_t>(bits) << 32) | random.NextUInt());
    T value;
    std::memcpy(&value, &bits, sizeof value);
    if (value != value) continue;  // NaN payloads and signs are not compared
    char buffer[64];
    // to_chars writes no terminating zero, so the text is cut at the returned pointer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    ASSERT_EQ(ShortestText(value), std::string(buffer, result.ptr));
  }
  // Random bits seldom give short, round numbers, where the choice between plain and exponent form
  // matters, so some are listed here.
  for (const T value : {T(1), T(10), T(0.25), T(1234.5), T(1e-5), T(65536), T(1e15), T(1e16), T(1e-4)}) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(ShortestText(value), std::string(buffer, result.ptr));
  }
}

TEST(NumberText, MatchesTheStandardConversionOverRandomBitPatterns) {
  ExpectSameAsToChars<double, std::uint64_t>(11);
  ExpectSameAsToChars<float, std::uint32_t>(12);
}

}  // namespace

namespace {

TEST(NumberText, ReadsNumbersAsTheStandardConversionDoes) {
  const char* const cases[] = {"0", "-0", "12", "2.5", "-3.75", "1e-07", "1e+05", "nan", "inf", "-inf", ".5", "5.",
                               "", "+1", " 1", "1 ", "0x10", "-0x1p3", "abc", "1e999", "--1", "1.2.3", "3e"};
  for (const char* text : cases) {
    const std::string_view view(text);
    // Both start at 42 so that a refused text can be seen to leave the output untouched.
    double expected = 42, got = 42;
    const auto result = std::from_chars(view.data(), view.data() + view.size(), expected);
    // from_chars stops at the first character it cannot use and still reports success, so "1 "
    // would pass as 1 without the check that the end was reached.
    const bool standard = result.ec == std::errc{} && result.ptr == view.data() + view.size() && !view.empty();
    EXPECT_EQ(engine::ParseDecimal(view, got), standard) << text;
    // Comparing the value with itself is false only for NaN, which would never equal the parsed
    // result either.
    if (standard && expected == expected) {
      EXPECT_EQ(got, expected) << text;
    }
    if (!standard) {
      EXPECT_EQ(got, 42) << text;
    }
  }
}

}  // namespace
