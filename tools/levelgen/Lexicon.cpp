/*
 * Builds a searchable dictionary for one language out of word lists, a corpus and frequency
 * counts. Load reads the sources into sets and counts, drops words that the filters reject, and
 * hands the survivors to Build. Build sorts them by text into words_, and Index then derives the
 * signature, length and rank lookups. A word's id is its position in words_, so the lookups hold
 * only as long as that order is unchanged.
 */
#include "levelgen/Lexicon.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>

#include "engine/Resources.h"
#include "engine/Utf.h"

namespace levelgen {
namespace {

// Anything outside these ranges ends a token in CountCorpusWords, so digits, hyphens and
// apostrophes split words.
bool IsWordPoint(char32_t c) {
  if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) return true;
  // The multiplication and division signs sit in the middle of the accented Latin letters and are
  // taken out.
  if (c >= 0x00C0 && c <= 0x024F) return c != 0x00D7 && c != 0x00F7;
  if (c >= 0x0300 && c <= 0x036F) return true;  // combining accents
  if (c >= 0x0370 && c <= 0x052F) return true;  // Greek, Cyrillic
  if (c >= 0x0621 && c <= 0x065F) return true;  // Arabic letters and vowel signs
  return c == 0x0670 || c == 0x0671;
}

}  // namespace

// Sorts the UTF-16 units, so anagrams share one signature: "tea" and "eat" both give "aet".
std::u16string SignatureOf(std::u16string_view word) {
  std::u16string signature(word);
  std::sort(signature.begin(), signature.end());
  return signature;
}

// Appends to `lines` without clearing it, so after a failure part way the lines already read
// remain there. Binary mode keeps a carriage return at the end of a line.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    // A replacement character in the decoded line is taken to mean that it is not UTF-8. The
    // choice is made per line, so one file may mix both encodings.
    if (engine::Utf8ToUtf16(line).find(u'\uFFFD') != std::u16string::npos) {
      std::u32string latin1;
      // Latin-1 byte values equal their code points: byte E9 becomes U+00E9. Without the unsigned
      // cast, a signed char above 7F would turn into a huge code point.
      for (const char c : line) latin1.push_back(static_cast<unsigned char>(c));
      line = engine::Utf32ToUtf8(latin1);
    }
    lines.push_back(line);
  }
  // Reaching the end of the file also sets the fail bit, so only the bad bit tells a real read
  // error.
  return !in.bad();
}

void Blocklist::Add(std::u16string word) { words_.insert(std::move(word)); }

bool Blocklist::AddFile(const std::string& path, const LanguageRules& rules) {
  std::vector<std::string> lines;
  if (!ReadLines(path, lines)) return false;
  for (const std::string& line : lines) {
    if (auto word = NormalizeWord(line, rules, WordSource::Corpus)) Add(std::move(*word));
  }
  return true;
}

// Blocks a listed word and also a listed stem with a short ending. It works one way only: an entry
// "walking" does not block "walk".
bool Blocklist::Blocks(std::u16string_view word) const {
  if (words_.empty()) return false;
  if (words_.count(std::u16string(word)) != 0) return true;
  constexpr size_t kMinStem = 4;
  constexpr size_t kMaxEnding = 3;
  // Tries stems of at least four units that leave one to three units over: for "walking" these are
  // "walk", "walki" and "walkin". Words of four units or fewer match only exactly. The size test
  // keeps the unsigned subtraction from wrapping.
  for (size_t stem = std::max(kMinStem, word.size() > kMaxEnding ? word.size() - kMaxEnding : 0); stem < word.size();
       ++stem) {
    if (words_.count(std::u16string(word.substr(0, stem))) != 0) return true;
  }
  return false;
}

