/*
 * Turns words into short dictionary definitions from a WordNet database held in memory. Load fills
 * `parts_` with nouns, verbs, adjectives and adverbs in that order and has to run before Senses,
 * which finds nothing in an empty table. For one word, Senses takes index keys from BaseForms,
 * collects the byte offsets stored under them, and has GlossAt cut the definition out of the raw
 * data text at each offset. MeaningsText repeats that lookup over a word list and writes the
 * result as tab-separated lines.
 */
#include "levelgen/WordNetMeanings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/Utf.h"

namespace levelgen {
namespace {

// Binary mode keeps the bytes as stored: GlossAt uses file offsets as positions in this string,
// and newline translation would shift them. `out` is left untouched when the file cannot be
// opened.
bool ReadWhole(const std::string& path, std::string& out) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream text;
  text << file.rdbuf();
  out = text.str();
  return true;
}

// The fields are views into `line` and last only as long as its buffer. Runs of blanks yield no
// empty fields.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t at = 0;
  while (at < line.size()) {
    const size_t end = line.find(' ', at);
    if (end != at) fields.push_back(line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return fields;
}

// WordNet's detachment rules: ending -> replacement, tried in this order.
const std::vector<std::pair<std::string, std::string>>& Rules(char part) {
  static const std::vector<std::pair<std::string, std::string>> noun = {
      {"s", ""}, {"ses", "s"}, {"xes", "x"}, {"zes", "z"}, {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}};
  static const std::vector<std::pair<std::string, std::string>> verb = {
      {"s", ""}, {"ies", "y"}, {"es", "e"}, {"es", ""}, {"ed", "e"}, {"ed", ""}, {"ing", "e"}, {"ing", ""}};
  static const std::vector<std::pair<std::string, std::string>> adjective = {
      {"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}};
  static const std::vector<std::pair<std::string, std::string>> none;
  // Adverbs ('r') get the empty list, so they are found only as written or through their exception
  // list.
  switch (part) {
    case 'n': return noun;
    case 'v': return verb;
    case 'a': return adjective;
    default: return none;
  }
}

}  // namespace

bool WordNetMeanings::Load(const std::string& folder, std::string& error) {
  parts_.clear();
  const std::pair<char, const char*> kinds[] = {{'n', "noun"}, {'v', "verb"}, {'a', "adj"}, {'r', "adv"}};
  const char* labels[] = {"n", "v", "adj", "adv"};
  size_t i = 0;
  for (const auto& [code, name] : kinds) {
    Part part;
    part.code = code;
    part.label = labels[i++];
    std::string index;
    const std::string base = folder + "/";
    // Both files are required for each part of speech, unlike the exception list below.
    if (!ReadWhole(base + "index." + name, index) || !ReadWhole(base + "data." + name, part.data)) {
      error = "cannot read the WordNet files of " + std::string(name) + " in " + folder;
      return false;
    }
    std::istringstream lines(index);
    for (std::string line; std::getline(lines, line);) {
      if (line.empty() || line[0] == ' ') continue;  // the licence header
      const auto f = Fields(line);
      // lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt synset_offset...
      if (f.size() < 4) continue;
      const int synsets = std::stoi(std::string(f[2]));
      const int pointers = std::stoi(std::string(f[3]));
      // Position of tagsense_cnt, which moves with the number of pointer symbols. With two
      // pointers they fill fields 4 and 5, sense_cnt is field 6, tagsense_cnt field 7, and the
      // offsets start at field 8.
      const size_t tagged = 4 + static_cast<size_t>(pointers) + 1;
      if (f.size() < tagged + 1 + static_cast<size_t>(synsets)) continue;
      IndexEntry entry;
      entry.taggedSenses = std::stoi(std::string(f[tagged]));
      for (int s = 0; s < synsets; ++s) entry.offsets.push_back(std::stol(std::string(f[tagged + 1 + static_cast<size_t>(s)])));
      part.index.emplace(std::string(f[0]), std::move(entry));
    }
    std::string exceptions;
    // A missing exception list is no error; inflected forms of that part then depend on the ending
    // rules alone.
    if (ReadWhole(base + name + ".exc", exceptions)) {
      std::istringstream exc(exceptions);
      for (std::string line; std::getline(exc, line);) {
        const auto f = Fields(line);
        if (f.size() < 2) continue;
        auto& bases = part.exceptions[std::string(f[0])];
        for (size_t k = 1; k < f.size(); ++k) bases.emplace_back(f[k]);
      }
    }
    parts_.push_back(std::move(part));
  }
  return true;
}

// Returns only forms that are keys of this part's index, without duplicates. The word itself and
// its exceptions come first; the ending rules run only when neither is in the index.
std::vector<std::string> WordNetMeanings::BaseForms(const Part& part, const std::string& word) const {
  std::vector<std::string> forms;
  const auto add = [&](const std::string& form) {
    if (part.index.count(form) != 0 && std::find(forms.begin(), forms.end(), form) == forms.end()) forms.push_back(form);
  };
  add(word);
  if (const auto it = part.exceptions.find(word); it != part.exceptions.end()) {
    for (const std::string& base : it->second) add(base);
  }
  if (!forms.empty()) return forms;
  // Every matching ending is tried, since a wrong stem is simply dropped by `add`. For the noun
  // "boxes", "s" gives "boxe", which counts only if the index has it, and "xes" gives "box".
  for (const auto& [ending, replacement] : Rules(part.code)) {
    // The strict comparison leaves at least one letter in front of the ending.
    if (word.size() > ending.size() && word.ends_with(ending)) {
      add(word.substr(0, word.size() - ending.size()) + replacement);
    }
  }
  return forms;
}

std::string WordNetMeanings::Definition(std::string_view gloss) {
  size_t end = gloss.find("; \"");
  // Also covers a gloss without "; \"": `end` is then npos, and any quote position is smaller.
  // With neither, the whole gloss is kept.
  if (const size_t quote = gloss.find('"'); quote < end) end = quote;
  std::string_view text = gloss.substr(0, end);
  while (!text.empty() && (std::isspace(static_cast<unsigned char>(text.back())) != 0 || text.back() == ';')) {
    text.remove_suffix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) text.remove_prefix(1);
  std::string out(text);
  // Tabs and line breaks separate fields and records in MeaningsText, so none may remain inside a
  // definition.
  for (char& c : out) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return out;
}

// `offset` must point at the start of a synset's line. An offset outside the data, or a line
// without " | ", gives an empty string, which Senses skips.
std::string WordNetMeanings::GlossAt(const Part& part, long offset) const {
  if (offset < 0 || static_cast<size_t>(offset) >= part.data.size()) return {};
  const size_t start = static_cast<size_t>(offset);
  const size_t end = part.data.find('\n', start);
  const std::string_view line = std::string_view(part.data).substr(start, end == std::string::npos ? std::string::npos : end - start);
  const size_t bar = line.find(" | ");
  return bar == std::string_view::npos ? std::string() : Definition(line.substr(bar + 3));
}

std::vector<WordSense> WordNetMeanings::Senses(std::string_view word, size_t maxSenses) const {
  const std::string lower = engine::AsciiLower(word);
  struct Found {
    const Part* part;
    int tagged = 0;
    std::vector<long> offsets;
    size_t order = 0;
  };
  std::vector<Found> found;
  for (size_t p = 0; p < parts_.size(); ++p) {
    Found entry{&parts_[p], 0, {}, p};
    for (const std::string& base : BaseForms(parts_[p], lower)) {
      // BaseForms returns only keys of this index, so the lookup always finds an entry.
      const IndexEntry& index = parts_[p].index.find(base)->second;
      entry.tagged += index.taggedSenses;
      for (const long offset : index.offsets) {
        // Two base forms can share a synset; its offset is kept once, at its first position.
        if (std::find(entry.offsets.begin(), entry.offsets.end(), offset) == entry.offsets.end()) entry.offsets.push_back(offset);
      }
    }
    if (!entry.offsets.empty()) found.push_back(std::move(entry));
  }
  // A stable sort keeps parts with equal counts in load order: noun, verb, adjective, adverb.
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.tagged > b.tagged; });
  std::vector<WordSense> senses;
  // The limit of two applies only when several parts matched. With `maxSenses` 3 and two parts
  // that have enough senses, the first gives two and the second one.
  const size_t perPart = found.size() > 1 ? std::min<size_t>(2, maxSenses) : maxSenses;
  for (const Found& entry : found) {
    size_t taken = 0;
    std::set<std::string> seen;
    for (const long offset : entry.offsets) {
      if (senses.size() >= maxSenses || taken >= perPart) break;
      std::string meaning = GlossAt(*entry.part, offset);
      // Skipped glosses do not use up the part's share, because `taken` rises only after a sense
      // is added.
      if (meaning.empty() || !seen.insert(meaning).second) continue;
      senses.push_back({entry.part->label, std::move(meaning)});
      ++taken;
    }
  }
  // Room left (one part had fewer than two senses): fill from the parts in the same order.
  for (const Found& entry : found) {
    for (const long offset : entry.offsets) {
      if (senses.size() >= maxSenses) break;
      std::string meaning = GlossAt(*entry.part, offset);
      const bool already = std::any_of(senses.begin(), senses.end(), [&](const WordSense& s) { return s.meaning == meaning; });
      if (!meaning.empty() && !already) senses.push_back({entry.part->label, std::move(meaning)});
    }
  }
  // Senses of one part of speech stay together, in the parts' order.
  std::vector<WordSense> grouped;
  // The fill pass may append a noun after a verb. With `maxSenses` 4, three noun senses and one
  // verb sense, the passes give n, n, v, n, and grouping turns that into n, n, n, v.
  for (const Found& entry : found) {
    for (const WordSense& sense : senses) {
      if (sense.partOfSpeech == entry.part->label) grouped.push_back(sense);
    }
  }
  return grouped;
}

std::string MeaningsText(const WordNetMeanings& wordnet, const std::vector<std::string>& words, size_t maxSenses) {
  // Upper-casing before insertion merges spellings that differ only in ASCII case, so "cat" and
  // "CAT" produce one block of lines.
  std::set<std::string> sorted;
  for (const std::string& word : words) {
    if (!word.empty()) sorted.insert(engine::AsciiUpper(word));
  }
  std::string text;
  for (const std::string& word : sorted) {
    for (const WordSense& sense : wordnet.Senses(word, maxSenses)) {
      text += word;
      text += '\t';
      text += sense.partOfSpeech;
      text += '\t';
      text += sense.meaning;
      text += '\n';
    }
  }
  return text;
}

}  // namespace levelgen
