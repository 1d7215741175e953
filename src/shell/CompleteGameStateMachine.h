#pragma once
// The level-complete screen: the dictionary button goes to its view controller; back does nothing.

#include "shell/UISceneStateMachine.h"
#include "uikit/ButtonInterfaces.h"

namespace Quillet {

class CompleteGameStateMachine final : public UISceneStateMachine, public IDic, public IBack {
 public:
  explicit CompleteGameStateMachine(ApplicationSceneManager& manager)
      : UISceneStateMachine(manager, SceneType::GameComplete) {}

  void OnDictionaryBtnTap() override {
    if (auto* dic = dynamic_cast<IDic*>(viewController)) dic->OnDictionaryBtnTap();
  }
  void OnBackBtnTap() override {}
};

}  // namespace Quillet
