#pragma once
// One word's meanings for the dictionary view, grouped by part of speech.

#include <string>
#include <vector>

namespace Quillet {

struct PartOfSpeechMeaningItem {
  std::string PartOfSpeech;  // a word-class abbreviation such as "n"
  std::vector<std::string> MeaningList;
};

class PartOfSpeechMeanings {
 public:
  std::vector<PartOfSpeechMeaningItem> meaningItems;

  // The meanings as display text, numbered across all items: "1.(n) first\n\n2.(n) second\n\n"...
  // Worked out once and kept.
  const std::string& Description();

 private:
  std::string _description;
};

}  // namespace Quillet
