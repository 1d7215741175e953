#pragma once
// The level-complete screen: the dictionary button goes to its view controller, the bonus-word
// button (which stays from play) lists the level's bonus words; back does nothing.

#include "shell/UISceneStateMachine.h"
#include "uikit/ButtonInterfaces.h"

namespace Quillet {

class CompleteGameStateMachine final : public UISceneStateMachine, public IDic, public IBack, public IBonusWords {
 public:
  explicit CompleteGameStateMachine(ApplicationSceneManager& manager)
      : UISceneStateMachine(manager, SceneType::GameComplete) {}

  void OnDictionaryBtnTap() override {
    if (auto* dic = dynamic_cast<IDic*>(viewController)) dic->OnDictionaryBtnTap();
  }
  void OnBackBtnTap() override {}
  void OnBonusWordBtnTap() override;
};

}  // namespace Quillet
