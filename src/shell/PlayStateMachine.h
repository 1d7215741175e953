#pragma once
// The play screen: every global button means something here.

#include "shell/UISceneStateMachine.h"
#include "uikit/ButtonInterfaces.h"

namespace Quillet {

class PlayStateMachine final : public UISceneStateMachine,
                               public IBack,
                               public IDic,
                               public IHint,
                               public IBonusWords,
                               public IShuffle,
                               public IVideo {
 public:
  explicit PlayStateMachine(ApplicationSceneManager& manager) : UISceneStateMachine(manager, SceneType::GamePlay) {}

  void OnBackBtnTap() override;         // home
  void OnDictionaryBtnTap() override;   // the view controller's, if it has one
  void OnHintBtnTap() override;         // a hint letter on the board
  void OnBonusWordBtnTap() override;    // the view controller's, if it has one
  void OnShuffleBtnTap() override;      // the wheel rearranges
  void OnVideoBtnTap() override;        // a rewarded video
};

}  // namespace Quillet
