#pragma once
// What a letter is in each shipped language: the locale whose case rules upper-case its words,
// which accents are folded away (players of those languages type plain letters), and which
// letters beyond A-Z stay letters of their own.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace levelgen {

struct LanguageRules {
  std::string code;            // the content file code: "us", "fr"
  std::string locale;          // the language whose case rules apply: "en", "fr"
  std::string name;            // for reports
  bool foldAccents = false;    // É -> E, Ç -> C, Œ -> OE
  bool rightToLeft = false;
  bool capitalisedNouns = false;  // word lists spell nouns with a capital (German)
  std::u16string ownLetters;   // upper-case letters kept as they are besides A-Z
  bool arabicScript = false;
  // No two levels in any run of this many levels have the same wheel letters (2: neighbours).
  int repeatWindow = 2;
  bool latinLetters = true;    // A-Z are letters of the language (not Cyrillic or Greek)
  // Letters the wheel writes as another one, in pairs (Russian "ЁЕ": Ё is written Е), applied
  // after upper-casing, besides the Latin-1 folding of `foldAccents`.
  std::u16string folds = {};
};

// nullptr for a code that has no rules.
const LanguageRules* FindLanguage(std::string_view code);
const std::vector<LanguageRules>& AllLanguages();

// Longest wheel the game lays out; longer words can never be spelled.
inline constexpr size_t kMaxWheelLetters = 8;
inline constexpr size_t kMinWordLetters = 3;

enum class WordSource {
  List,    // a word list entry: names and abbreviations (capitalised) are left out
  Corpus,  // running text: a capital may just start a sentence
};

// The word as the wheel spells it: upper case by the language's rules, accents folded where the
// language folds them, one UTF-16 unit per letter. nullopt when the entry cannot be a level or
// bonus word (not letters only, a name, upper-casing changes its length, too short or long).
std::optional<std::u16string> NormalizeWord(std::string_view raw, const LanguageRules& rules,
                                            WordSource source = WordSource::List);

// Whether `letter` may stand on a wheel of this language.
bool IsWheelLetter(char16_t letter, const LanguageRules& rules);

// The lower-case spelling of a board word for the special-word file (which stars only the first
// letter of a word stored in lower case); nullopt when upper-casing it again would not give the
// board word back, so it must be stored in upper case.
std::optional<std::string> LowerFormOf(std::u16string_view upperWord, const LanguageRules& rules);

}  // namespace levelgen
