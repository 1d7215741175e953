#pragma once
// Makes the levels of one language from its lexicon: a wheel drawn from a common word, the board
// words that wheel spells laid out as a crossword, the bonus words it spells beyond them and,
// on many levels, a star word. The same lexicon, options and seed give the same levels.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/WheelWords.h"
#include "levelgen/Crossword.h"
#include "levelgen/LanguageRules.h"
#include "levelgen/Lexicon.h"

namespace levelgen {

struct GeneratedLevel {
  int order = 0;
  std::u16string wheel;  // scrambled wheel letters
  int rows = 0;
  int columns = 0;
  std::vector<Placement> words;
  std::vector<std::u16string> bonusWords;
  std::string specialWord;  // UTF-8 as stored: upper case stars every letter, lower case the first
};

struct GeneratorOptions {
  int count = 0;
  int32_t seed = 1;
  std::u16string firstTutorialWord;   // level 1 is built from these two words
  std::u16string secondTutorialWord;
  double specialShare = 0.6;          // share of levels (from level 3) with a star word
  // Words no stored wheel order may read round its circle; a wheel also needs a second fit
  // order for the shuffle. Levels whose letters allow no such orders are not made.
  const Quillet::WheelWords* wheelWords = nullptr;
  // No two levels in any run of this many get the same wheel letters (2: neighbours; the
  // language's own window is LanguageRules::repeatWindow).
  int repeatWindow = 2;
  std::function<void(int done, int total)> progress;  // called now and then on long runs
  // The first levels as they are kept by hand (the tutorial chapters, which players and the
  // game's own session scripts know): used in place of generated ones, their bonus words
  // trimmed to the lexicon's. Later levels still keep the repeat window against them.
  std::vector<GeneratedLevel> pinned;
};

class LevelGenerator {
 public:
  LevelGenerator(const Lexicon& lexicon, const LanguageRules& rules);
  // False with `error` when a level cannot be made (the tutorial words do not cross, say).
  bool Generate(const GeneratorOptions& options, std::vector<GeneratedLevel>& levels, std::string& error);

 private:
  const Lexicon& lexicon_;
  const LanguageRules& rules_;
};

// The bonus words of a wheel: every lexicon word it spells of at least three letters, of a
// length some board word has, that is not a board word; shortest first, then alphabetical.
std::vector<std::u16string> BonusWordsFor(const Lexicon& lexicon, std::u16string_view wheel,
                                          const std::vector<Placement>& boardWords);

// Reads levels kept by hand from the three file texts below (uncompressed); false with `error`.
bool ParsePinnedLevels(std::string_view levelsJson, std::string_view bonusText, std::string_view specialText,
                       std::vector<GeneratedLevel>& levels, std::string& error);

// The three file texts, line i (or level object i) for level i.
std::string LevelsJson(const std::vector<GeneratedLevel>& levels);
std::string BonusText(const std::vector<GeneratedLevel>& levels);
std::string SpecialText(const std::vector<GeneratedLevel>& levels);

}  // namespace levelgen
