// The engine's text functions go to the installed backend; with none they fall back to rules
// that need no Unicode tables, so a port that has not installed one yet still shows its texts.
#include "engine/TextBackend.h"

#include <gtest/gtest.h>

#include "engine/TextShaper.h"
#include "engine/Utf.h"

namespace {

class Marking final : public engine::TextBackend {
 public:
  std::string ToUpper(std::string_view utf8, std::string_view language) const override {
    return "U[" + std::string(utf8) + "|" + std::string(language) + "]";
  }
  std::string ToLower(std::string_view utf8, std::string_view language) const override {
    return "L[" + std::string(utf8) + "|" + std::string(language) + "]";
  }
  std::string ShapeRightToLeft(std::string_view utf8) const override { return "S[" + std::string(utf8) + "]"; }
  bool ContainsRightToLeft(std::string_view utf8) const override { return utf8.starts_with("rtl"); }
  std::vector<size_t> LineBreaks(std::string_view, std::string_view) const override { return {}; }
};

TEST(TextBackend, EngineFunctionsGoToTheInstalledBackendUntilTheScopeEnds) {
  const Marking marking;
  const std::string before = engine::ToUpper("straße", "de");
  {
    engine::ScopedTextBackend scoped(&marking);
    EXPECT_EQ(engine::ToUpper("abc", "tr"), "U[abc|tr]");
    EXPECT_EQ(engine::ToLower("ABC", ""), "L[ABC|]");
    EXPECT_TRUE(engine::ContainsRightToLeft("rtl text"));
    EXPECT_EQ(engine::ShapeRightToLeft("rtl text"), "S[rtl text]");
    // Texts without right-to-left letters are never handed to the shaper.
    EXPECT_EQ(engine::ShapeRightToLeft("plain"), "plain");
  }
  EXPECT_EQ(engine::ToUpper("straße", "de"), before);
}

TEST(TextBackend, FallbackMapsAsciiAndShapesRightToLeftText) {
  engine::ScopedTextBackend none(nullptr);
  EXPECT_EQ(engine::ToUpper("word été 42", "fr"), "WORD éTé 42");
  EXPECT_EQ(engine::ToLower("WORD ÉTÉ", "fr"), "word ÉtÉ");
  const struct {
    const char* text;
    bool rightToLeft;
  } cases[] = {{"", false}, {"Level 3", false}, {"мир", false}, {"مرحبا", true}, {"שלום", true}, {"\uFEFB", true}};
  for (const auto& c : cases) EXPECT_EQ(engine::ContainsRightToLeft(c.text), c.rightToLeft) << c.text;
  // Joined and in display order by the portable shaper (the desktop's FriBidi agrees: see
  // PortableShaperTest).
  EXPECT_EQ(engine::ShapeRightToLeft("مرحبا"), "\uFE8E\uFE92\uFEA3\uFEAE\uFEE3");
}

}  // namespace
