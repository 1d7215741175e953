// The support mail's language codes and its body, character for character.
#include "device/SupportMail.h"

#include <gtest/gtest.h>

namespace Quillet {
namespace {

TEST(SupportMailTest, LanguageCodeFromTheSystemLanguageElseTheLocale) {
  struct Case {
    const char* system;
    const char* locale;
    const char* code;
  };
  // Norwegian with locale nb gives NO, so a known system language wins over the locale. For an
  // unknown one the locale is used in capitals, ms becoming MS, and with no locale either the code
  // stays empty.
  const Case cases[] = {
      {"German", "de", "DE"},      {"Japanese", "ja", "JA"},   {"Dutch", "nl", "NL"},
      {"Greek", "el", "EL"},       {"Norwegian", "nb", "NO"},  {"Czech", "cs", "CS"},
      {"Unknown", "ms", "MS"},     {"English", "en", "EN"},    {"Unknown", "", ""},
      {"Portuguese", "pt", "PT"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SupportMail::LanguageCode(c.system, c.locale), c.code) << c.system << "/" << c.locale;
  }
}

TEST(SupportMailTest, BodyIsTwentyBlankLinesThenTheFactsBetweenTwoRules) {
  SupportFacts facts;
  // The body shows this id as 3f2a-77: the part up to the underscore is left out, while the hyphen
  // inside the id stays.
  facts.deviceId = "Guest_3f2a-77";
  facts.operatingSystem = "Android OS 13";
  facts.deviceModel = "Pixel";
  facts.screenWidth = 1080;
  facts.screenHeight = 2400;
  facts.languageCode = "JA";
  facts.lastLevel = 42;
  facts.appVersion = "1.8.7";
  facts.countryCode = "jp";
  const std::string rule(54, '-');
  // There is no line feed after the closing rule, and the comparison is exact, so adding one would
  // fail here.
  EXPECT_EQ(SupportMail::Body(facts),
            std::string(20, '\n') + rule + "\n3f2a-77-Android OS 13-Pixel-1080-2400-JA-42-1.8.7-jp\n" + rule);
  EXPECT_EQ(SupportMail::kRule.size(), 54u);
}

}  // namespace
}  // namespace Quillet
