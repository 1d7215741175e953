#include "progress/LevelReplay.h"

#include <string>

#include "board/GameEventController.h"
#include "board/GameInfoHolder.h"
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

// Both level keys, written straight to the store: at start-up the catalogue may be shorter than
// the reached level until it is rebuilt, and the setters would refuse it.
void StoreReached(engine::SettingsStore& store, int32_t reached) {
  store.SetInt(GameData::currentUnlockLevelKey, reached);
  store.SetInt(GameData::lastPlayingLevelOrderKey, reached);
}

}  // namespace

int32_t LevelReplay::ReachedLevel() {
  engine::SettingsStore& store = GUITypedStore::Store();
  if (store.HasKey(kReachedLevelKey)) return store.GetInt(kReachedLevelKey, 1);
  return store.GetInt(GameData::currentUnlockLevelKey, 1);
}

bool LevelReplay::Replaying() { return GUITypedStore::Store().HasKey(kReachedLevelKey); }

void LevelReplay::Awake() {
  // Closed during a replay: the reached level comes back before anything reads it.
  if (Replaying()) {
    engine::SettingsStore& store = GUITypedStore::Store();
    StoreReached(store, store.GetInt(kReachedLevelKey, 1));
    store.DeleteKey(kReachedLevelKey);
    engine::Log::Info("LevelReplay: the replay was interrupted; back at the reached level");
  }
  RestoreLevelProgressIfBack();
}

void LevelReplay::Start() {
  if (GameInfoHolder* holder = GameInfoHolder::Instance()) {
    levelChange_ = holder->onCurrentLevelChange.Scoped([] { RestoreLevelProgressIfBack(); });
  }
}

void LevelReplay::OnDestroy() {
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
    RestoreReached();
    holder->SetCurrentLevel(*level);
    return true;
  }
  engine::SettingsStore& store = GUITypedStore::Store();
  if (!store.HasKey(kStashLevelKey)) StashLevelProgress(reached);
  store.SetInt(kReachedLevelKey, reached);
  // Heard after the hub's own completion handlers, which record the completed level.
  if (!completed_.Active()) {
    if (GameEventController* hub = GameEventController::Instance()) {
      completed_ = hub->onLevelCompleted.Scoped([this] { OnReplayCompleted(); });
    }
  }
  holder->SetCurrentLevel(*level);
  return true;
}

void LevelReplay::LeavePlay() { RestoreReached(); }

void LevelReplay::OnReplayCompleted() {
  if (!Replaying()) return;
  // The completion screen tells a first completion from a replay by the reached level.
  if (GameInfoHolder* holder = GameInfoHolder::Instance()) holder->lastUnlockLevel = ReachedLevel();
  RestoreReached();
}

void LevelReplay::RestoreReached() {
  if (!Replaying()) return;
  engine::SettingsStore& store = GUITypedStore::Store();
  const int32_t reached = store.GetInt(kReachedLevelKey, 1);
  store.DeleteKey(kReachedLevelKey);
  if (GameData* data = GameData::Instance()) {
    data->SetUnlockLevel(reached);
  } else {
    StoreReached(store, reached);
  }
}

void LevelReplay::StashLevelProgress(int32_t reached) {
  engine::SettingsStore& store = GUITypedStore::Store();
  for (const ProgressKey& entry : kLevelProgress) CopyKey(store, entry.key, StashKey(entry.key), entry.isInt);
  store.SetInt(kStashLevelKey, reached);
}

void LevelReplay::RestoreLevelProgressIfBack() {
  engine::SettingsStore& store = GUITypedStore::Store();
  if (!store.HasKey(kStashLevelKey) || Replaying()) return;
  if (store.GetInt(GameData::lastPlayingLevelOrderKey, 1) != store.GetInt(kStashLevelKey, 0)) return;
  for (const ProgressKey& entry : kLevelProgress) {
    CopyKey(store, StashKey(entry.key), entry.key, entry.isInt);
    store.DeleteKey(StashKey(entry.key));
  }
  store.DeleteKey(kStashLevelKey);
  if (WordDictionary* dictionary = WordDictionary::Instance()) dictionary->FetchLastRecordBonusWord();
}

}  // namespace Quillet
