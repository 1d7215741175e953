#pragma once
// Word meanings from a WordNet database (the index.* and data.* files and the *.exc exception
// lists of its dict folder): for a word as the levels spell it, its parts of speech and their most
// frequent senses, the definition of each without its example sentences. Inflected forms
// ("CATS", "RAN", "BIGGER") take the meanings of their base form, found by WordNet's own
// morphology rules and exception lists.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace levelgen {

struct WordSense {
  std::string partOfSpeech;  // "n", "v", "adj", "adv"
  std::string meaning;
};

class WordNetMeanings {
 public:
  // Reads the database in `folder`; false with `error` when a file is missing.
  bool Load(const std::string& folder, std::string& error);

  // Up to `maxSenses` senses of `word` (any case): parts of speech in the order of how often
  // WordNet's tagged texts use them, at most two senses of one part while another has some.
  std::vector<WordSense> Senses(std::string_view word, size_t maxSenses) const;

  // A gloss's definition: the text before its first example ("; \"") or quote, trimmed.
  static std::string Definition(std::string_view gloss);

 private:
  struct IndexEntry {
    int taggedSenses = 0;
    std::vector<long> offsets;
  };
  struct Part {
    char code = 'n';        // n v a r: the file suffix letter
    std::string label;      // what the page shows
    std::map<std::string, IndexEntry, std::less<>> index;
    std::map<std::string, std::vector<std::string>, std::less<>> exceptions;
    std::string data;       // data.* whole; synsets are found by their byte offset
  };

  std::vector<std::string> BaseForms(const Part& part, const std::string& word) const;
  std::string GlossAt(const Part& part, long offset) const;

  std::vector<Part> parts_;
};

// The meanings file's text for `words`: "WORD<TAB>pos<TAB>meaning" a line, words in byte order,
// words without meanings left out.
std::string MeaningsText(const WordNetMeanings& wordnet, const std::vector<std::string>& words, size_t maxSenses);

}  // namespace levelgen
