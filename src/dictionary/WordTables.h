#pragma once
// The word tables of one language: for every level order, the dictionary words that count as
// bonus words, and the level's special ("star") word where it has one.
//
// A WordTables object is built once, on the dictionary's background thread, and never changes
// after it is published, so any thread may read a published one without a lock. The lists view
// the object's own copies of the file texts (no string per word), which is why the object can
// be neither copied nor moved: it lives behind a shared_ptr.
//
// File format of both word files (after decompression): lines separated by "\n", line i for
// the level with order i. A line is split at every "-": the piece before the first "-" is a
// label and ignored, the piece between the first and the second "-" (or to the end of the line)
// is the level's data. Bonus data is a ";"-separated word list; special data is one word, kept
// whole. Words are kept exactly as they stand (no trimming, no case change).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/BackgroundWork.h"

namespace Quillet {

using BonusWordList = std::vector<std::string_view>;
using BonusWordMap = std::unordered_map<int32_t, BonusWordList>;
using SpecialWordMap = std::unordered_map<int32_t, std::string_view>;

// What the repeat step of the level catalogue decided: the number of levels in the level file
// and whether repeat levels were appended after them.
struct LevelRepeatSource {
  int32_t srclvlcnt = 0;
  bool expandflag = false;
};

class WordTables {
 public:
  WordTables() = default;
  WordTables(const WordTables&) = delete;
  WordTables& operator=(const WordTables&) = delete;

  BonusWordMap AllLevelBonusWord;
  SpecialWordMap AllLevelSpecialWord;

  // True when `word` is one of the bonus words of level `order` (exact, case-sensitive).
  // `known` tells whether the level has an entry at all.
  bool IsBonusWord(int32_t order, std::string_view word, bool& known) const;
  // The level's special word, or nullptr when it has none.
  const std::string_view* SpecialWord(int32_t order) const;

  // The whole build (logs "<Admob src bonus>N", "<Admob bonus>M", "<Admob src special>N",
  // "<Admob special>M"; the repeat lines only when repeats exist). Takes the texts over. Returns
  // nullptr when `stop` was requested before it finished: half-built tables are never handed out.
  static std::shared_ptr<const WordTables> Build(std::string bonusText, std::string specialText,
                                                 LevelRepeatSource repeats, engine::StopToken stop = {});

  // Parsers; the views in `out` point into `text`, which must outlive them. Entry i for line i;
  // an entry already under a key is replaced. They stop early (returning false) on a stop request.
  static bool ParseBonusWords(std::string_view text, BonusWordMap& out, engine::StopToken stop = {});
  static bool ParseSpecialWords(std::string_view text, SpecialWordMap& out, engine::StopToken stop = {});

  // The repeat step: replays the catalogue's draws over `srclvlcnt` file levels and stores, under
  // srclvlcnt + 1, + 2 ..., the words of the level each kept draw copies. A copied level without
  // an entry gives its repeat an empty bonus list, and no special word. Returns how many copied
  // levels had no bonus entry.
  static int ExtendBonusWords(BonusWordMap& map, int32_t srclvlcnt);
  static void ExtendSpecialWords(SpecialWordMap& map, int32_t srclvlcnt);

 private:
  friend class WordTablesBuilder;
  std::string bonusText_;    // the storage the bonus lists view
  std::string specialText_;  // the storage the special words view
};

// The same build in steps, for background work that may pause between them (see
// engine/BackgroundWork.h): each Step parses up to `lines` lines, or does one repeat step, and
// returns true while work remains. Build is this, run to its end.
class WordTablesBuilder {
 public:
  WordTablesBuilder(std::string bonusText, std::string specialText, LevelRepeatSource repeats);
  bool Step(size_t lines);
  // The finished tables once Step has returned false; nullptr before.
  std::shared_ptr<const WordTables> Result() const { return phase_ == Phase::Done ? tables_ : nullptr; }

 private:
  enum class Phase { Bonus, ExtendBonus, Special, ExtendSpecial, Done };
  std::shared_ptr<WordTables> tables_;
  LevelRepeatSource repeats_;
  bool repeat_ = false;
  Phase phase_ = Phase::Bonus;
  size_t start_ = 0;  // where the next line of the current file begins
  int32_t order_ = 1;
};

}  // namespace Quillet
