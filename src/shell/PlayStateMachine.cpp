/*
 * Routes the global buttons while the play screen is current: to the scene manager, the view
 * controller, the board or the ad service. A button whose target is absent does nothing.
 */
#include "shell/PlayStateMachine.h"

#include "board/LetterGridLayout.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/PlayGameViewController.h"
#include "uikit/ServiceLinks.h"

namespace Quillet {

void PlayStateMachine::OnBackBtnTap() { Manager().SwitchToHomeScene(); }

void PlayStateMachine::OnDictionaryBtnTap() {
  // The cast asks whether the controller offers this interface; a null controller or one without
  // it gives null, and the tap is ignored.
  if (auto* dic = dynamic_cast<IDic*>(viewController)) dic->OnDictionaryBtnTap();
}

void PlayStateMachine::OnHintBtnTap() {
  if (LetterGridLayout* board = LetterGridLayout::Instance()) board->RandomRevealOneLetter();
}

void PlayStateMachine::OnBonusWordBtnTap() {
  if (auto* bonus = dynamic_cast<IBonusWords*>(viewController)) bonus->OnBonusWordBtnTap();
}

void PlayStateMachine::OnShuffleBtnTap() {
  if (PlayGameViewController* view = PlayGameViewController::Instance()) view->Shuffle();
}

void PlayStateMachine::OnVideoBtnTap() { ServiceLinks::links().showRewardAd(); }

}  // namespace Quillet
