#pragma once
// The chapter selection screen: it appears at once (no 0.1 s wait); back returns home.

#include "shell/UISceneStateMachine.h"
#include "uikit/ButtonInterfaces.h"

namespace Quillet {

class ChapterStateMachine final : public UISceneStateMachine, public IBack {
 public:
  explicit ChapterStateMachine(ApplicationSceneManager& manager)
      : UISceneStateMachine(manager, SceneType::ChapterSelect) {}

  void Next() override { AppearNow(); }
  void OnBackBtnTap() override;
};

}  // namespace Quillet
