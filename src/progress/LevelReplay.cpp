#include "progress/LevelReplay.h"

#include <string>

#include "board/GameEventController.h"
#include "board/GameInfoHolder.h"
#include "content/LastPlayingOrder.h"
#include "content/LevelData.h"
#include "dictionary/WordDictionary.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "state/GUITypedStore.h"
#include "state/GameData.h"

namespace Quillet {
namespace {

struct ProgressKey {
  std::string_view key;
  bool isInt;
};

// What a level under way keeps in the store.
constexpr ProgressKey kLevelProgress[] = {
    {GameData::matchLevelWordKey, false},
    {GameData::unmatchLevelWordKey, false},
    {GameData::HintWordSaveKey, false},
    {GameData::HintWordIndexSaveKey, false},
    {GameData::bonusDictionaryWordKey, false},
    {GameData::playingGameBrilliancePointKey, true},
    {GameData::playingGameCombotKey, true},
};

std::string StashKey(std::string_view key) { return std::string(LevelReplay::kStashPrefix) + std::string(key); }

void CopyKey(engine::SettingsStore& store, std::string_view from, std::string_view to, bool isInt) {
  if (!store.HasKey(from)) {
    store.DeleteKey(to);
    return;
  }
  if (isInt) {
    store.SetInt(to, store.GetInt(from, 0));
  } else {
    store.SetString(to, store.GetString(from, ""));
  }
}

}  // namespace

int32_t LevelReplay::ReachedLevel() {
  return GUITypedStore::Store().GetInt(GameData::lastPlayingLevelOrderKey, 1);
}

void LevelReplay::Awake() {
  ReplayedLevelOrder() = 0;
  // Closed during a replay: the reached level's progress comes back before anything reads it.
  RestoreLevelProgressIfBack();
}

void LevelReplay::Start() {
  if (GameInfoHolder* holder = GameInfoHolder::Instance()) {
    levelChange_ = holder->onCurrentLevelChange.Scoped([this] { OnLevelChange(); });
  }
}

void LevelReplay::OnDestroy() {
  if (Instance() == this) ReplayedLevelOrder() = 0;
  levelChange_.Reset();
  completed_.Reset();
}

bool LevelReplay::PlayLevel(int32_t order) {
  const LevelData* levels = LevelData::Instance();
  GameInfoHolder* holder = GameInfoHolder::Instance();
  const WordLevel* level = levels != nullptr ? levels->LevelByOrder(order) : nullptr;
  const int32_t reached = ReachedLevel();
  if (level == nullptr || holder == nullptr || order > reached) return false;
  if (order == reached) {
    // Back to the level reached: moving there from a replay brings its progress back.
    replayOrder_ = 0;
    ReplayedLevelOrder() = 0;
    holder->SetCurrentLevel(*level);
    RestoreLevelProgressIfBack();  // the holder may have been on this level already
    return true;
  }
  engine::SettingsStore& store = GUITypedStore::Store();
  if (!store.HasKey(kStashLevelKey)) StashLevelProgress(reached);
  ClearLevelProgress();
  // Heard after the hub's own completion handlers, which move the last played level on.
  if (!completed_.Active()) {
    if (GameEventController* hub = GameEventController::Instance()) {
      completed_ = hub->onLevelCompleted.Scoped([this] { OnLevelCompleted(); });
    }
  }
  replayOrder_ = order;
  ReplayedLevelOrder() = order;
  holder->ReplayLevel(*level);
  engine::Log::Info("LevelReplay: replaying level " + std::to_string(order) + ", reached " + std::to_string(reached));
  return true;
}

void LevelReplay::OnLevelChange() {
  // The holder moves to another level through its setter: no replay any more.
  replayOrder_ = 0;
  ReplayedLevelOrder() = 0;
  RestoreLevelProgressIfBack();
}

void LevelReplay::OnLevelCompleted() {
  if (!Replaying()) return;
  engine::SettingsStore& store = GUITypedStore::Store();
  const int32_t reached = store.GetInt(kStashLevelKey, ReachedLevel());
  // The holder counted the replay as the level under way and moved on past the reached level.
  if (GameData* data = GameData::Instance()) data->SetLastPlayingLevelOrder(reached);
  if (GameInfoHolder* holder = GameInfoHolder::Instance()) holder->lastUnlockLevel = reached;
}

void LevelReplay::StashLevelProgress(int32_t reached) {
  engine::SettingsStore& store = GUITypedStore::Store();
  for (const ProgressKey& entry : kLevelProgress) CopyKey(store, entry.key, StashKey(entry.key), entry.isInt);
  store.SetInt(kStashLevelKey, reached);
}

void LevelReplay::ClearLevelProgress() {
  engine::SettingsStore& store = GUITypedStore::Store();
  for (const ProgressKey& entry : kLevelProgress) store.DeleteKey(entry.key);
  RefreshFoundBonusWords();
}

void LevelReplay::RestoreLevelProgressIfBack() {
  engine::SettingsStore& store = GUITypedStore::Store();
  if (!store.HasKey(kStashLevelKey)) return;
  const LevelReplay* replay = Instance();
  if (replay != nullptr && replay->Replaying()) return;
  if (ReachedLevel() != store.GetInt(kStashLevelKey, 0)) {
    // The reached level moved on meanwhile (a server restore, say): the kept progress is stale.
    engine::Log::Warning("LevelReplay: the kept progress is not the reached level's; dropped");
  } else {
    for (const ProgressKey& entry : kLevelProgress) CopyKey(store, StashKey(entry.key), entry.key, entry.isInt);
  }
  for (const ProgressKey& entry : kLevelProgress) store.DeleteKey(StashKey(entry.key));
  store.DeleteKey(kStashLevelKey);
  RefreshFoundBonusWords();
}

void LevelReplay::RefreshFoundBonusWords() {
  if (WordDictionary* dictionary = WordDictionary::Instance()) dictionary->FetchLastRecordBonusWord();
}

}  // namespace Quillet
