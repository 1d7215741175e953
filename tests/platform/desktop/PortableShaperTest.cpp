// The portable shaper (what platforms without a Unicode library draw right-to-left text with)
// against the desktop's FriBidi: the same joined forms in the same display order for every text
// of the Arabic interface and for the mixed texts the game builds.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/PortableShaper.h"
#include "engine/Resources.h"
#include "platform/desktop/DesktopText.h"

namespace {

void ExpectSameAsFriBidi(const std::string& text) {
  EXPECT_EQ(engine::PortableShapeRightToLeft(text), desktop::DesktopText::Instance().ShapeRightToLeft(text)) << text;
}

TEST(PortableShaper, AgreesWithFriBidiOnEveryArabicInterfaceText) {
  const auto bytes = engine::ReadFileBytes(VERBOSA_SOURCE_DIR "/assets/Language/art");
  ASSERT_TRUE(bytes.has_value());
  const nlohmann::json texts = nlohmann::json::parse(*bytes);
  int compared = 0;
  for (const auto& [key, value] : texts.items()) {
    if (!value.is_string()) continue;
    ExpectSameAsFriBidi(value.get<std::string>());
    ++compared;
  }
  EXPECT_GT(compared, 20);
}

TEST(PortableShaper, AgreesWithFriBidiOnMixedTexts) {
  const char* const cases[] = {
      "مستوى 5",        "5 مستوى",       "المستوى 12 من 20", "لا",      "لأن الإجابة",   "سلام",
      "Level 3 مستوى",  "مرحبا World!",  "(كلمة)",           "50%",     "الساعة 12:30", "عربي\nسطر ثان",
      "كتبَ",           "ـــ",           "ء",               "plain",   "",              "  مسافة  ",
  };
  for (const char* text : cases) ExpectSameAsFriBidi(text);
}

}  // namespace
