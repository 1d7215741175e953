#include "engine/TextShaper.h"

#include <gtest/gtest.h>

#include "engine/Utf.h"

namespace {

TEST(TextShaper, ArabicIsJoinedAndInVisualOrder) {
  struct Case {
    const char* logical;
    std::u32string visual;
  };
  const Case cases[] = {
      // meem reh hah beh alef: initial, final (reh never joins left), initial, medial, final.
      {"مرحبا", U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
      // kaf teh alef beh: the beh after alef stands alone.
      {"كتاب", U"\uFE8F\uFE8E\uFE98\uFEDB"},
      // lam + alef become one ligature, isolated or final.
      {"لا", U"\uFEFB"},
      {"سلام", U"\uFEE1\uFEFC\uFEB3"},
      // one letter alone: isolated form
      {"ب", U"\uFE8F"},
      // Hebrew has no joining forms, only the order changes.
      {"שלום", U"םולש"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::Utf8ToUtf32(engine::ShapeRightToLeft(c.logical)), c.visual) << c.logical;
  }
}

TEST(TextShaper, TextWithoutRightToLeftLettersIsUnchanged) {
  for (const char* text : {"", "Hello, World 42", "(Level) 7", "İSTANBUL", "straße", "中文", "a\nb"}) {
    EXPECT_EQ(engine::ShapeRightToLeft(text), text);
  }
}

TEST(TextShaper, MixedTextKeepsLeftToRightRunsReadable) {
  struct Case {
    const char* logical;
    std::u32string visual;
  };
  const std::u32string hello = U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3";  // shaped "مرحبا" in visual order
  const Case cases[] = {
      {"Level 5 مرحبا", hello + U" Level 5"},
      {"مرحبا 12", U"12 " + hello},
      {"مرحبا 2024 كتاب", U"\uFE8F\uFE8E\uFE98\uFEDB 2024 " + hello},
      {"(مرحبا)", U"(" + hello + U")"},  // brackets mirrored so they still enclose the word
      {"كتاب\nمرحبا", U"\uFE8F\uFE8E\uFE98\uFEDB\n" + hello},  // each line on its own
      {"\u200Fمرحبا", hello},  // direction marks do not reach the renderer
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::Utf8ToUtf32(engine::ShapeRightToLeft(c.logical)), c.visual) << c.logical;
  }
}

TEST(TextShaper, DetectsRightToLeftLetters) {
  struct Case {
    const char* text;
    bool rightToLeft;
  };
  const Case cases[] = {
      {"", false},          {"WORD", false},          {"123 !?", false},          {"مرحبا", true},
      {"Level مرحبا", true}, {"שלום", true},           {"\uFEFB", true},           {"ﻣ", true},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::ContainsRightToLeft(c.text), c.rightToLeft) << c.text;
}

TEST(Utf, CaseMappingFollowsTheLanguage) {
  struct Case {
    const char* text;
    const char* language;
    const char* upper;
  };
  const Case cases[] = {
      {"straße", "de", "STRASSE"},      // grows by one letter
      {"istanbul", "tr", "İSTANBUL"},  // dotted capital I in Turkish
      {"istanbul", "TR", "İSTANBUL"},  // the game passes upper-case codes
      {"istanbul", "en", "ISTANBUL"},
      {"istanbul", "", "ISTANBUL"},
      {"été", "fr", "ÉTÉ"},
      {"mot", "fr_FR", "MOT"},
      {"мир", "ru", "МИР"},
      {"λόγος", "el", "ΛΟΓΟΣ"},  // Greek capitals drop the accents
      {"مرحبا", "ar", "مرحبا"},  // no case in Arabic
      {"", "de", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::ToUpper(c.text, c.language), c.upper) << c.text << " " << c.language;

  EXPECT_EQ(engine::ToLower("ISTANBUL", "tr"), "ıstanbul");
  EXPECT_EQ(engine::ToLower("İSTANBUL", "tr"), "istanbul");
  EXPECT_EQ(engine::ToLower("ÉTÉ", "fr"), "été");
}

TEST(Utf, LongTextUpperCasesWhole) {
  // Growth beyond the first buffer guess must not cut the text.
  std::string text;
  std::string expected;
  for (int i = 0; i < 500; ++i) {
    text += "ß";
    expected += "SS";
  }
  EXPECT_EQ(engine::ToUpper(text, "de"), expected);
}

}  // namespace
