/*
 * Gathers the facts about the device and player and writes them into the text of a support mail.
 * CurrentFacts fills a SupportFacts from the platform and GameData, using LanguageCode for the
 * language, and Body turns any such struct into text without asking the device. The order of the
 * values in Body is the format of the fact line, as they carry no labels.
 */
#include "device/SupportMail.h"

#include <array>
#include <cctype>
#include <utility>

#include "engine/Platform.h"
#include "engine/Services.h"
#include "state/GameData.h"

namespace Quillet {

// The table is matched exactly, case included. "German" gives "DE" whatever the locale says, while
// "Japanese" is not listed, so a locale code "ja" gives "JA".
std::string SupportMail::LanguageCode(std::string_view systemLanguage, std::string_view localeLanguageCode) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 19> kCodes{{
      {"Afrikaans", "AF"}, {"Arabic", "AR"},   {"Czech", "CS"},      {"Danish", "DA"},     {"Dutch", "NL"},
      {"Finnish", "FI"},   {"French", "FR"},   {"German", "DE"},     {"Greek", "EL"},      {"Hungarian", "HU"},
      {"Indonesian", "ID"}, {"Italian", "IT"}, {"Norwegian", "NO"},  {"Polish", "PL"},     {"Portuguese", "PT"},
      {"Russian", "RU"},   {"Spanish", "ES"},  {"Swedish", "SV"},    {"Turkish", "TR"},
  }};
  for (const auto& [language, code] : kCodes) {
    if (language == systemLanguage) return std::string(code);
  }
  std::string code(localeLanguageCode);
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF.
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return code;
}

std::string SupportMail::Body(const SupportFacts& facts) {
  std::string id = facts.deviceId;
  // Removes each occurrence, not just a leading one: "Guest_12ab" becomes "12ab". The search
  // resumes at the same index because erasing moves the rest of the text there.
  for (size_t at = id.find("Guest_"); at != std::string::npos; at = id.find("Guest_", at)) id.erase(at, 6);
  std::string body(kBlankLines, '\n');
  body += kRule;
  body += '\n';
  const std::array<std::string, 8> values{id,
                                          facts.operatingSystem,
                                          facts.deviceModel,
                                          std::to_string(facts.screenWidth) + "-" + std::to_string(facts.screenHeight),
                                          facts.languageCode,
                                          std::to_string(facts.lastLevel),
                                          facts.appVersion,
                                          facts.countryCode};
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) body += '-';
    body += values[i];
  }
  body += '\n';
  body += kRule;
  return body;
}

SupportFacts SupportMail::CurrentFacts() {
  const engine::Platform& device = engine::Services::Device();
  SupportFacts facts;
  facts.deviceId = GameData::GetDeviceId();
  facts.operatingSystem = device.OperatingSystem();
  facts.deviceModel = device.DeviceModel();
  const engine::ScreenInfo screen = device.Screen();
  facts.screenWidth = screen.width;
  facts.screenHeight = screen.height;
  facts.languageCode = LanguageCode(device.SystemLanguage(), device.LocaleLanguageCode());
  facts.lastLevel = GameData::TryGetLastPlayingLevelOrder();
  facts.appVersion = device.AppVersion();
  facts.countryCode = GameData::GetISOCountryCode();
  return facts;
}

}  // namespace Quillet