// Counts tokens by normalised word. `capitalised`, when given, receives the part of each count
// whose token began with a capital, which Load uses to spot names.
std::unordered_map<std::u16string, uint32_t> CountCorpusWords(std::string_view text, const LanguageRules& rules,
                                                              std::unordered_map<std::u16string, uint32_t>* capitalised) {
  // Counting exact spellings first means each distinct token is normalised once, and its capital
  // is still visible afterwards.
  std::unordered_map<std::string, uint32_t> raw;
  const std::u32string points = engine::Utf8ToUtf32(text);
  size_t start = 0;
  // Runs one step past the end so that a word touching the end of the text is counted too.
  for (size_t i = 0; i <= points.size(); ++i) {
    if (i < points.size() && IsWordPoint(points[i])) continue;
    if (i > start) ++raw[engine::Utf32ToUtf8(std::u32string_view(points).substr(start, i - start))];
    start = i + 1;
  }
  std::unordered_map<std::u16string, uint32_t> counts;
  for (const auto& [token, count] : raw) {
    auto word = NormalizeWord(token, rules, WordSource::Corpus);
    if (!word) continue;
    counts[*word] += count;
    if (capitalised != nullptr) {
      const std::string first = engine::Utf32ToUtf8(engine::Utf8ToUtf32(token).substr(0, 1));
      if (engine::ToLower(first, rules.locale) != first) (*capitalised)[*word] += count;
    }
  }
  return counts;
}

// Expects a word, blanks and a number on each line, and skips lines lacking the blank or anything
// after it. Counts are added to those already in the map.
bool AddFrequencyList(const std::string& path, const LanguageRules& rules,
                      std::unordered_map<std::u16string, uint32_t>& counts) {
  std::vector<std::string> lines;
  if (!ReadLines(path, lines)) return false;
  for (const std::string& line : lines) {
    const size_t blank = line.find_first_of(" \t");
    if (blank == std::string::npos) continue;
    const size_t digits = line.find_first_not_of(" \t", blank);
    if (digits == std::string::npos) continue;
    const unsigned long count = std::strtoul(line.c_str() + digits, nullptr, 10);
    if (auto word = NormalizeWord(line.substr(0, blank), rules, WordSource::Corpus)) {
      // Capped before the cast, since unsigned long may be 64 bits wide and a larger count would
      // lose its high bits.
      counts[*word] += static_cast<uint32_t>(std::min<unsigned long>(count, UINT32_MAX / 2));
    }
  }
  return true;
}

