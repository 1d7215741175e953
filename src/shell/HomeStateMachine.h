#pragma once
// The home screen: back quits the game (after scheduling the reminders), invite does nothing.

#include "shell/UISceneStateMachine.h"
#include "uikit/ButtonInterfaces.h"

namespace Quillet {

class HomeStateMachine final : public UISceneStateMachine, public IInvite, public IBack {
 public:
  explicit HomeStateMachine(ApplicationSceneManager& manager) : UISceneStateMachine(manager, SceneType::Home) {}

  void OnInviteBtnTap() override {}
  void OnBackBtnTap() override;
};

}  // namespace Quillet
