#include "board/GameInfoHolder.h"

#include "board/GameEventController.h"
#include "content/LevelData.h"
#include "dictionary/WordDictionary.h"
#include "engine/SaturatingMath.h"
#include "engine/Log.h"
#include "state/GameData.h"

namespace Quillet {

GameInfoHolder::Links& GameInfoHolder::links() {
  static Links links;
  return links;
}

void GameInfoHolder::Awake() {
  WordDictionary::links().currentLevelOrder = [] {
    const GameInfoHolder* holder = Instance();
    return holder != nullptr && holder->hasCurrentLevel_ ? holder->currentLevel_.order
                                                         : GameData::TryGetLastPlayingLevelOrder();
  };
}

void GameInfoHolder::OnDestroy() {
  if (Instance() == this) WordDictionary::links().currentLevelOrder = nullptr;
}

void GameInfoHolder::Start() { RestorePlayingLevel(); }

void GameInfoHolder::SetCurrentLevel(const WordLevel& level) {
  if (hasCurrentLevel_ && level.order != currentLevel_.order) {
    if (GameData* data = GameData::Instance()) {
      data->SetLastPlayingLevelOrder(level.order);
      data->ResetMatchedWord();
      data->ResetDictionaryBonus();
    } else {
      engine::Log::Warning("GameInfoHolder: no progress store; the level change is not recorded");
      GameData::TryResetMatchedWord();
      GameData::TryResetDictionaryBonus();
    }
    onCurrentLevelChange.Raise();
  }
  currentLevel_ = level;
  hasCurrentLevel_ = true;
}

void GameInfoHolder::RestorePlayingLevel() {
  const LevelData* data = LevelData::Instance();
  const std::vector<WordLevel>* levels =
      links().catalogue ? links().catalogue() : (data != nullptr ? &data->allLevelsData : nullptr);
  if (levels == nullptr) {
    engine::Log::Error("GameInfoHolder: no level catalogue");
    return;
  }
  const int32_t last = GameData::TryGetLastPlayingLevelOrder();
  // Every order the catalogue holds is playable, the last one included (the store never keeps
  // an order beyond the catalogue).
  if (last < 1 || static_cast<size_t>(last) > levels->size()) return;
  SetCurrentLevel((*levels)[static_cast<size_t>(last) - 1]);
}

void GameInfoHolder::saveCompletedLevelInfo() {
  completedLevel = currentLevel_;
  GameData* data = GameData::Instance();
  if (data == nullptr) {
    engine::Log::Warning("GameInfoHolder: no progress store; the completed level is not recorded");
    return;
  }
  lastUnlockLevel = data->UnlockLevel();
  data->SetLastPlayingLevelOrder(engine::AddSaturated(data->LastPlayingLevelOrder(), 1));
}

void GameInfoHolder::GoToNextLevel() {
  if (GameEventController* hub = GameEventController::Instance()) hub->BeforeGoToNextLevel();
  RestorePlayingLevel();
}

}  // namespace Quillet
