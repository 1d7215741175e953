#pragma once
// The level selection screen: back returns to the chapter screen.

#include "shell/UISceneStateMachine.h"
#include "uikit/ButtonInterfaces.h"

namespace Quillet {

class LevelStateMachine final : public UISceneStateMachine, public IBack {
 public:
  explicit LevelStateMachine(ApplicationSceneManager& manager) : UISceneStateMachine(manager, SceneType::LevelSelect) {}

  void OnBackBtnTap() override;
};

}  // namespace Quillet
