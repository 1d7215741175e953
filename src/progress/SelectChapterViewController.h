#pragma once
// The chapter selection screen's view controller: fades the screen in (after 0.1 s) and out. The
// screen's canvas object is turned off 2 s after the controller wakes, unless the screen is
// showing by then.

#include "engine/SingleInstance.h"
#include "uikit/ScreenViewFader.h"
#include "uikit/ViewInterfaces.h"

namespace Quillet {

class SelectChapterViewController final : public engine::SingleInstance<SelectChapterViewController>,
                                          public IViewControllerDelegate {
 public:
  static constexpr double kAppearDelay = 0.1;
  static constexpr double kHideAfterWake = 2.0;
  // Each appearance once the player is past it tells the guides a series was finished.
  static constexpr int kFirstSeriesLastLevel = 5;

  ScreenViewFader view;
  engine::Event<>& onViewWillAppear = view.onViewWillAppear;
  engine::Event<>& onViewWillDisAppear = view.onViewWillDisAppear;

  void ViewWillAppear() override;
  void ViewWillDisappear() override;
  void HideChapterSelectCanvas();
  bool IsShown() const { return shown_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool shown_ = false;
};

}  // namespace Quillet
