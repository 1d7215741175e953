/*
 * Breaks a locale name into language, territory and modifier, then maps them to the engine's
 * language name. SystemLanguageForLocale drives the path: parse, settle the default locale, settle
 * Chinese by script or territory, then look the language up in a table. Nothing here reports an
 * error; a non-empty name without a usable language ends as "Unknown".
 */
#include "engine/Locale.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "engine/Utf.h"

namespace engine {
namespace {

bool AllAlpha(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// Alternative codes sit side by side ("iw" and "he", "in" and "id"), so either spelling resolves.
// Chinese is absent because SystemLanguageForLocale settles it before the lookup.
const std::map<std::string, std::string, std::less<>>& LanguageNames() {
  static const std::map<std::string, std::string, std::less<>> names = {
      {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},        {"be", "Belarusian"}, {"bg", "Bulgarian"},
      {"ca", "Catalan"},   {"cs", "Czech"},      {"da", "Danish"},        {"nl", "Dutch"},      {"en", "English"},
      {"et", "Estonian"},  {"fo", "Faroese"},    {"fi", "Finnish"},       {"fr", "French"},     {"de", "German"},
      {"el", "Greek"},     {"he", "Hebrew"},     {"iw", "Hebrew"},        {"hu", "Hungarian"},  {"is", "Icelandic"},
      {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},      {"ja", "Japanese"},   {"ko", "Korean"},
      {"lv", "Latvian"},   {"lt", "Lithuanian"}, {"nb", "Norwegian"},     {"nn", "Norwegian"},  {"no", "Norwegian"},
      {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},      {"ru", "Russian"},    {"hr", "SerboCroatian"},
      {"sr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sh", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},
      {"es", "Spanish"},   {"sv", "Swedish"},    {"th", "Thai"},          {"tr", "Turkish"},    {"uk", "Ukrainian"},
      {"vi", "Vietnamese"}, {"hi", "Hindi"},
  };
  return names;
}

}  // namespace

bool IsDefaultLocale(std::string_view locale, const LocaleParts& parts) {
  // The parts must come from parsing the same locale: "C.UTF-8" parses to language "c", so a
  // codeset does not hide the default.
  return locale.empty() || parts.language == "c" || parts.language == "posix";
}

LocaleParts ParseLocale(std::string_view locale) {
  LocaleParts parts;
  std::string_view rest = locale;
  // The modifier follows the codeset, so it is taken first; cutting at the dot first would lose
  // it. "sr_RS.UTF-8@latin" gives "latin" and, after both cuts, leaves "sr_RS".
  if (const size_t at = rest.find('@'); at != std::string_view::npos) {
    parts.modifier = engine::AsciiLower(rest.substr(at + 1));
    rest = rest.substr(0, at);
  }
  if (const size_t dot = rest.find('.'); dot != std::string_view::npos) rest = rest.substr(0, dot);
  // Subtags: language, then an optional four-letter script, then the territory.
  std::vector<std::string_view> tags;
  while (!rest.empty()) {
    const size_t cut = rest.find_first_of("_-");
    tags.push_back(rest.substr(0, cut));
    rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
  }
  if (tags.empty()) return parts;
  if (AllAlpha(tags[0])) parts.language = engine::AsciiLower(tags[0]);
  for (size_t i = 1; i < tags.size(); ++i) {
    const std::string_view tag = tags[i];
    // An explicit @modifier wins over a script subtag, which is then ignored.
    if (tag.size() == 4 && AllAlpha(tag) && parts.modifier.empty()) {
      parts.modifier = engine::AsciiLower(tag);  // "Hant" in "zh-Hant-TW" plays the part of "@hant"
    } else if ((tag.size() == 2 && AllAlpha(tag)) || (tag.size() == 3 && AllDigits(tag))) {
      // The first territory wins; the three-digit form is kept as it is, so "es-419" gives "419".
      if (parts.territory.empty()) parts.territory = engine::AsciiUpper(tag);
    }
  }
  return parts;
}

std::string SystemLanguageForLocale(std::string_view locale) {
  const LocaleParts parts = ParseLocale(locale);
  if (IsDefaultLocale(locale, parts)) return "English";
  if (parts.language == "zh") {
    // Script outranks territory: "zh-Hans-HK" is simplified, "zh_TW" traditional, and plain "zh"
    // simplified.
    const bool traditional = parts.modifier == "hant" ||
                             (parts.modifier != "hans" &&
                              (parts.territory == "TW" || parts.territory == "HK" || parts.territory == "MO"));
    return traditional ? "ChineseTraditional" : "ChineseSimplified";
  }
  const auto& names = LanguageNames();
  const auto it = names.find(parts.language);
  return it == names.end() ? "Unknown" : it->second;
}

}  // namespace engine
