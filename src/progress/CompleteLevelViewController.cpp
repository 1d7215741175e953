/*
 * Keeps this controller registered for the completion scene from Awake to OnDestroy. Both
 * transitions start the fade before raising their event, so listeners run after the fade call; the
 * events are references to the fader's own.
 */
#include "progress/CompleteLevelViewController.h"

#include "uikit/ShellLinks.h"
#include "uikit/ViewControllerRegistry.h"

namespace Quillet {

void CompleteLevelViewController::Awake() { ViewControllerRegistry::Register(SceneType::GameComplete, this); }

void CompleteLevelViewController::OnDestroy() { ViewControllerRegistry::Unregister(SceneType::GameComplete, this); }

void CompleteLevelViewController::ViewWillAppear() {
  ShellLinks::links().showBackgroundCanvas();
  view.FadeIn();
  onViewWillAppear.Raise();
}

void CompleteLevelViewController::ViewWillDisappear() {
  view.FadeOut();
  onViewWillDisAppear.Raise();
}

void CompleteLevelViewController::OnDictionaryBtnTap() { ShellLinks::links().openMainDictionary(); }

}  // namespace Quillet
