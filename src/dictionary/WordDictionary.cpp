#include "dictionary/WordDictionary.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "content/BackgroundControl.h"
#include "content/LevelData.h"
#include "content/SafetyUtils.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "state/GUITypedStore.h"
#include "state/GameData.h"

namespace Quillet {
namespace {

std::string ReadPlainText(const std::string& path) {
  std::optional<std::string> bytes = engine::Resources::ReadBytes(path);
  if (!bytes) {
    engine::Log::Error("WordDictionary: resource " + path + " is missing or unreadable; the interface texts stay empty");
    return {};
  }
  return std::move(*bytes);
}

}  // namespace

// Made at start-up (not on first use), so every slot is listed before the wiring is checked.
namespace {
WordDictionary::Links theWordDictionaryLinks;
}  // namespace

WordDictionary::Links& WordDictionary::links() { return theWordDictionaryLinks; }

void WordDictionary::Awake() {
  // GetBonusFile first: it also clears the found words when the play language changed.
  bonusWordString = SafetyUtils::Decompress(BackgroundControl::GetBonusFile());
  specialWordString = SafetyUtils::Decompress(BackgroundControl::GetSpecialFile());
  languageString = ReadPlainText(BackgroundControl::GetLanguageFile());
  // The interface texts are set here, on the main thread that shows them, rather than by the
  // build: the file is small, and labels then never read a text while it is being written.
  LoadInterfaceTexts(languageString);
  initBonusWordThread();
  repeatsAdded_ = LevelData::onRepeatLevelsAdded.Scoped([this] { RebuildWithRepeatLevels(); });
  meanings_.Start(WordMeanings::FileFor(BackgroundControl::GetSpecialFile()));
}

std::shared_ptr<const MeaningTable> WordDictionary::AllWordDictionary() const {
  static const std::shared_ptr<const MeaningTable> kNone = std::make_shared<const MeaningTable>();
  std::shared_ptr<const MeaningTable> table = meanings_.Table();
  return table ? table : kNone;
}

std::optional<PartOfSpeechMeanings> WordDictionary::MeaningsOf(const std::string& word) const {
  const std::shared_ptr<const MeaningTable> table = meanings_.Table();
  if (!table) return std::nullopt;
  const auto it = table->find(word);
  if (it == table->end()) return std::nullopt;
  return it->second;
}

void WordDictionary::OnDestroy() {
  repeatsAdded_.Reset();
  build_.Stop();
  if (repeatBuild_) repeatBuild_->Stop();
}

void WordDictionary::RebuildWithRepeatLevels() {
  if (repeatBuild_ || links().repeatSource) return;  // built with repeats already, or a fixture's
  const LevelRepeatSource repeats{LevelData::srclvlcnt, LevelData::expandflag};
  if (!repeats.expandflag) return;
  repeatBuild_ = std::make_unique<WordTableBuild>();
  repeatBuild_->Start(SafetyUtils::Decompress(BackgroundControl::GetBonusFile()),
                      SafetyUtils::Decompress(BackgroundControl::GetSpecialFile()), repeats);
}

std::shared_ptr<const WordTables> WordDictionary::Tables() const {
  if (repeatBuild_) {
    if (auto tables = repeatBuild_->Tables()) return tables;
  }
  return build_.Tables();
}

bool WordDictionary::WaitForTables(std::chrono::milliseconds timeout) const {
  if (!build_.WaitUntilFinished(timeout)) return false;
  return !repeatBuild_ || repeatBuild_->WaitUntilFinished(timeout);
}

void WordDictionary::initBonusWordThread() {
  const LevelRepeatSource repeats =
      links().repeatSource ? links().repeatSource() : LevelRepeatSource{LevelData::srclvlcnt, LevelData::expandflag};
  // The build owns the texts from here on; their fields are empty once it has started.
  std::string bonus = std::move(bonusWordString);
  std::string special = std::move(specialWordString);
  bonusWordString.clear();
  specialWordString.clear();
  build_.Start(std::move(bonus), std::move(special), repeats);
}

const WordTables* WordDictionary::ReadyTables() const {
  // The tables with the repeat levels replace the first ones once they are published.
  if (repeatBuild_ && !readyHasRepeats_) {
    if (auto tables = repeatBuild_->Tables()) {
      ready_ = std::move(tables);
      readyHasRepeats_ = true;
    }
  }
  if (!ready_) ready_ = build_.Tables();
  return ready_.get();
}

bool WordDictionary::Match(std::string_view word) const {
  const WordTables* tables = ReadyTables();
  if (tables == nullptr) return false;
  const int32_t order =
      links().currentLevelOrder ? links().currentLevelOrder() : GameData::TryGetLastPlayingLevelOrder();
  bool known = false;
  const bool match = tables->IsBonusWord(order, word, known);
  if (!known) {
    engine::Log::Error("WordDictionary.Match: The given key '" + std::to_string(order) +
                       "' was not present in the dictionary.");
  }
  return match;
}

bool WordDictionary::isNewMatchWord(std::string_view word) const {
  return std::find(playerDiscoveredBonusWord.begin(), playerDiscoveredBonusWord.end(), word) ==
         playerDiscoveredBonusWord.end();
}

void WordDictionary::AddWord(std::string word) {
  playerDiscoveredBonusWord.push_back(std::move(word));
  SaveLastResourdBonusWord();
  onBonusWordReveal.Raise();
}

void WordDictionary::SaveLastResourdBonusWord() const {
  if (playerDiscoveredBonusWord.empty()) {
    GameData::TryResetDictionaryBonus();
    return;
  }
  GUITypedStore::Store().SetString(GameData::bonusDictionaryWordKey, GameData::arrayToString(playerDiscoveredBonusWord));
}

void WordDictionary::FetchLastRecordBonusWord() {
  const std::string stored = GUITypedStore::Store().GetString(GameData::bonusDictionaryWordKey, "");
  const WordTables* tables = ReadyTables();
  const int32_t order =
      links().currentLevelOrder ? links().currentLevelOrder() : GameData::TryGetLastPlayingLevelOrder();
  // A damaged or stale list must not count (or pay for) a word twice, or a word the level does
  // not have: only the level's bonus words are kept, each once, in the order found.
  std::vector<std::string> kept;
  for (std::string& word : GameData::stringToList(stored)) {
    if (word.empty() || std::find(kept.begin(), kept.end(), word) != kept.end()) continue;
    bool known = false;
    if (tables != nullptr && !tables->IsBonusWord(order, word, known)) continue;
    kept.push_back(std::move(word));
  }
  playerDiscoveredBonusWord = std::move(kept);
  const std::string filtered = GameData::arrayToString(playerDiscoveredBonusWord);
  if (filtered == stored) return;
  engine::Log::Warning("WordDictionary: the found bonus words \"" + stored + "\" are not all level " +
                       std::to_string(order) + "'s; kept \"" + filtered + "\"");
  SaveLastResourdBonusWord();
}

const BonusWordMap& WordDictionary::AllLevelBonusWord() const {
  static const BonusWordMap kEmpty;
  const WordTables* tables = ReadyTables();
  return tables ? tables->AllLevelBonusWord : kEmpty;
}

const SpecialWordMap& WordDictionary::AllLevelSpecialWord() const {
  static const SpecialWordMap kEmpty;
  const WordTables* tables = ReadyTables();
  return tables ? tables->AllLevelSpecialWord : kEmpty;
}

std::optional<std::string> WordDictionary::SpecialWordOf(int32_t order) const {
  const WordTables* tables = ReadyTables();
  if (tables == nullptr) return std::nullopt;
  const std::string_view* word = tables->SpecialWord(order);
  if (word == nullptr) return std::nullopt;
  return std::string(*word);
}

void WordDictionary::LoadInterfaceTexts(std::string_view json) {
  const nlohmann::json document = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  const bool isObject = document.is_object();
  if (!isObject) engine::Log::Error("WordDictionary: the interface-string file is not a JSON object; the interface texts are empty");
  for (const GameData::InterfaceText& entry : GameData::InterfaceTexts()) {
    std::string text;
    if (isObject) {
      const auto member = document.find(entry.key);
      if (member != document.end() && member->is_string()) text = member->get<std::string>();
    }
    *entry.field = std::move(text);
  }
}

}  // namespace Quillet
