#pragma once
// The play screen's view controller: fades the screen in and out for the scene manager and tells
// the play components when it is about to appear or disappear; answers the dictionary and
// bonus-word buttons and relays the shuffle button.

#include "engine/Event.h"
#include "engine/SingleInstance.h"
#include "uikit/ButtonInterfaces.h"
#include "uikit/ScreenViewFader.h"
#include "uikit/ViewInterfaces.h"

namespace Quillet {

class PlayGameViewController final : public engine::SingleInstance<PlayGameViewController>,
                                     public IViewControllerDelegate,
                                     public IDic,
                                     public IBonusWords {
 public:
  ScreenViewFader view;                 // canvas group, canvas object, canvas, fade durations
  engine::Event<>& onViewWillAppear = view.onViewWillAppear;
  engine::Event<>& onViewWillDisAppear = view.onViewWillDisAppear;
  engine::Event<> handleShuffleEvent;

  void ViewWillAppear() override;
  void ViewWillDisappear() override;
  void OnDictionaryBtnTap() override;
  void OnBonusWordBtnTap() override;
  void Shuffle();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Quillet
