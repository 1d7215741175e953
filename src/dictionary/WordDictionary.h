#pragma once
// The language's word knowledge outside the level files: each level's bonus words and special
// ("star") word, the bonus words the player has found in the level under way, and the interface
// texts of the language (written into GameData's text table).
//
// One scene component, the class's single instance once it wakes. Waking loads the three files
// of the language, fills the interface texts and starts the word-table build on a background
// thread. Until that build has published its tables, no word is a bonus word and no level has a
// special word; lookups never wait for it. Everything else here runs on the main thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dictionary/PartOfSpeechMeanings.h"
#include "dictionary/WordMeanings.h"
#include "dictionary/WordTableBuild.h"
#include "dictionary/WordTables.h"
#include "engine/Event.h"
#include "engine/Link.h"
#include "engine/SingleInstance.h"

namespace Quillet {

class WordDictionary : public engine::SingleInstance<WordDictionary> {
 public:
  // What the dictionary needs from parts built on top of it; the main scene's wiring
  // (WireGameLinks) fills them. Both have a fallback, so tools may leave them unset.
  struct Links {
    // Order of the level being played (GameInfoHolder's current level; the board sets this, as
    // it builds on the dictionary). Unset: the last played level order from the store, which the
    // play session keeps equal to it.
    engine::Link<int32_t()> currentLevelOrder{"WordDictionary.currentLevelOrder", engine::LinkNeed::Optional};
    // What the level catalogue decided about repeat levels; read once, when the build starts,
    // so the catalogue must be complete before the dictionary wakes. Unset: LevelData's
    // srclvlcnt and expandflag (the game leaves it so; tests and tools set a fixture's).
    engine::Link<LevelRepeatSource()> repeatSource{"WordDictionary.repeatSource", engine::LinkNeed::Optional};
  };
  static Links& links();

  // Bonus words found in the level under way, in the order found.
  std::vector<std::string> playerDiscoveredBonusWord;
  // Word (as the levels store it, upper case) -> its meanings: the language's meanings file,
  // read in the background when the dictionary wakes; empty until then, and for a language
  // without one. The dictionary page shows an entry with Description().
  std::shared_ptr<const MeaningTable> AllWordDictionary() const;
  // The meanings of one word; nullopt when the file has none (or is not read yet).
  std::optional<PartOfSpeechMeanings> MeaningsOf(const std::string& word) const;
  // Whether the language has meanings at all, and whether they are read.
  bool MeaningsAvailable() const { return meanings_.Available(); }
  bool MeaningsReady() const { return meanings_.Table() != nullptr; }
  bool WaitForMeanings(std::chrono::milliseconds timeout) const { return meanings_.WaitUntilLoaded(timeout); }

  // Raised by AddWord once the word is saved. The play-session hub (GameEventController)
  // subscribes and raises its own onBonusWordReveal, so its listeners need not know where bonus
  // words come from, and the dictionary need not know the board.
  engine::Event<> onBonusWordReveal;

  // True if `word` is a bonus word of the current level (exact, case-sensitive). False while the
  // tables are being built; false with an error line when the level has no entry.
  bool Match(std::string_view word) const;
  // True if `word` is not yet among the found bonus words.
  bool isNewMatchWord(std::string_view word) const;
  // Records a found bonus word (a word already there is appended again: callers ask
  // isNewMatchWord first), saves the list, then raises onBonusWordReveal.
  void AddWord(std::string word);
  // Stores the found list under "bonus_Dictionary_Word", or deletes the key when it is empty.
  void SaveLastResourdBonusWord() const;
  // Replaces the found list with the stored one, keeping only the level's bonus words (once each;
  // all of them while the tables are still building) and storing the list back if it shrank.
  void FetchLastRecordBonusWord();

  // The file texts: the two word texts until the build takes them over (then empty), and the
  // interface-string text.
  const std::string& getBonusWordEncrypyString() const { return bonusWordString; }
  const std::string& getSpecialWordEncrypyString() const { return specialWordString; }
  const std::string& getLanguageString() const { return languageString; }

  // Starts the background build from the loaded texts (done by Awake; once per launch).
  void initBonusWordThread();

  // The published tables, nullptr while the build runs. Once the catalogue took its repeat levels
  // during the run, the tables rebuilt with them, as soon as they are ready.
  std::shared_ptr<const WordTables> Tables() const;
  bool TablesReady() const { return Tables() != nullptr; }
  // Level order -> bonus words / special word; empty until the tables are published. The
  // references stay valid for the life of this component (tables are published once).
  const BonusWordMap& AllLevelBonusWord() const;
  const SpecialWordMap& AllLevelSpecialWord() const;
  // The special word of a level, if it has one (and the tables are ready).
  std::optional<std::string> SpecialWordOf(int32_t order) const;

  // For tools, tests and benchmarks: waits for the build to end. The game never calls it.
  bool WaitForTables(std::chrono::milliseconds timeout) const;

  // Sets the interface texts of GameData from the interface-string file's JSON object, in the
  // file's documented key order. A key that is absent (or not a text) leaves its field empty; a
  // text that is not a JSON object leaves every field empty, with an error line.
  static void LoadInterfaceTexts(std::string_view json);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  const WordTables* ReadyTables() const;
  // The catalogue appended its repeat levels in this run: the tables are built again with the
  // repeats' words, as a launch from here would build them.
  void RebuildWithRepeatLevels();

  std::string bonusWordString;
  std::string specialWordString;
  std::string languageString;
  WordTableBuild build_;
  std::unique_ptr<WordTableBuild> repeatBuild_;
  engine::Subscription repeatsAdded_;
  WordMeanings meanings_;
  // Main-thread copy of the published pointer, so lookups after the build skip the atomic.
  mutable std::shared_ptr<const WordTables> ready_;
  mutable bool readyHasRepeats_ = false;
};

}  // namespace Quillet
