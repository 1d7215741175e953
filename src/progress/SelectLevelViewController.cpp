#include "progress/SelectLevelViewController.h"

#include "uikit/ShellLinks.h"
#include "uikit/ViewControllerRegistry.h"

namespace Quillet {

void SelectLevelViewController::Awake() { ViewControllerRegistry::Register(SceneType::LevelSelect, this); }

void SelectLevelViewController::OnDestroy() { ViewControllerRegistry::Unregister(SceneType::LevelSelect, this); }

void SelectLevelViewController::ViewWillAppear() {
  ShellLinks::links().showBackgroundCanvas();
  view.FadeIn();
  onViewWillAppear.Raise();
}

void SelectLevelViewController::ViewWillDisappear() {
  view.FadeOut();
  onViewWillDisAppear.Raise();
}

}  // namespace Quillet
