#include "board/GameController.h"

#include "board/GameEventController.h"
#include "board/MatchedWordHandler.h"
#include "board/SceneManagerLinks.h"

namespace Quillet {

void GameController::Start() {
  if (GameEventController* hub = GameEventController::Instance()) {
    afterAnimation_ = hub->afterAddWordAnimation.Scoped([this] { checkCompletedWord(); });
  }
}

void GameController::checkCompletedWord() {
  MatchedWordHandler* handler = MatchedWordHandler::Instance();
  if (handler == nullptr || handler->levelWord.empty() || !handler->levelCompleted()) return;
  // A hint may have completed the level while the last flight was in the air; the level is
  // completed (and the last played level moved on) only once.
  if (handler->completionAnnounced()) return;
  handler->SetCompletionAnnounced();
  if (GameEventController* hub = GameEventController::Instance()) hub->LevelCompleted();
  After(kCompleteSceneDelay, [] { SceneManagerLinks::links().switchToCompleteGameScene(); });
}

}  // namespace Quillet
