// Line wrapping at the break opportunities of the installed text backend (ICU here), measured by
// a fixed width per character so no font is involved: ten units a character, so a box of 40
// takes four.
#include "engine/TextWrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TextBackend.h"
#include "engine/TextShaper.h"
#include "engine/Utf.h"

namespace {

constexpr int kUnit = 10;

struct Wrapped {
  std::vector<std::string> lines;
  bool forced = false;
};

Wrapped Wrap(std::string_view utf8, int maxWidth, std::string_view language = {}) {
  const std::u32string text = engine::Utf8ToUtf32(utf8);
  Wrapped out;
  const auto measure = [](size_t begin, size_t end) { return static_cast<int>(end - begin) * kUnit; };
  for (const engine::WrappedLine& line : engine::WrapText(text, maxWidth, measure, language)) {
    out.lines.push_back(engine::Utf32ToUtf8(std::u32string_view(text).substr(line.begin, line.end - line.begin)));
    out.forced = out.forced || line.forced;
  }
  return out;
}

struct Case {
  const char* name;
  const char* text;
  int maxWidth;
  std::vector<std::string> lines;
  bool forced;
  bool needsDictionary;  // Thai words are found by ICU's dictionary; the fallback cannot
  const char* language = "";
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"english at spaces", "one two three four", 90, {"one two", "three", "four"}, false, false},
      {"english fits whole", "one two", 70, {"one two"}, false, false},
      {"english after a hyphen", "a well-known word", 80, {"a well-", "known", "word"}, false, false},
      {"spaces at line ends dropped", "  one   two  ", 50, {"one", "two"}, false, false},
      {"new lines kept", "one\n\ntwo", 200, {"one", "", "two"}, false, false},
      {"no break at a no-break space", "10\u00a0km away", 70, {"10\u00a0km", "away"}, false, false},
      // Japanese: between any two characters, never before "。", "、", "」" or small kana.
      {"japanese", "今日は良い天気です。", 40, {"今日は良", "い天気で", "す。"}, false, false, "ja"},
      {"japanese comma", "はい、そうです", 20, {"は", "い、", "そう", "です"}, false, false, "ja"},
      {"japanese quote", "彼は「はい」と言った", 50, {"彼は「は", "い」と言っ", "た"}, false, false, "ja"},
      {"chinese", "我们今天去公园玩，你想一起来吗？", 40, {"我们今天", "去公园", "玩，你想", "一起来", "吗？"}, false, false,
       "zh"},
      // A compound with no opportunity is cut where the box ends rather than running out of it.
      {"german compound", "Donaudampfschifffahrtsgesellschaftskapitän", 100,
       {"Donaudampf", "schifffahr", "tsgesellsc", "haftskapit", "än"}, true, false, "de"},
      {"german compound among words", "Der Donaudampfschifffahrtsgesellschaftskapitän kommt", 100,
       {"Der", "Donaudampf", "schifffahr", "tsgesellsc", "haftskapit", "än kommt"}, true, false, "de"},
      {"a character wider than the box", "ab", 5, {"a", "b"}, true, false},
      {"combining marks stay on their letter", "e\u0301e\u0301e\u0301", 20, {"e\u0301", "e\u0301", "e\u0301"}, true,
       false},
      {"thai words", "สวัสดีครับ", 70, {"สวัสดี", "ครับ"}, false, true, "th"},
  };
  return cases;
}

void ExpectCases(bool dictionary) {
  for (const Case& c : Cases()) {
    if (c.needsDictionary && !dictionary) continue;
    const Wrapped wrapped = Wrap(c.text, c.maxWidth, c.language);
    EXPECT_EQ(wrapped.lines, c.lines) << c.name;
    EXPECT_EQ(wrapped.forced, c.forced) << c.name;
  }
}

TEST(TextWrap, BreaksWhereTheLanguageAllows) { ExpectCases(true); }

// The fallback rules (no backend installed) give the same lines for these texts.
TEST(TextWrap, FallbackRulesWrapTheSameTexts) {
  engine::ScopedTextBackend none(nullptr);
  ExpectCases(false);
}

// Arabic arrives shaped into display order; its first words must be on the top line, each line
// still in display order: the lines are what shaping each line's words on their own gives.
TEST(TextWrap, RightToLeftLinesKeepTheirReadingOrder) {
  struct RtlCase {
    const char* name;
    std::vector<std::string> logicalLines;
    int maxWidth;
  };
  const RtlCase cases[] = {
      {"words", {"واحد اثنان", "ثلاثة أربعة", "خمسة"}, 110},
      {"with a number", {"لديك 25", "قطعة نقدية"}, 100},
      {"hebrew", {"שלום עולם", "טוב"}, 90},
  };
  for (const RtlCase& c : cases) {
    std::string logical;
    std::vector<std::string> expected;
    for (const std::string& line : c.logicalLines) {
      logical += (logical.empty() ? "" : " ") + line;
      expected.push_back(engine::ShapeRightToLeft(line));
    }
    const Wrapped wrapped = Wrap(engine::ShapeRightToLeft(logical), c.maxWidth, "ar");
    EXPECT_EQ(wrapped.lines, expected) << c.name;
    EXPECT_FALSE(wrapped.forced) << c.name;
  }
}

TEST(TextWrap, OpportunitiesAreByteOffsetsInsideTheText) {
  struct OffsetsCase {
    const char* text;
    std::vector<size_t> offsets;
  };
  const OffsetsCase cases[] = {
      {"", {}},
      {"word", {}},
      {"ab cd", {3}},
      {"日本語", {3, 6}},
      {"é-è x", {3, 6}},  // after the hyphen and after the space
  };
  for (const OffsetsCase& c : cases) {
    EXPECT_EQ(engine::LineBreakOpportunities(c.text), c.offsets) << c.text;
    engine::ScopedTextBackend none(nullptr);
    EXPECT_EQ(engine::LineBreakOpportunities(c.text), c.offsets) << c.text << " (fallback)";
  }
}

// A backend that answers with offsets a wrapper cannot use (out of order, past the end, inside a
// character) does not make wrapping fail.
TEST(TextWrap, UnusableOpportunitiesFromABackendAreDropped) {
  class Careless final : public engine::TextBackend {
   public:
    std::string ToUpper(std::string_view utf8, std::string_view) const override { return std::string(utf8); }
    std::string ToLower(std::string_view utf8, std::string_view) const override { return std::string(utf8); }
    std::string ShapeRightToLeft(std::string_view utf8) const override { return std::string(utf8); }
    bool ContainsRightToLeft(std::string_view) const override { return false; }
    std::vector<size_t> LineBreaks(std::string_view, std::string_view) const override { return {0, 2, 4, 3, 5, 99}; }
  };
  const Careless careless;
  engine::ScopedTextBackend scoped(&careless);
  EXPECT_EQ(engine::LineBreakOpportunities("aé bc"), (std::vector<size_t>{4, 5}));  // 2 is inside "é", 3 goes back
  EXPECT_EQ(Wrap("aé bc", 30).lines, (std::vector<std::string>{"aé", "bc"}));
}

}  // namespace
