#include "engine/Utf.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf, RoundTripsThroughUtf16AndCountsUnits) {
  struct Case {
    std::string utf8;
    size_t utf16Units;
  };
  const Case cases[] = {
      {"", 0},
      {"WORD", 4},
      {"straße", 6},
      {"İSTANBUL", 8},
      {"مرحبا", 5},
      {"中文", 2},
      {"a\xF0\x9F\x98\x80z", 4},  // one emoji is a surrogate pair
  };
  for (const auto& c : cases) {
    const std::u16string wide = engine::Utf8ToUtf16(c.utf8);
    EXPECT_EQ(wide.size(), c.utf16Units) << c.utf8;
    EXPECT_EQ(engine::Utf16Length(c.utf8), c.utf16Units) << c.utf8;
    EXPECT_EQ(engine::Utf16ToUtf8(wide), c.utf8);
    EXPECT_EQ(engine::Utf32ToUtf8(engine::Utf8ToUtf32(c.utf8)), c.utf8);
  }
  EXPECT_EQ(engine::Utf8ToUtf16("a\xF0\x9F\x98\x80"), (std::u16string{u'a', 0xD83D, 0xDE00}));
}

TEST(Utf, MalformedInputBecomesReplacementCharacters) {
  struct Case {
    std::string bytes;
    std::u32string expected;
  };
  const Case cases[] = {
      {"a\xFFz", U"a\uFFFDz"},              // byte that never starts a character
      {"a\xE2\x82z", U"a\uFFFDz"},          // truncated three-byte sequence: one replacement
      {"\xC0\xAF", U"\uFFFD\uFFFD"},        // overlong slash
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xE2\x82", U"\uFFFD"},              // cut at the end of the text
  };
  for (const auto& c : cases) EXPECT_EQ(engine::Utf8ToUtf32(c.bytes), c.expected) << c.bytes;

  // A lone surrogate in UTF-16 must not produce invalid UTF-8.
  EXPECT_EQ(engine::Utf16ToUtf8(std::u16string{u'x', 0xD800, u'y'}), "x\xEF\xBF\xBDy");
  EXPECT_EQ(engine::Utf16ToUtf8(std::u16string{0xDC00}), "\xEF\xBF\xBD");

  std::string appended;
  for (const char32_t cp : {U'A', char32_t{0xE9}, char32_t{0xD800}, char32_t{0x1F600}, char32_t{0x110000}}) {
    engine::AppendUtf8(appended, cp);
  }
  EXPECT_EQ(appended, "A\xC3\xA9\xEF\xBF\xBD\xF0\x9F\x98\x80\xEF\xBF\xBD");
}

TEST(Utf, ValidationRejectsWhatDecodingWouldReplace) {
  const struct {
    const char* bytes;
    bool valid;
  } cases[] = {
      {"", true},
      {"plain", true},
      {"\xe2\x82\xac", true},        // euro sign
      {"\xef\xbf\xbd", true},        // a real U+FFFD is valid
      {"\xf0\x9f\x98\x80", true},    // beyond the BMP
      {"\xe2\x82", false},            // cut short
      {"\xc0\xaf", false},            // overlong "/"
      {"\xed\xa0\x80", false},        // surrogate
      {"\xf4\x90\x80\x80", false},    // past U+10FFFF
      {"\x80", false},                // lone continuation byte
      {"ok\xff", false},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(Utf, RepairReplacesEachMaximalInvalidSubpart) {
  struct Case {
    std::string in, out;
  };
  const std::string r = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"plain ascii", "plain ascii"},
      {"caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80"},
      {"a\xFFz", "a" + r + "z"},
      {"lone \x80 continuation", "lone " + r + " continuation"},
      {"cut \xE2\x9C", "cut " + r},                      // one replacement for the whole cut sequence
      {"overlong \xC0\xAF", "overlong " + r + r},         // C0 never starts a sequence
      {"surrogate \xED\xA0\x80", "surrogate " + r + r + r},
      {"too big \xF4\x90\x80\x80", "too big " + r + r + r + r},
      {"\xE2\x9C" "A", r + "A"},
  };
  for (const Case& c : cases) {
    std::string text = c.in;
    EXPECT_EQ(engine::RepairUtf8(text), c.in != c.out) << c.in;
    EXPECT_EQ(text, c.out) << c.in;
  }
}

}  // namespace
