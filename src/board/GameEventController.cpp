#include "board/GameEventController.h"

#include <utility>

#include "board/GameInfoHolder.h"
#include "dictionary/WordDictionary.h"
#include "state/GUITypedStore.h"
#include "state/GameData.h"

namespace Quillet {

namespace {

// A handler that calls the link when the event is raised (an unset optional one does nothing).
std::function<void()> Linked(engine::Link<void()> GameEventController::Links::*member) {
  return [member] { (GameEventController::links().*member)(); };
}

void ResetMatchedWord() {
  if (GameData* data = GameData::Instance()) data->ResetMatchedWord();
  else GameData::TryResetMatchedWord();
}

void ResetDictionaryBonus() {
  if (GameData* data = GameData::Instance()) data->ResetDictionaryBonus();
  else GameData::TryResetDictionaryBonus();
}

}  // namespace

// Made at start-up (not on first use), so every slot is listed before the wiring is checked.
namespace {
GameEventController::Links theGameEventControllerLinks;
}  // namespace

GameEventController::Links& GameEventController::links() { return theGameEventControllerLinks; }

void GameEventController::Start() {
  using L = Links;
  wiring_.Add(onBeforeGotoNextLevel.Scoped(&ResetMatchedWord));
  wiring_.Add(onBeforeGotoNextLevel.Scoped(&ResetDictionaryBonus));
  wiring_.Add(onLevelCompleted.Scoped([] {
    if (GameInfoHolder* holder = GameInfoHolder::Instance()) holder->saveCompletedLevelInfo();
  }));
  wiring_.Add(onLevelCompleted.Scoped(&ResetMatchedWord));
  wiring_.Add(onLevelCompleted.Scoped(&ResetDictionaryBonus));
  wiring_.Add(onBonusWordReveal.Scoped(Linked(&L::showBonusWordBtn)));
  wiring_.Add(OnFailToHint.Scoped(Linked(&L::failToHintReaction)));
  wiring_.Add(onBonusWordReveal.Scoped(Linked(&L::foundNewBonusWord)));
  wiring_.Add(onBonusWordReveal.Scoped(Linked(&L::guideBonusWordReveal)));
  wiring_.Add(onWordCollectCompleted.Scoped(Linked(&L::disableButtonOnGameComplete)));
  wiring_.Add(onPlayerUseHint.Scoped([] {
    if (GameData* data = GameData::Instance()) data->OnHintSuccess();
  }));
  wiring_.Add(onPlayerUseHint.Scoped(Linked(&L::reportHintUse)));
  wiring_.Add(onWordCollectCompleted.Scoped(Linked(&L::sceneManagerLevelCompleted)));
  // Bonus words are recorded by the dictionary; its listeners hear them from here.
  if (WordDictionary* dictionary = WordDictionary::Instance()) {
    ForwardBonusWordReveals(dictionary->onBonusWordReveal);
  }
}

void GameEventController::LevelCompleted() {
  engine::StoreTransaction commit(GUITypedStore::Store());
  onLevelCompleted.Raise();
}

void GameEventController::OnDestroy() {
  wiring_.Clear();
  dictionaryForward_.Reset();
}

}  // namespace Quillet
