#include "levelgen/LanguageRules.h"

#include "engine/Utf.h"

namespace levelgen {
namespace {

const std::vector<LanguageRules>& Table() {
  static const std::vector<LanguageRules> table = {
      {"us", "en", "English", false, false, false, u"", false, 500},
      {"fr", "fr", "French", true, false, false, u"", false},
      {"de", "de", "German", false, false, true, u"ÄÖÜ", false},
      {"es", "es", "Spanish", true, false, false, u"Ñ", false},
      {"it", "it", "Italian", true, false, false, u"", false},
      {"pt", "pt", "Portuguese", true, false, false, u"", false},
      {"nl", "nl", "Dutch", false, false, false, u"", false},
      {"sv", "sv", "Swedish", false, false, false, u"ÅÄÖ", false},
      {"da", "da", "Danish", false, false, false, u"ÆØÅ", false},
      {"no", "nb", "Norwegian", false, false, false, u"ÆØÅ", false},
      {"pl", "pl", "Polish", false, false, false, u"ĄĆĘŁŃÓŚŹŻ", false},
      {"ar", "ar", "Arabic", false, true, false, u"", true},
      // Russian word games write Ё as Е, as most printed text does.
      {"ru", "ru", "Russian", false, false, false, u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", false, 2, false, u"ЁЕ"},
      // Dotted İ and dotless I are two letters (the tr locale upper-cases i to İ); the circumflex
      // of a few loanwords (kâr, hâlâ) is not typed.
      {"tr", "tr", "Turkish", false, false, false, u"ÇĞİÖŞÜ", false, 2, true, u"ÂAÎİÛU"},
      {"cs", "cs", "Czech", false, false, false, u"ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ", false},
      // Greek capitals carry no accents (the el locale drops them when upper-casing); the
      // diaeresis goes too.
      {"el", "el", "Greek", false, false, false, u"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ", false, 2, false,
       u"ΆΑΈΕΉΗΊΙΌΟΎΥΏΩΪΙΫΥ"},
      // Romanian word games are played without diacritics (both the comma and the older cedilla
      // forms of Ș and Ț fold).
      {"ro", "ro", "Romanian", false, false, false, u"", false, 2, true, u"ĂAÂAÎIȘSŞSȚTŢT"},
      {"bg", "bg", "Bulgarian", false, false, false, u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯ", false, 2, false},
  };
  return table;
}

// Base letters of the upper-case Latin-1 letters U+00C0..U+00DE; "" where there is none.
const char* FoldLatin1(char16_t c) {
  static const char* const kBase[] = {
      "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",  // C0-CF
      "D", "N", "O", "O", "O", "O", "O", "", "O", "U", "U", "U", "U", "Y", "",          // D0-DE
  };
  if (c >= 0x00C0 && c <= 0x00DE) return kBase[c - 0x00C0];
  if (c == 0x0152) return "OE";  // Œ
  if (c == 0x0178) return "Y";   // Ÿ
  return "";
}

char16_t FoldOf(char16_t c, const LanguageRules& rules) {
  for (size_t i = 0; i + 1 < rules.folds.size(); i += 2) {
    if (rules.folds[i] == c) return rules.folds[i + 1];
  }
  return 0;
}

bool IsArabicLetter(char16_t c) { return (c >= 0x0621 && c <= 0x063A) || (c >= 0x0641 && c <= 0x064A); }
// Vowel signs and the elongation stroke are not letters of the wheel.
bool IsArabicMark(char16_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || c == 0x0640; }
// Hamza and madda on alef are written as plain alef on the wheel, as players type them.
char16_t FoldArabic(char16_t c) { return (c == 0x0622 || c == 0x0623 || c == 0x0625 || c == 0x0671) ? u'\u0627' : c; }

bool IsCapital(std::u32string_view letters, size_t index, const LanguageRules& rules) {
  if (index >= letters.size()) return false;
  const std::string one = engine::Utf32ToUtf8(letters.substr(index, 1));
  return engine::ToLower(one, rules.locale) != one;
}

}  // namespace

const std::vector<LanguageRules>& AllLanguages() { return Table(); }

const LanguageRules* FindLanguage(std::string_view code) {
  for (const LanguageRules& rules : Table()) {
    if (rules.code == code) return &rules;
  }
  return nullptr;
}

bool IsWheelLetter(char16_t letter, const LanguageRules& rules) {
  if (rules.arabicScript) return IsArabicLetter(letter) && letter != 0x0622 && letter != 0x0623 && letter != 0x0625;
  if (rules.latinLetters && letter >= u'A' && letter <= u'Z') return true;
  return rules.ownLetters.find(letter) != std::u16string::npos;
}

std::optional<std::u16string> NormalizeWord(std::string_view raw, const LanguageRules& rules, WordSource source) {
  while (!raw.empty() && (raw.back() == '\r' || raw.back() == ' ' || raw.back() == '\t')) raw.remove_suffix(1);
  if (raw.empty()) return std::nullopt;
  const std::u32string points = engine::Utf8ToUtf32(raw);
  if (points.size() < kMinWordLetters) return std::nullopt;
  if (source == WordSource::List && !rules.arabicScript) {
    // Names and abbreviations start with a capital; German nouns do too, but no German word has
    // a second capital.
    if (rules.capitalisedNouns ? IsCapital(points, 1, rules) : IsCapital(points, 0, rules)) return std::nullopt;
  }
  const std::string upperUtf8 = engine::ToUpper(raw, rules.locale);
  const std::u16string upper = engine::Utf8ToUtf16(upperUtf8);
  if (upper.size() != engine::Utf16Length(raw)) return std::nullopt;  // ß -> SS and the like

  std::u16string word;
  word.reserve(upper.size());
  for (const char16_t c : upper) {
    if (rules.arabicScript) {
      if (IsArabicMark(c)) continue;
      const char16_t folded = FoldArabic(c);
      if (!IsArabicLetter(folded)) return std::nullopt;
      word.push_back(folded);
    } else if (IsWheelLetter(c, rules)) {
      word.push_back(c);
    } else if (const char16_t folded = FoldOf(c, rules); folded != 0) {
      word.push_back(folded);
    } else if (rules.foldAccents && *FoldLatin1(c) != '\0') {
      for (const char* base = FoldLatin1(c); *base != '\0'; ++base) word.push_back(static_cast<char16_t>(*base));
    } else {
      return std::nullopt;
    }
  }
  if (word.size() < kMinWordLetters || word.size() > kMaxWheelLetters) return std::nullopt;
  return word;
}

std::optional<std::string> LowerFormOf(std::u16string_view upperWord, const LanguageRules& rules) {
  const std::string upper = engine::Utf16ToUtf8(upperWord);
  std::string lower = engine::ToLower(upper, rules.locale);
  if (lower == upper || engine::ToUpper(lower, rules.locale) != upper) return std::nullopt;
  return lower;
}

}  // namespace levelgen
