#pragma once
// Locale names as systems give them ("fr_FR.UTF-8", "pt-BR", "zh-Hant-TW", "ar") and the engine's
// name for their language ("French", "Portuguese", "ChineseTraditional", "Arabic"): the desktop
// reads them from the environment, a browser from the page.

#include <string>
#include <string_view>

namespace engine {

// The parts of a locale name "language[_TERRITORY][.codeset][@modifier]"; "-" also separates the
// territory ("pt-BR"). Language lower-case, territory upper-case.
struct LocaleParts {
  std::string language;
  std::string territory;
  std::string modifier;
};
LocaleParts ParseLocale(std::string_view locale);

// The C locale (or none) is what a process gets with nothing set: English texts.
bool IsDefaultLocale(std::string_view locale, const LocaleParts& parts);

// "Unknown" when the engine's list has no entry for the language.
std::string SystemLanguageForLocale(std::string_view locale);

}  // namespace engine
