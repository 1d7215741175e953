/*
 * Drives the home play button from the stored progress: OnEnable writes the caption and arms the
 * button, and Play turns the first press into a scene change. The caption and the press apply the
 * same end-of-catalogue test, so the two have to change together. On the first Update the button
 * is also locked for a moment when a launch popup is due.
 */
#include "progress/HomeViewManager.h"

#include "ads/AdController.h"
#include "board/GameInfoHolder.h"
#include "content/BackgroundControl.h"
#include "content/LevelData.h"
#include "engine/SaturatingMath.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/TextShaper.h"
#include "state/GameData.h"
#include "uikit/GUITextTool.h"
#include "uikit/ServiceLinks.h"
#include "uikit/ShellLinks.h"

namespace Quillet {
namespace {

int CatalogueSize() {
  const LevelData* levels = LevelData::Instance();
  return levels != nullptr ? levels->LevelCount() : 0;
}

}  // namespace

std::string HomeViewManager::Caption(bool neverPlayBefore, int lastPlayed, int unlocked, int levelCount,
                                     bool rightToLeft) {
  if (neverPlayBefore) return rightToLeft ? engine::ShapeRightToLeft(GameData::language_play) : GameData::language_play;
  // Orders count against the catalogue size: with 100 levels, last played 97 gives 99 < 100 and
  // shows the level number, while 98 gives 100 and shows the coming-soon text.
  if (lastPlayed + 2 < levelCount) {
    if (rightToLeft) return std::to_string(unlocked) + " " + engine::ShapeRightToLeft(GameData::language_level_x);
    return GUITextTool::Format(GameData::language_level_x, std::to_string(unlocked));
  }
  return rightToLeft ? engine::ShapeRightToLeft(GameData::language_comming_soon) : GameData::language_comming_soon;
}

void HomeViewManager::Awake() {
  if (playBtn == nullptr) return;
  if (auto* button = playBtn->GetComponent<engine::Button>()) click_ = button->onClick.Scoped([this] { Play(); });
}

void HomeViewManager::OnEnable() {
  playBtnClick = false;
  const GameData* data = GameData::Instance();
  const bool never = data != nullptr ? data->NeverPlayBefore() : true;
  const int lastPlayed = GameData::TryGetLastPlayingLevelOrder();
  const int unlocked = data != nullptr ? data->UnlockLevel() : 1;
  if (LevelText != nullptr) {
    engine::Text& text = LevelText->GetText() ? *LevelText->GetText() : LevelText->AddText();
    text.text = Caption(never, lastPlayed, unlocked, CatalogueSize(), BackgroundControl::is_ar_language);
  }
  ServiceLinks::links().CancelNotification();
}

void HomeViewManager::Update() {
  if (updatedOnce_) return;
  updatedOnce_ = true;
  if (!ShellLinks::links().isPopupViewAboutToShow()) return;
  SetPlayBtnInteractable(false);
  // The lock lasts longer than the home controller's popup delay (1.0 against 0.5 seconds), so a
  // press cannot open the play scene just before the popup comes.
  After(kLaunchPopupButtonLock, [this] { EnablePlayBtn(); });
}

void HomeViewManager::SetPlayBtnInteractable(bool interactable) {
  if (playBtn == nullptr) return;
  if (auto* button = playBtn->GetComponent<engine::Button>()) button->interactable = interactable;
}

void HomeViewManager::EnablePlayBtn() { SetPlayBtnInteractable(true); }

void HomeViewManager::Play() {
  if (playBtnClick) return;
  // Set before the early return below as well, so at the end of the catalogue further presses do
  // nothing until OnEnable clears it.
  playBtnClick = true;
  GameData* data = GameData::Instance();
  if (data != nullptr && data->NeverPlayBefore()) data->SetNeverPlayBefore(false);
  const int count = CatalogueSize();
  // The saturated sum keeps a huge stored order from wrapping to a negative number and passing the
  // test. Without a catalogue the count is 0 and the press ends here too.
  if (engine::AddSaturated(GameData::TryGetLastPlayingLevelOrder(), 2) >= count) return;
  const LevelData* levels = LevelData::Instance();
  GameInfoHolder* holder = GameInfoHolder::Instance();
  if (levels != nullptr && holder != nullptr && count > 0) {
    const int unlocked = data != nullptr ? data->UnlockLevel() : 1;
    if (const WordLevel* level = levels->LevelByOrder(unlocked)) holder->SetCurrentLevel(*level);
  }
  ShellLinks::links().switchToPlayGameScene();
  // With "interad_delay" 4 the interstitial is asked for now (the policy writes its log line).
  if (AdController* ads = AdController::Instance()) ads->TryShowInterstitalADAt(InterAdMoment::PlayFromHome);
}

}  // namespace Quillet