// words_ is replaced only by Build at the very end, so a failed load leaves the previous words in
// place. blocklist_ is different: it is filled as the files are read and is not emptied first.
bool Lexicon::Load(const LexiconSources& sources, const LanguageRules& rules, std::string& error) {
  auto readWords = [&](const std::string& path, std::set<std::u16string>& out) {
    std::vector<std::string> lines;
    if (!ReadLines(path, lines)) {
      error = "cannot read word list " + path;
      return false;
    }
    for (const std::string& line : lines) {
      if (auto word = NormalizeWord(line, rules)) out.insert(std::move(*word));
    }
    return true;
  };
  // A second dictionary's forms and other lists of words as they occur (any case).
  auto readAny = [&](const std::string& path, std::set<std::u16string>& out) {
    std::vector<std::string> lines;
    if (!ReadLines(path, lines)) {
      error = "cannot read word list " + path;
      return false;
    }
    for (const std::string& line : lines) {
      if (auto word = NormalizeWord(line, rules, WordSource::Corpus)) out.insert(std::move(*word));
    }
    return true;
  };
  std::set<std::u16string> board;
  std::set<std::u16string> bonus;
  for (const std::string& path : sources.boardWords) {
    if (!readWords(path, board)) return false;
  }
  for (const std::string& path : sources.bonusWords) {
    if (!readWords(path, bonus)) return false;
  }
  std::unordered_map<std::u16string, uint32_t> counts;
  std::unordered_map<std::u16string, uint32_t> capitalised;
  if (!sources.corpus.empty()) {
    const auto text = engine::ReadFileBytes(sources.corpus);
    if (!text) {
      error = "cannot read corpus " + sources.corpus;
      return false;
    }
    // Replaces the map, so the corpus has to come before the frequency list, which adds to it.
    counts = CountCorpusWords(*text, rules, &capitalised);
  }
  if (!sources.frequencyList.empty() && !AddFrequencyList(sources.frequencyList, rules, counts)) {
    error = "cannot read frequency list " + sources.frequencyList;
    return false;
  }
  for (const std::string& path : sources.blocklists) {
    if (!blocklist_.AddFile(path, rules)) {
      error = "cannot read offensive-word list " + path;
      return false;
    }
  }
  std::set<std::u16string> accepted;
  for (const std::string& path : sources.accepted) {
    if (!readAny(path, accepted)) return false;
  }
  Blocklist themes;
  for (const std::string& path : sources.themes) {
    if (!themes.AddFile(path, rules)) {
      error = "cannot read theme list " + path;
      return false;
    }
  }
  Blocklist notWords;
  for (const std::string& path : sources.notWords) {
    if (!notWords.AddFile(path, rules)) {
      error = "cannot read list " + path;
      return false;
    }
  }
  std::set<std::u16string> names;
  for (const std::string& path : sources.nameLists) {
    std::vector<std::string> lines;
    if (!ReadLines(path, lines)) {
      error = "cannot read name list " + path;
      return false;
    }
    // Words this list also has in lower case, such as "mark" beside "Mark", are ordinary words and
    // not names.
    std::set<std::u16string> lower;
    for (const std::string& line : lines) {
      auto word = NormalizeWord(line, rules, WordSource::Corpus);
      if (!word) continue;
      const std::string first = engine::Utf32ToUtf8(engine::Utf8ToUtf32(line).substr(0, 1));
      if (engine::ToLower(first, rules.locale) == first) {
        lower.insert(*word);
      } else {
        names.insert(*word);
      }
    }
    // Erases names from earlier lists as well, while a later list can add the word again, so the
    // order of the lists matters.
    for (const std::u16string& word : lower) names.erase(word);
  }
  std::set<std::u16string> english;
  for (const std::string& path : sources.englishWords) {
    if (!readWords(path, english)) return false;
  }
  std::unordered_map<std::u16string, uint32_t> englishCounts;
  if (!sources.englishFrequency.empty() && !AddFrequencyList(sources.englishFrequency, rules, englishCounts)) {
    error = "cannot read frequency list " + sources.englishFrequency;
    return false;
  }
  auto total = [](const std::unordered_map<std::u16string, uint32_t>& m) {
    double sum = 0;
    for (const auto& entry : m) sum += entry.second;
    return sum;
  };
  const double countsTotal = total(counts);
  const double englishTotal = total(englishCounts);
  auto countOf = [](const std::unordered_map<std::u16string, uint32_t>& m, const std::u16string& word) -> uint32_t {
    const auto found = m.find(word);
    return found == m.end() ? 0 : found->second;
  };
  // A word counts as a loan when its share of the English counts is more than four times its share
  // here. With totals of a million each, 5 here against 50 in English gives 0.00002 < 0.00005, a
  // loan. A word without an English count never is.
  auto isEnglishLoan = [&](const std::u16string& word) {
    if (english.count(word) == 0 || englishTotal <= 0 || countsTotal <= 0) return false;
    return countOf(counts, word) / countsTotal * 4.0 < countOf(englishCounts, word) / englishTotal;
  };
  // A listed name, or a word mostly seen with a capital in the corpus. Without `count > 0`, every
  // uncounted word would pass as 0 >= 0. The capital test is skipped where ordinary nouns are
  // capitalised too.
  auto isName = [&](const std::u16string& word, uint32_t count) {
    if (names.count(word) != 0) return true;
    return !rules.capitalisedNouns && count > 0 && countOf(capitalised, word) >= kNameCapitalShare * count;
  };
  // Tests the list of paths, not the set, so the check is off only when no second dictionary was
  // configured.
  auto inSecondDictionary = [&](const std::u16string& word) {
    return sources.accepted.empty() || accepted.count(word) != 0;
  };
  std::vector<std::u16string> boardWords;
  std::vector<uint32_t> boardCounts;
  for (const std::u16string& word : board) {
    const uint32_t count = countOf(counts, word);
    // The minimum count applies to board words only; a word too rare for the board can still enter
    // through the bonus lists.
    if (count < sources.minCorpusCount || blocklist_.Blocks(word) || themes.Blocks(word) || notWords.Blocks(word)) continue;
    if (!inSecondDictionary(word) || isName(word, count) || isEnglishLoan(word)) continue;
    boardWords.push_back(word);
    boardCounts.push_back(count);
  }
  std::vector<std::u16string> bonusWords;
  for (const std::u16string& word : bonus) {
    if (blocklist_.Blocks(word) || themes.Blocks(word) || notWords.Blocks(word) || !inSecondDictionary(word)) continue;
    if (isName(word, countOf(counts, word)) || isEnglishLoan(word)) continue;
    bonusWords.push_back(word);
  }
  if (boardWords.empty()) {
    error = "no board word left in the common word lists";
    return false;
  }
  Build(boardWords, bonusWords, boardCounts);
  return true;
}

