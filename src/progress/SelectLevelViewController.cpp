#include "progress/SelectLevelViewController.h"

#include "content/BackgroundControl.h"
#include "progress/ChapterRange.h"
#include "progress/LevelSelectList.h"
#include "uikit/ShellLinks.h"
#include "uikit/ViewControllerRegistry.h"

namespace Quillet {

void SelectLevelViewController::Awake() { ViewControllerRegistry::Register(SceneType::LevelSelect, this); }

void SelectLevelViewController::OnDestroy() { ViewControllerRegistry::Unregister(SceneType::LevelSelect, this); }

void SelectLevelViewController::ViewWillAppear() {
  // The shared backdrop shows the chosen chapter's picture (it has none before any level was
  // played in the run, and the last played level's after).
  const BackgroundControl* backgrounds = BackgroundControl::Instance();
  if (backgrounds != nullptr && backgrounds->bgImage != nullptr) {
    BackgroundControl::ShowBackground(*backgrounds->bgImage, ChapterRange::OfChapter(LevelSelectList::selectedChapter).firstLevel);
  }
  ShellLinks::links().showBackgroundCanvas();
  view.FadeIn();
  onViewWillAppear.Raise();
}

void SelectLevelViewController::ViewWillDisappear() {
  view.FadeOut();
  onViewWillDisAppear.Raise();
}

}  // namespace Quillet
