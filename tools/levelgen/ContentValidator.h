#pragma once
// Checks shipped content against every rule a level must keep: file formats, the wheel, the
// board words and their crossword, the difficulty curve, bonus and star words, the tutorial
// words of level 1, the interface texts, and (given the lists) offensive words and complete
// bonus lists.

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "content/WheelWords.h"
#include "levelgen/ContentFiles.h"
#include "levelgen/LanguageRules.h"
#include "levelgen/Lexicon.h"

namespace levelgen {

struct ValidationOptions {
  const Lexicon* bonusLexicon = nullptr;  // when set, every word it has that a wheel spells must be listed
  const Lexicon* commonLexicon = nullptr; // when set, every board word must be one of its board words
  const Blocklist* blocklist = nullptr;   // when set, no word on it may appear
  // When set, the stored wheel order reads none of its words round the circle.
  const Quillet::WheelWords* wheelWords = nullptr;
  const Blocklist* themes = nullptr;      // when set, no board, bonus or star word is on it
  const Blocklist* notWords = nullptr;    // when set, no board, bonus or star word is on it
  // A second dictionary's forms: when set, every board word (and bonus word with
  // `acceptedBonus`) must be one of them.
  const std::unordered_set<std::u16string>* accepted = nullptr;
  bool acceptedBonus = false;
  double minSpecialShare = 0.3;           // share of levels with a star word
  int repeatWindow = 2;                   // no run of this many levels repeats wheel letters
};

// Appends one line per broken rule to `problems` ("level 17: ..."), in level order.
void ValidateLanguage(const LanguageContent& content, const LanguageRules& rules, const ValidationOptions& options,
                      std::vector<std::string>& problems);

}  // namespace levelgen
