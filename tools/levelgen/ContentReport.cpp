/*
 * Condenses a language's levels into one row of figures per chapter band and prints the rows as a
 * fixed-width table. ReportBands walks the levels once in order, keeping minima and maxima in the
 * band itself and running totals in a parallel list, then turns the totals into means in a second
 * pass. FormatReport only lays out those finished numbers. A level's place in the list serves as
 * its order throughout, and the order field stored in it is not consulted.
 */
#include "levelgen/ContentReport.h"

#include <algorithm>
#include <cstdio>

#include "engine/Utf.h"
#include "levelgen/Crossword.h"
#include "levelgen/Curve.h"

namespace levelgen {

std::vector<BandStats> ReportBands(const LanguageContent& content, const std::unordered_map<std::u16string, bool>& common) {
  std::vector<BandStats> bands;
  struct Sums {
    double letters = 0, words = 0, rows = 0, columns = 0, crossings = 0, bonus = 0, special = 0, common = 0;
    double boardWords = 0;
  };
  // Grows in step with `bands`: sums[i] holds the totals behind bands[i], and the second loop
  // relies on that pairing.
  std::vector<Sums> sums;
  for (size_t i = 0; i < content.levels.size(); ++i) {
    const Quillet::WordLevel& level = content.levels[i];
    const int order = static_cast<int>(i + 1);
    const ChapterBand band = BandOf(order);
    // Comparing with the last band alone is enough because orders only rise, so the levels of one
    // band arrive together.
    if (bands.empty() || bands.back().first != band.first) {
      BandStats stats;
      stats.first = band.first;
      stats.last = band.last;
      // A start value far above any real count, so the band's first level sets both minima.
      stats.minLetters = stats.minWords = 1 << 30;
      bands.push_back(stats);
      sums.emplace_back();
    }
    BandStats& b = bands.back();
    Sums& s = sums.back();
    const int letters = static_cast<int>(engine::Utf16Length(level.words.view()));
    const int words = static_cast<int>(level.puzzleItems.size());
    ++b.levels;
    // Replaces the band's nominal end with the last level seen, so a band the content stops inside
    // shows its true range: a band of 11 to 20 with 14 levels in all reads 11 to 14.
    b.last = order;
    b.minLetters = std::min(b.minLetters, letters);
    b.maxLetters = std::max(b.maxLetters, letters);
    b.minWords = std::min(b.minWords, words);
    b.maxWords = std::max(b.maxWords, words);
    b.maxRows = std::max(b.maxRows, level.rowLength);
    b.maxColumns = std::max(b.maxColumns, level.columnLength);
    s.letters += letters;
    s.words += words;
    s.rows += level.rowLength;
    s.columns += level.columnLength;
    std::vector<Placement> placements;
    for (const auto& item : level.puzzleItems) {
      placements.push_back(Placement{engine::Utf8ToUtf16(item.puzzle.view()), item.row, item.column,
                                     item.direction == Quillet::PuzzleDirection::Vertical});
    }
    for (size_t w = 0; w < placements.size(); ++w) {
      s.crossings += CrossingsOf(placements, w);
      // Only the key's presence counts; the bool stored with it is not read.
      if (common.count(placements[w].word) != 0) s.common += 1;
    }
    s.boardWords += static_cast<double>(placements.size());
    // A level beyond the end of the bonus list adds nothing here, yet still counts as a level in
    // the band's mean.
    if (i < content.bonusWords.size()) s.bonus += static_cast<double>(content.bonusWords[i].size());
    if (content.specialWords.count(order) != 0) s.special += 1;
  }
  for (size_t i = 0; i < bands.size(); ++i) {
    BandStats& b = bands[i];
    const Sums& s = sums[i];
    // Not zero, since a band is opened only when a level is about to be counted in it.
    const double n = b.levels;
    b.letters = s.letters / n;
    b.words = s.words / n;
    b.rows = s.rows / n;
    b.columns = s.columns / n;
    // Divided by words rather than levels, so a level with 8 words weighs twice as much as one
    // with 4. The test covers a band whose levels have no words.
    b.crossingsPerWord = s.boardWords > 0 ? s.crossings / s.boardWords : 0;
    b.bonusWords = s.bonus / n;
    b.specialShare = s.special / n;
    // -1 marks a share that could not be measured, which differs from 0, where a corpus was given
    // and no board word was in it. FormatReport prints the former as "n/a".
    b.commonShare = common.empty() || s.boardWords == 0 ? -1 : s.common / s.boardWords;
  }
  return bands;
}

std::string FormatReport(const std::string& code, const std::vector<BandStats>& bands) {
  std::string out = code + ": levels     | wheel letters  | board words     | board rows x cols   | cross/word | bonus | star | common\n";
  char line[256];
  for (const BandStats& b : bands) {
    char common[16] = "  n/a";
    // The share is a fraction, so 0.25 is printed as 25%.
    if (b.commonShare >= 0) std::snprintf(common, sizeof common, "%4.0f%%", b.commonShare * 100);
    std::snprintf(line, sizeof line,
                  "  %5d-%-5d | %d-%d (mean %.1f) | %2d-%-2d (mean %.1f) | %.1f x %.1f (max %dx%d) | %10.2f | %5.1f | %3.0f%% | %s\n",
                  b.first, b.last, b.minLetters, b.maxLetters, b.letters, b.minWords, b.maxWords, b.words, b.rows,
                  b.columns, b.maxRows, b.maxColumns, b.crossingsPerWord, b.bonusWords, b.specialShare * 100, common);
    out += line;
  }
  return out;
}

}  // namespace levelgen
