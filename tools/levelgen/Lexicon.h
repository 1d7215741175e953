#pragma once
// The words of one language as the generator uses them: every word in its wheel form, how
// common it is, whether it may stand on a board or only count as a bonus word, and an index by
// letter multiset so that all words a wheel spells are found by looking up its sub-multisets.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "levelgen/LanguageRules.h"

namespace levelgen {

// Offensive words of a language, in wheel form. A word is blocked when it is an entry or an
// entry of four letters or more with a short ending (plural, verb forms): the lists name stems.
class Blocklist {
 public:
  void Add(std::u16string word);
  // Reads one entry per line (UTF-8); entries of several words are skipped. False when the
  // file cannot be read.
  bool AddFile(const std::string& path, const LanguageRules& rules);
  bool Blocks(std::u16string_view word) const;
  size_t size() const { return words_.size(); }
  const std::unordered_set<std::u16string>& words() const { return words_; }

 private:
  std::unordered_set<std::u16string> words_;
};

struct LexiconSources {
  std::vector<std::string> boardWords;  // the common lists: board words come from here
  std::vector<std::string> bonusWords;  // the larger lists (optional; the board lists count too)
  std::string corpus;                  // running text for word counts (optional)
  std::string frequencyList;           // "word<TAB>count" lines (optional; adds to the corpus counts)
  uint32_t minCorpusCount = 0;         // board words must occur this often in the corpus
  std::vector<std::string> blocklists;
  // A second dictionary of the language (its accepted forms, one a line): when given, no word
  // it lacks is a board or bonus word.
  std::vector<std::string> accepted;
  // Themes a family game keeps off its boards, star words and bonus lists.
  std::vector<std::string> themes;
  // Entries the dictionaries accept that are no words of the language a player knows
  // (prefixes, abbreviations): neither board nor bonus words.
  std::vector<std::string> notWords;
  // Lists whose capitalised entries are names (places, people, brands): such a word is neither a
  // board nor a bonus word unless the list also has it in lower case. For languages that capitalise their nouns,
  // where running text cannot tell a name from a noun.
  std::vector<std::string> nameLists;
  // English words that turn up in another language's text: a word of another language
  // that is also on `englishWords` and is more than four times rarer in the language's corpus
  // than in `englishFrequency` is an English word, not one of the language.
  std::vector<std::string> englishWords;
  std::string englishFrequency;
};

struct LexiconWord {
  std::u16string text;       // wheel form
  std::u16string signature;  // its letters sorted
  uint32_t count = 0;        // occurrences in the corpus
  uint32_t rank = 0;         // board words: 0 = most common; others: UINT32_MAX
  bool board = false;
};

class Lexicon {
 public:
  // Reads the sources; false with a one-line `error` when a file cannot be read or no board
  // word is left.
  bool Load(const LexiconSources& sources, const LanguageRules& rules, std::string& error);
  // Builds from words already in wheel form (tests, small fixtures). Corpus counts may be given
  // per board word; without them the list order is the commonness order.
  void Build(const std::vector<std::u16string>& boardWords, const std::vector<std::u16string>& bonusWords,
             const std::vector<uint32_t>& boardCounts = {});

  const std::vector<LexiconWord>& words() const { return words_; }
  const LexiconWord& word(uint32_t id) const { return words_[id]; }
  // Board words of `length` letters, most common first.
  const std::vector<uint32_t>& BoardWordsOfLength(size_t length) const;
  size_t BoardWordCount() const { return boardCount_; }
  // Ids of the words whose letter multiset is exactly `signature` (sorted letters).
  const std::vector<uint32_t>* WithSignature(std::u16string_view signature) const;
  // Id of the word, or -1.
  int64_t Find(std::u16string_view text) const;
  const Blocklist& blocklist() const { return blocklist_; }
  Blocklist& blocklist() { return blocklist_; }

 private:
  void Index();

  std::vector<LexiconWord> words_;  // sorted by text
  std::unordered_map<std::u16string, std::vector<uint32_t>> bySignature_;
  std::vector<std::vector<uint32_t>> boardByLength_;
  size_t boardCount_ = 0;
  Blocklist blocklist_;
};

// Sorted letters of a word.
std::u16string SignatureOf(std::u16string_view word);

// Calls `visit` with every distinct sub-multiset (as sorted letters) of `sortedLetters` that has
// between minLength and maxLength letters.
template <typename Visit>
void ForEachSubMultiset(std::u16string_view sortedLetters, size_t minLength, size_t maxLength, Visit&& visit);

// Counts words in running UTF-8 text, by their wheel form; `capitalised` (optional) gets the
// count of the occurrences that start with a capital.
std::unordered_map<std::u16string, uint32_t> CountCorpusWords(
    std::string_view text, const LanguageRules& rules,
    std::unordered_map<std::u16string, uint32_t>* capitalised = nullptr);

// In running text a name is written with a capital almost every time, a word only at the start
// of a sentence.
inline constexpr double kNameCapitalShare = 0.75;

// Reads "word<TAB>count" lines (any blank between them) and adds the counts by wheel form.
bool AddFrequencyList(const std::string& path, const LanguageRules& rules,
                      std::unordered_map<std::u16string, uint32_t>& counts);

// Reads a word list: one entry per line. Lines that are not UTF-8 are read as Latin-1 (some
// older lists still are).
bool ReadLines(const std::string& path, std::vector<std::string>& lines);

// ---- implementation of the template ----
namespace detail {
template <typename Visit>
void SubMultisets(std::u16string_view letters, size_t pos, std::u16string& current, size_t minLength,
                  size_t maxLength, Visit& visit) {
  if (pos == letters.size()) {
    if (current.size() >= minLength) visit(std::u16string_view(current));
    return;
  }
  size_t run = 1;
  while (pos + run < letters.size() && letters[pos + run] == letters[pos]) ++run;
  const size_t before = current.size();
  for (size_t take = 0; take <= run && before + take <= maxLength; ++take) {
    if (take > 0) current.push_back(letters[pos]);
    SubMultisets(letters, pos + run, current, minLength, maxLength, visit);
  }
  current.resize(before);
}
}  // namespace detail

template <typename Visit>
void ForEachSubMultiset(std::u16string_view sortedLetters, size_t minLength, size_t maxLength, Visit&& visit) {
  std::u16string current;
  current.reserve(sortedLetters.size());
  detail::SubMultisets(sortedLetters, 0, current, minLength, maxLength, visit);
}

}  // namespace levelgen
