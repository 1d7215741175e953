#include "progress/SelectChapterViewController.h"

#include "engine/Node.h"
#include "progress/LevelReplay.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/ShellLinks.h"
#include "uikit/ViewControllerRegistry.h"

namespace Quillet {

void SelectChapterViewController::Awake() {
  ViewControllerRegistry::Register(SceneType::ChapterSelect, this);
  // Turning the screen off under a player who already opened it would leave a blank screen.
  After(kHideAfterWake, [this] {
    if (!shown_) HideChapterSelectCanvas();
  });
}

void SelectChapterViewController::OnDestroy() { ViewControllerRegistry::Unregister(SceneType::ChapterSelect, this); }

void SelectChapterViewController::HideChapterSelectCanvas() {
  if (view.CanvasObject != nullptr) view.CanvasObject->SetActive(false);
}

void SelectChapterViewController::ViewWillAppear() {
  shown_ = true;
  ShellLinks::links().hideBackgroundCanvas();
  view.FadeIn(kAppearDelay);
  onViewWillAppear.Raise();
  // A finished series shows here (its card is complete): the guides hear of it.
  if (LevelReplay::ReachedLevel() > kFirstSeriesLastLevel) {
    if (GUIEventHandler* events = GUIEventHandler::Instance()) events->FinishSeriesAtChapterSelectPage();
  }
}

void SelectChapterViewController::ViewWillDisappear() {
  shown_ = false;
  view.FadeOut();
  onViewWillDisAppear.Raise();
}

}  // namespace Quillet