// `boardCounts` is either empty or parallel to `boardWords`. Bonus words keep a rank of
// UINT32_MAX, behind every board word.
void Lexicon::Build(const std::vector<std::u16string>& boardWords, const std::vector<std::u16string>& bonusWords,
                    const std::vector<uint32_t>& boardCounts) {
  std::vector<std::pair<std::u16string, int64_t>> all;  // word, index in boardWords or -1
  all.reserve(boardWords.size() + bonusWords.size());
  for (size_t i = 0; i < boardWords.size(); ++i) all.emplace_back(boardWords[i], static_cast<int64_t>(i));
  for (const std::u16string& word : bonusWords) all.emplace_back(word, -1);
  // Board entries sort before bonus entries of the same text, so the board flag wins.
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return (a.second >= 0) > (b.second >= 0);
  });
  words_.clear();
  for (const auto& [text, boardIndex] : all) {
    if (!words_.empty() && words_.back().text == text) continue;
    LexiconWord word;
    word.text = text;
    word.signature = SignatureOf(text);
    word.board = boardIndex >= 0;
    word.rank = UINT32_MAX;
    if (word.board) {
      const auto index = static_cast<size_t>(boardIndex);
      // Without counts the list order is the commonness order.
      word.count = boardCounts.empty() ? static_cast<uint32_t>(boardWords.size() - index)
                                       : boardCounts[index];
    }
    words_.push_back(std::move(word));
  }
  Index();
}

// Must run after every change to words_, since all the tables hold ids.
void Lexicon::Index() {
  bySignature_.clear();
  // One slot per length from 0 to kMaxWheelLetters; board words are filed below by length without
  // a bounds check, so none may be longer.
  boardByLength_.assign(kMaxWheelLetters + 1, {});
  std::vector<uint32_t> board;
  for (uint32_t id = 0; id < words_.size(); ++id) {
    bySignature_[words_[id].signature].push_back(id);
    if (words_[id].board) board.push_back(id);
  }
  // Commonest first. The stable sort keeps ties in id order, which is text order, so ranks come
  // out the same on every run: counts 5, 9, 5 for ids 0, 1, 2 give the order 1, 0, 2.
  std::stable_sort(board.begin(), board.end(),
                   [&](uint32_t a, uint32_t b) { return words_[a].count > words_[b].count; });
  for (uint32_t rank = 0; rank < board.size(); ++rank) {
    words_[board[rank]].rank = rank;
    boardByLength_[words_[board[rank]].text.size()].push_back(board[rank]);
  }
  boardCount_ = board.size();
}

// The ids come commonest first, because Index files them in rank order. A length beyond the table
// gives a shared empty list.
const std::vector<uint32_t>& Lexicon::BoardWordsOfLength(size_t length) const {
  static const std::vector<uint32_t> none;
  return length < boardByLength_.size() ? boardByLength_[length] : none;
}

// `signature` must already be sorted as SignatureOf does it. The ids cover board and bonus words
// alike; null means no word has these letters.
const std::vector<uint32_t>* Lexicon::WithSignature(std::u16string_view signature) const {
  const auto found = bySignature_.find(std::u16string(signature));
  return found == bySignature_.end() ? nullptr : &found->second;
}

// Returns the word's id, or -1 when absent. The binary search relies on the text order set up in
// Build.
int64_t Lexicon::Find(std::u16string_view text) const {
  const auto it = std::lower_bound(words_.begin(), words_.end(), text,
                                   [](const LexiconWord& w, std::u16string_view t) { return w.text < t; });
  return it != words_.end() && it->text == text ? it - words_.begin() : -1;
}

}  // namespace levelgen
