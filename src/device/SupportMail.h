#pragma once
// The support mail's contents: a blank space for the player's words, then one line of the facts
// support needs (device id without its "Guest_" prefix, system, model, screen size, language,
// last level, version, country) between two rules, so the player sees what is sent.

#include <string>
#include <string_view>

namespace Quillet {

struct SupportFacts {
  std::string deviceId;  // as stored, "Guest_" prefix and all
  std::string operatingSystem;
  std::string deviceModel;
  int screenWidth = 0;
  int screenHeight = 0;
  std::string languageCode;
  int lastLevel = 0;
  std::string appVersion;
  std::string countryCode;
};

class SupportMail {
 public:
  static constexpr std::string_view kRule = "------------------------------------------------------";
  static constexpr int kBlankLines = 20;

  // The code support reads for the device's system language ("German" -> "DE"); a language
  // without its own code gives the locale's language code in upper case ("" when unreadable).
  static std::string LanguageCode(std::string_view systemLanguage, std::string_view localeLanguageCode);
  static std::string Body(const SupportFacts& facts);
  // The facts of this device and player, from the platform and the store.
  static SupportFacts CurrentFacts();
};

}  // namespace Quillet
