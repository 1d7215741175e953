#include "board/GameInfoHolder.h"

#include "board/GameEventController.h"
#include "content/BackgroundControl.h"
#include "content/LevelData.h"
#include "engine/SaturatingMath.h"
#include "dictionary/WordDictionary.h"
#include "engine/Log.h"
#include "state/GUITypedStore.h"
#include "state/EconomyRules.h"
#include "state/GameConfig.h"
#include "state/GameData.h"

namespace Quillet {

// Made at start-up (not on first use), so every slot is listed before the wiring is checked.
namespace {
GameInfoHolder::Links theGameInfoHolderLinks;
}  // namespace

GameInfoHolder::Links& GameInfoHolder::links() { return theGameInfoHolderLinks; }

void GameInfoHolder::Start() { RestorePlayingLevel(); }

void GameInfoHolder::SetCurrentLevel(const WordLevel& given) {
  // A copy first: `given` may be an entry of the catalogue, which the writes below can grow.
  const WordLevel level = given;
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
  engine::StoreTransaction commit(GUITypedStore::Store());
  data->SetLastPlayingLevelOrder(engine::AddSaturated(data->LastPlayingLevelOrder(), 1));
  // A new completion earns its bonus words' coins, its chapter's reward and its brilliance. They
  // are kept with the advance and paid by the complete screen, or by the next launch.
  if (completedLevel.order == lastUnlockLevel) data->RecordLevelPayout(EarnedCoins(completedLevel.order));
}

float GameInfoHolder::EarnedCoins(int32_t completedOrder) {
  const GameConfig* config = GameConfig::Instance();
  if (config == nullptr) return 0.0f;
  int bonusWords = 0;
  if (const WordDictionary* dictionary = WordDictionary::Instance()) {
    bonusWords = static_cast<int>(dictionary->playerDiscoveredBonusWord.size());
  }
  return EconomyRules::LevelPayoutCoins(config->BonusWordRewardCoins, bonusWords,
                                        BackgroundControl::IsChapterLastLevel(completedOrder), config->ChapterRewardCoins);
}

void GameInfoHolder::GoToNextLevel() {
  if (GameEventController* hub = GameEventController::Instance()) hub->BeforeGoToNextLevel();
  RestorePlayingLevel();
}

}  // namespace Quillet
