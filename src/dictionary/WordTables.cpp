#include "dictionary/WordTables.h"

#include <algorithm>
#include <string>

#include "content/LevelRepeatDraws.h"
#include "engine/Log.h"

namespace Quillet {
namespace {

// The level's data in a line: the piece between the first and the second "-", or to the end of
// the line; absent when the line has no "-".
bool LineData(std::string_view line, std::string_view& data) {
  const size_t first = line.find('-');
  if (first == std::string_view::npos) return false;
  const std::string_view rest = line.substr(first + 1);
  data = rest.substr(0, rest.find('-'));
  return true;
}

// Calls fn(order, line) for every "\n"-separated piece, orders from 1; an empty piece after a
// final line feed counts too. Stops (returning false) on a stop request.
template <typename Fn>
bool ForEachLine(std::string_view text, const std::stop_token& stop, Fn&& fn) {
  int32_t order = 1;
  size_t start = 0;
  for (;;) {
    if (stop.stop_requested()) return false;
    const size_t end = text.find('\n', start);
    const std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    fn(order, line);
    if (end == std::string_view::npos) return true;
    start = end + 1;
    ++order;
  }
}

size_t PieceCount(std::string_view text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1; }

BonusWordList SplitWords(std::string_view data) {
  BonusWordList words;
  if (data.empty()) return words;
  words.reserve(static_cast<size_t>(std::count(data.begin(), data.end(), ';')) + 1);
  size_t start = 0;
  for (;;) {
    const size_t semicolon = data.find(';', start);
    if (semicolon == std::string_view::npos) {
      words.push_back(data.substr(start));
      return words;
    }
    words.push_back(data.substr(start, semicolon - start));
    start = semicolon + 1;
  }
}

}  // namespace

bool WordTables::IsBonusWord(int32_t order, std::string_view word, bool& known) const {
  const auto entry = AllLevelBonusWord.find(order);
  known = entry != AllLevelBonusWord.end();
  if (!known) return false;
  const BonusWordList& words = entry->second;
  return std::find(words.begin(), words.end(), word) != words.end();
}

const std::string_view* WordTables::SpecialWord(int32_t order) const {
  const auto entry = AllLevelSpecialWord.find(order);
  return entry == AllLevelSpecialWord.end() ? nullptr : &entry->second;
}

bool WordTables::ParseBonusWords(std::string_view text, BonusWordMap& out, std::stop_token stop) {
  out.reserve(out.size() + PieceCount(text));
  return ForEachLine(text, stop, [&out](int32_t order, std::string_view line) {
    std::string_view data;
    out.insert_or_assign(order, LineData(line, data) ? SplitWords(data) : BonusWordList{});
  });
}

bool WordTables::ParseSpecialWords(std::string_view text, SpecialWordMap& out, std::stop_token stop) {
  return ForEachLine(text, stop, [&out](int32_t order, std::string_view line) {
    std::string_view data;
    if (LineData(line, data)) out.insert_or_assign(order, data);
  });
}

int WordTables::ExtendBonusWords(BonusWordMap& map, int32_t srclvlcnt) {
  int missing = 0;
  int32_t nextKey = srclvlcnt + 1;
  map.reserve(map.size() + static_cast<size_t>(LevelRepeatDraws::CountKept(srclvlcnt)));
  LevelRepeatDraws::ForEachSource(srclvlcnt, [&](int32_t index) {
    const auto source = map.find(index + 1);
    BonusWordList words;
    if (source != map.end()) {
      words = source->second;
    } else {
      ++missing;
    }
    map.insert_or_assign(nextKey++, std::move(words));
  });
  return missing;
}

void WordTables::ExtendSpecialWords(SpecialWordMap& map, int32_t srclvlcnt) {
  int32_t nextKey = srclvlcnt + 1;
  LevelRepeatDraws::ForEachSource(srclvlcnt, [&](int32_t index) {
    const auto source = map.find(index + 1);
    if (source != map.end()) {
      const std::string_view word = source->second;  // copy first: the insert may rehash
      map.insert_or_assign(nextKey, word);
    } else {
      // The copy has no special word, like its source, even if the file had a line there.
      map.erase(nextKey);
    }
    ++nextKey;
  });
}

std::shared_ptr<const WordTables> WordTables::Build(std::string bonusText, std::string specialText,
                                                    LevelRepeatSource repeats, std::stop_token stop) {
  auto tables = std::make_shared<WordTables>();
  // Move the texts in before parsing: the views must point at their final home.
  tables->bonusText_ = std::move(bonusText);
  tables->specialText_ = std::move(specialText);
  const bool repeat = repeats.expandflag && repeats.srclvlcnt > 0;

  if (!ParseBonusWords(tables->bonusText_, tables->AllLevelBonusWord, stop)) return nullptr;
  engine::Log::Debug("<Admob src bonus>" + std::to_string(tables->AllLevelBonusWord.size()));
  if (repeat) {
    const int missing = ExtendBonusWords(tables->AllLevelBonusWord, repeats.srclvlcnt);
    if (missing > 0) {
      engine::Log::Warning("WordDictionary: " + std::to_string(missing) +
                           " repeat levels copy a level that has no bonus-word line; they get no bonus words");
    }
    engine::Log::Debug("<Admob bonus>" + std::to_string(tables->AllLevelBonusWord.size()));
  }
  if (stop.stop_requested()) return nullptr;

  if (!ParseSpecialWords(tables->specialText_, tables->AllLevelSpecialWord, stop)) return nullptr;
  engine::Log::Debug("<Admob src special>" + std::to_string(tables->AllLevelSpecialWord.size()));
  if (repeat) {
    ExtendSpecialWords(tables->AllLevelSpecialWord, repeats.srclvlcnt);
    engine::Log::Debug("<Admob special>" + std::to_string(tables->AllLevelSpecialWord.size()));
  }
  if (stop.stop_requested()) return nullptr;
  return tables;
}

}  // namespace Quillet
