#pragma once
// The play session's switchboard. The wheel, the drawn path, the evaluator, the board, the
// found-word bookkeeping, the completion flow, the progress store and analytics raise these
// events and listen to them instead of calling each other. The hub keeps no game state.
//
// When it first starts it wires a fixed set of handlers of other parts, in a fixed order (so that
// on onLevelCompleted the completed level is saved before its found words are deleted). Parts that
// live above the board in the build (interface, scene manager, tutorial, analytics, bonus button)
// install their handler in links(); the hub calls whatever is installed at the moment of the raise,
// so the order holds whichever part wakes first.

#include <cstdint>
#include <functional>

#include "engine/Event.h"
#include "engine/Link.h"
#include "engine/SingleInstance.h"
#include "uikit/Vector3.h"

namespace Quillet {

class WordGestureReceiver;  // a wheel letter (word input)

class GameEventController final : public engine::SingleInstance<GameEventController> {
 public:
  // Handlers of the start wiring that belong to parts built on top of the board; the main
  // scene's wiring (WireGameLinks) fills them. The two optional ones are kept hooks that nothing
  // in the game fills (the coin manager and analytics hear those events directly).
  struct Links {
    // view controller: onBonusWordReveal
    engine::Link<void()> showBonusWordBtn{"GameEventController.showBonusWordBtn"};
    // interface: OnFailToHint
    engine::Link<void()> failToHintReaction{"GameEventController.failToHintReaction", engine::LinkNeed::Optional};
    // bonus-word button: onBonusWordReveal
    engine::Link<void()> foundNewBonusWord{"GameEventController.foundNewBonusWord"};
    // tutorial: onBonusWordReveal
    engine::Link<void()> guideBonusWordReveal{"GameEventController.guideBonusWordReveal"};
    // view controller: onWordCollectCompleted
    engine::Link<void()> disableButtonOnGameComplete{"GameEventController.disableButtonOnGameComplete"};
    // analytics: onPlayerUseHint
    engine::Link<void()> reportHintUse{"GameEventController.reportHintUse", engine::LinkNeed::Optional};
    // scene manager: onWordCollectCompleted
    engine::Link<void()> sceneManagerLevelCompleted{"GameEventController.sceneManagerLevelCompleted"};
  };
  static Links& links();

  // --- events, in declaration order ------------------------------------------------------
  engine::Event<> onWordCollectCompleted;  // every word of the level is found: input stops
  engine::Event<int32_t> onPickupStarWord; // word length; kept for the star-word hooks
  engine::Event<> onWordReveal;            // a level word was recorded as found
  engine::Event<> onBonusWordReveal;       // a new bonus word was recorded
  engine::Event<> onLevelCompleted;        // the level is complete
  engine::Event<> onBeforeGotoNextLevel;   // leaving the completed level for the next one
  engine::Event<> afterAddWordAnimation;   // a found word's letters have all landed
  engine::Event<WordGestureReceiver*> onAddWord;  // the finger selected a wheel letter
  engine::Event<> onFingerLeftScreen;      // the stroke ends
  engine::Event<> onCleanAllSelectWord;    // the drawn path must be cleared
  engine::Event<int32_t> onRemoveSelectWordAtIndex;
  engine::Event<Vector3, bool> onAddAnchorPoint;  // point, true for the finger's own position
  engine::Event<Vector3> onUpdateLastAnchorPoint;
  engine::Event<bool> onRemoveAnchorPoint;  // atLastIndex
  engine::Event<> OnFailToHint;             // a hint was refused for lack of coins
  engine::Event<> onPlayerUseHint;          // a hint is being used
  engine::Event<> onOneWordToGo;            // exactly one word of the level is left

  // --- raise operations ------------------------------------------------------------------
  void WordCollectCompleted() { onWordCollectCompleted.Raise(); }
  void PickupStarWord(int32_t wordLength) { onPickupStarWord.Raise(wordLength); }
  void WordReveal() { onWordReveal.Raise(); }
  void BonusWordReveal() { onBonusWordReveal.Raise(); }
  // The handlers advance the level, keep what it earned and clear its words: one store commit,
  // so a game that dies at any moment keeps all of it or none.
  void LevelCompleted();
  void BeforeGoToNextLevel() { onBeforeGotoNextLevel.Raise(); }
  // Both raise afterAddWordAnimation; the delay is not used.
  void OnAddWordAnimationComplete(float /*delay*/) { afterAddWordAnimation.Raise(); }
  void InvokeAfterAddWordAnimation() { afterAddWordAnimation.Raise(); }
  void AddWord(WordGestureReceiver* letter) { onAddWord.Raise(letter); }
  // The evaluator reads the selection on onFingerLeftScreen, before the path is cleared.
  void FingerLeftScreen() {
    onFingerLeftScreen.Raise();
    onCleanAllSelectWord.Raise();
  }
  void CleanAllAnchorPoints() { onCleanAllSelectWord.Raise(); }
  void RemoveAnchorPointAtIndex(int32_t index) { onRemoveSelectWordAtIndex.Raise(index); }
  void AddAnchorPoint(Vector3 point, bool isFingerPosition) { onAddAnchorPoint.Raise(point, isFingerPosition); }
  void UpdateLastAnchorPoint(Vector3 point) { onUpdateLastAnchorPoint.Raise(point); }
  void RemoveAnchorPoint(bool atLastIndex) { onRemoveAnchorPoint.Raise(atLastIndex); }
  void FailToHint() { OnFailToHint.Raise(); }
  void PlayerUseHint() { onPlayerUseHint.Raise(); }
  void OneWordToGo() { onOneWordToGo.Raise(); }

  // Raises onBonusWordReveal whenever `source` (the word dictionary's own event) is raised. The
  // dictionary sits below the board in the build, so a part that links both hands it in; a second
  // call replaces the first, so a bonus word is never announced twice.
  void ForwardBonusWordReveals(engine::Event<>& source) {
    dictionaryForward_ = source.Scoped([this] { BonusWordReveal(); });
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Subscriptions wiring_;
  engine::Subscription dictionaryForward_;
};

}  // namespace Quillet
