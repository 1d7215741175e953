/*
 * Checks how text with colour tags is split into runs, each with its colour or none, and how those
 * tags are stripped. Other tags, unreadable colours and a closing tag with nothing open come
 * through as plain text.
 */
#include <gtest/gtest.h>

#include "engine/RichText.h"

namespace {

using engine::Color;
using engine::RichText;
using engine::RichTextSegment;
using Segments = std::vector<RichTextSegment>;

TEST(RichText, SegmentsColourRuns) {
  const Color red{1, 0, 0, 1};
  // Alpha 128 of 255 is about 0.502, so this is built from bytes to match #00ff0080 instead of
  // being written as 0.5.
  const Color half = Color::FromBytes(0, 255, 0, 128);
  struct Case {
    const char* markup;
    Segments expected;
  };
  // Colours nest: closing the tag around B returns to red for C, and closing the outer one leaves
  // D with none.
  const Case cases[] = {
      {"plain", {{"plain", std::nullopt}}},
      {"", {}},
      {"Get <color=#ff0000>50</color> coins", {{"Get ", std::nullopt}, {"50", red}, {" coins", std::nullopt}}},
      {"<color=red>A<color=#00ff0080>B</color>C</color>D", {{"A", red}, {"B", half}, {"C", red}, {"D", std::nullopt}}},
      {"<color=\"#FF0000\">quoted</color>", {{"quoted", red}}},
      {"<color=#ff0000>unclosed", {{"unclosed", red}}},
      {"a < b <b>bold</b>", {{"a < b <b>bold</b>", std::nullopt}}},        // other tags stay as text
      {"<color=nope>x</color>", {{"<color=nope>x</color>", std::nullopt}}},  // not a colour: literal
      {"stray </color> close", {{"stray </color> close", std::nullopt}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.markup);
    EXPECT_EQ(RichText::Segment(c.markup), c.expected);
  }
}

TEST(RichText, StripRemovesOnlyColourTags) {
  EXPECT_EQ(RichText::Strip("Get <color=#ff0000>50</color> coins"), "Get 50 coins");
  // Three-digit hex is not a colour, so nothing here is a tag.
  EXPECT_EQ(RichText::Strip("<color=#fff>x</color>"), "<color=#fff>x</color>");
}

}  // namespace
