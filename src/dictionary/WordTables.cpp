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

// Calls fn(order, line) for up to `lines` "\n"-separated pieces from `start`, orders counting
// on from `order`; an empty piece after a final line feed counts too. True once the last piece
// is done (start then points past the text).
template <typename Fn>
bool LinesFrom(std::string_view text, size_t& start, int32_t& order, size_t lines, Fn&& fn) {
  for (size_t done = 0; done < lines; ++done) {
    const size_t end = text.find('\n', start);
    const std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    fn(order, line);
    ++order;
    if (end == std::string_view::npos) {
      start = text.size() + 1;
      return true;
    }
    start = end + 1;
  }
  return false;
}

// Every piece from the start; stops (returning false) on a stop request, checked between lines.
template <typename Fn>
bool ForEachLine(std::string_view text, const engine::StopToken& stop, Fn&& fn) {
  size_t start = 0;
  int32_t order = 1;
  for (;;) {
    if (stop.StopRequested()) return false;
    if (LinesFrom(text, start, order, 1, fn)) return true;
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

namespace {

void AddBonusLine(BonusWordMap& out, int32_t order, std::string_view line) {
  std::string_view data;
  out.insert_or_assign(order, LineData(line, data) ? SplitWords(data) : BonusWordList{});
}

void AddSpecialLine(SpecialWordMap& out, int32_t order, std::string_view line) {
  std::string_view data;
  if (LineData(line, data)) out.insert_or_assign(order, data);
}

}  // namespace

bool WordTables::ParseBonusWords(std::string_view text, BonusWordMap& out, engine::StopToken stop) {
  out.reserve(out.size() + PieceCount(text));
  return ForEachLine(text, stop, [&out](int32_t order, std::string_view line) { AddBonusLine(out, order, line); });
}

bool WordTables::ParseSpecialWords(std::string_view text, SpecialWordMap& out, engine::StopToken stop) {
  return ForEachLine(text, stop, [&out](int32_t order, std::string_view line) { AddSpecialLine(out, order, line); });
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
                                                    LevelRepeatSource repeats, engine::StopToken stop) {
  WordTablesBuilder builder(std::move(bonusText), std::move(specialText), repeats);
  // Steps of one line: a stop request is seen between any two lines.
  for (;;) {
    if (stop.StopRequested()) return nullptr;
    if (!builder.Step(1)) break;
  }
  return builder.Result();
}

WordTablesBuilder::WordTablesBuilder(std::string bonusText, std::string specialText, LevelRepeatSource repeats)
    : tables_(std::make_shared<WordTables>()), repeats_(repeats), repeat_(repeats.expandflag && repeats.srclvlcnt > 0) {
  // Move the texts in before parsing: the views must point at their final home.
  tables_->bonusText_ = std::move(bonusText);
  tables_->specialText_ = std::move(specialText);
  tables_->AllLevelBonusWord.reserve(PieceCount(tables_->bonusText_));
}

bool WordTablesBuilder::Step(size_t lines) {
  WordTables& tables = *tables_;
  switch (phase_) {
    case Phase::Bonus:
      if (LinesFrom(tables.bonusText_, start_, order_, lines,
                    [&tables](int32_t order, std::string_view line) { AddBonusLine(tables.AllLevelBonusWord, order, line); })) {
        engine::Log::Debug("<Admob src bonus>" + std::to_string(tables.AllLevelBonusWord.size()));
        phase_ = repeat_ ? Phase::ExtendBonus : Phase::Special;
        start_ = 0;
        order_ = 1;
      }
      return true;
    case Phase::ExtendBonus: {
      const int missing = WordTables::ExtendBonusWords(tables.AllLevelBonusWord, repeats_.srclvlcnt);
      if (missing > 0) {
        engine::Log::Warning("WordDictionary: " + std::to_string(missing) +
                             " repeat levels copy a level that has no bonus-word line; they get no bonus words");
      }
      engine::Log::Debug("<Admob bonus>" + std::to_string(tables.AllLevelBonusWord.size()));
      phase_ = Phase::Special;
      return true;
    }
    case Phase::Special:
      if (LinesFrom(tables.specialText_, start_, order_, lines,
                    [&tables](int32_t order, std::string_view line) { AddSpecialLine(tables.AllLevelSpecialWord, order, line); })) {
        engine::Log::Debug("<Admob src special>" + std::to_string(tables.AllLevelSpecialWord.size()));
        phase_ = repeat_ ? Phase::ExtendSpecial : Phase::Done;
      }
      return phase_ != Phase::Done;
    case Phase::ExtendSpecial:
      WordTables::ExtendSpecialWords(tables.AllLevelSpecialWord, repeats_.srclvlcnt);
      engine::Log::Debug("<Admob special>" + std::to_string(tables.AllLevelSpecialWord.size()));
      phase_ = Phase::Done;
      return false;
    case Phase::Done:
      return false;
  }
  return false;
}

}  // namespace Quillet
