#include "content/LevelData.h"

#include <algorithm>
#include <utility>

#include "content/BackgroundControl.h"
#include "content/LevelCatalogue.h"
#include "content/SafetyUtils.h"
#include "engine/Log.h"
#include "state/GameData.h"
#include "state/StoredProgressCheck.h"

namespace Quillet {

std::string LevelData::getJsonString() { return SafetyUtils::Decompress(BackgroundControl::GetLevelsFile()); }

void LevelData::CreaterWordLevelArray() {
  CreaterWordLevelArray(getJsonString(), GameData::TryGetLastPlayingLevelOrder());
}

void LevelData::CreaterWordLevelArray(std::string_view json, int32_t lastPlayingOrder) {
  LevelCatalogue catalogue = LevelCatalogue::Build(json, lastPlayingOrder);
  allLevelsData = std::move(catalogue.levels);
  srclvlcnt = catalogue.sourceCount;
  expandflag = catalogue.expanded;
}

bool LevelData::AddRepeatLevelsFor(int32_t lastPlayingOrder) {
  const int32_t source = srclvlcnt;
  // The launch rule: repeats once fewer than ten file levels remain after the last played one.
  if (expandflag || source <= 0 || static_cast<int64_t>(source) >= static_cast<int64_t>(lastPlayingOrder) + 10) {
    return false;
  }
  if (LevelCount() != source) return false;  // not the file's levels alone: nothing to extend
  LevelCatalogue::AppendRepeatLevels(allLevelsData, source);
  expandflag = true;
  engine::Log::Debug("<Admob levels>" + std::to_string(LevelCount()));
  onRepeatLevelsAdded.Raise();
  return true;
}

const WordLevel* LevelData::LevelByOrder(int32_t order) const {
  if (order < 1 || order > LevelCount()) return nullptr;
  return &allLevelsData[static_cast<size_t>(order) - 1];
}

void LevelData::Awake() {
  CreaterWordLevelArray();
  // A reached level the catalogue does not have (a damaged save, or another language's longer
  // catalogue) would leave a home screen with nothing to play.
  StoredProgressCheck::FitLevelsToCatalogue(LevelCount());
}

void LevelData::NoteReachedLevel(int32_t order) { reachedOrder_ = std::max(reachedOrder_, order); }

void LevelData::Update() {
  if (reachedOrder_ == 0) return;
  AddRepeatLevelsFor(std::exchange(reachedOrder_, 0));
}

}  // namespace Quillet
