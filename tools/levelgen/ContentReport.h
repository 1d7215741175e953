#pragma once
// Numbers per chapter band that show the difficulty curve of a language's levels.

#include <string>
#include <unordered_map>
#include <vector>

#include "levelgen/ContentFiles.h"

namespace levelgen {

struct BandStats {
  int first = 0;
  int last = 0;
  int levels = 0;
  int minLetters = 0, maxLetters = 0;
  double letters = 0;   // mean wheel letters
  int minWords = 0, maxWords = 0;
  double words = 0;     // mean board words
  double rows = 0, columns = 0;
  int maxRows = 0, maxColumns = 0;
  double crossingsPerWord = 0;
  double bonusWords = 0;
  double specialShare = 0;
  double commonShare = -1;  // share of board words among the corpus's most frequent words; -1 without a corpus
};

// `common`: the words counted as common (may be empty: no share then).
std::vector<BandStats> ReportBands(const LanguageContent& content, const std::unordered_map<std::u16string, bool>& common);
std::string FormatReport(const std::string& code, const std::vector<BandStats>& bands);

}  // namespace levelgen
