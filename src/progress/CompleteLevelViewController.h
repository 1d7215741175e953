#pragma once
// The level-complete screen's view controller: fades the screen in and out for the scene manager
// and tells the screen's content when it is about to appear or disappear.

#include "engine/Event.h"
#include "engine/SingleInstance.h"
#include "uikit/ButtonInterfaces.h"
#include "uikit/ScreenViewFader.h"
#include "uikit/ViewInterfaces.h"

namespace Quillet {

class CompleteLevelViewController final : public engine::SingleInstance<CompleteLevelViewController>,
                                          public IViewControllerDelegate,
                                          public IDic {
 public:
  ScreenViewFader view;  // ViewCanvasGroup, CanvasObject, canvas, fadeOutDuration, fadeInDuration
  engine::Event<>& onViewWillAppear = view.onViewWillAppear;
  engine::Event<>& onViewWillDisAppear = view.onViewWillDisAppear;

  void ViewWillAppear() override;
  void ViewWillDisappear() override;
  void OnDictionaryBtnTap() override;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Quillet
