#include "content/LevelData.h"

#include "content/BackgroundControl.h"
#include "content/LevelCatalogue.h"
#include "content/SafetyUtils.h"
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

}  // namespace Quillet
