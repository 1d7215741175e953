/*
 * Runs brace-item formatting over small strings: FormatText fills items from a list of arguments,
 * while FormatItems hands index and spec to a callback that writes the replacement.
 */
#include "engine/TextFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(TextFormat, ItemsTakeTheirArgumentsAndEverythingElseStays) {
  // With two arguments, index 2 is out of range and its item stays as written. Specs and
  // alignments are accepted but change nothing, and doubled braces become single ones.
  const struct {
    const char* format;
    const char* expected;
  } cases[] = {
      {"Level {0}", "Level 7"},
      {"{0}{0}", "77"},
      {"{1} before {0}", "EUR before 7"},
      {"{0:F1} with a spec", "7 with a spec"},
      {"{0,4}", "7"},
      {"{{0}} and }}", "{0} and }"},
      {"{2} has no argument", "{2} has no argument"},
      {"{00} {x} {} {-1}", "{00} {x} {} {-1}"},
      {"open {0", "open {0"},
      {"{a{0}", "{a7"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::FormatText(c.format, {"7", "EUR"}), c.expected) << c.format;
}

TEST(TextFormat, TheWriterSeesIndexAndSpecAndMayDecline) {
  std::string seen;
  const std::string out = engine::FormatItems("a{0:N0}b{1}c{3:x}", [&](size_t index, std::string_view spec, std::string& to) {
    seen += std::to_string(index) + "[" + std::string(spec) + "]";
    // Returning false keeps the item's source text, so {3:x} survives in the output.
    if (index == 3) return false;
    to += "#";
    return true;
  });
  EXPECT_EQ(out, "a#b#c{3:x}");
  EXPECT_EQ(seen, "0[N0]1[]3[x]");
}

}  // namespace
