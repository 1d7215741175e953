#pragma once
// The level selection screen's view controller: shows the shared backdrop and fades the screen in
// and out.

#include "engine/SingleInstance.h"
#include "uikit/ScreenViewFader.h"
#include "uikit/ViewInterfaces.h"

namespace Quillet {

class SelectLevelViewController final : public engine::SingleInstance<SelectLevelViewController>,
                                        public IViewControllerDelegate {
 public:
  ScreenViewFader view;
  engine::Event<>& onViewWillAppear = view.onViewWillAppear;
  engine::Event<>& onViewWillDisAppear = view.onViewWillDisAppear;

  void ViewWillAppear() override;
  void ViewWillDisappear() override;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Quillet
