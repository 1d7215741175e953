/*
 * Registers the home screen under SceneType::Home between Awake and OnDestroy, and runs its fades.
 * The first Update sets the background and settles what comes up at launch; each later showing
 * goes through ViewWillAppear, which sets the background again and then raises its event.
 */
#include "progress/HomeViewController.h"

#include "content/BackgroundControl.h"
#include "engine/Node.h"
#include "state/GameData.h"
#include "uikit/ShellLinks.h"
#include "uikit/ViewControllerRegistry.h"

namespace Quillet {

void HomeViewController::Awake() { ViewControllerRegistry::Register(SceneType::Home, this); }

void HomeViewController::OnDestroy() { ViewControllerRegistry::Unregister(SceneType::Home, this); }

void HomeViewController::Update() {
  if (updatedOnce_) return;
  updatedOnce_ = true;
  setHomeBackground();
  // An empty updateInstance counts as no prompt. When the prompt shows, the popups are skipped for
  // good, since updatedOnce_ is already set.
  if (updateInstance && updateInstance()) return;
  After(kLaunchPopupDelay, [] { ShellLinks::links().tryShowPopupViewOnLaunch(); });
}

void HomeViewController::setHomeBackground() {
  if (bgimg == nullptr) return;
  BackgroundControl::ShowBackground(*bgimg, GameData::TryGetLastPlayingLevelOrder());
}

void HomeViewController::ViewWillAppear() {
  view.FadeIn();
  setHomeBackground();
  for (engine::Node* object : waitForPresentObjects) {
    if (object == nullptr) continue;
    // An object that is already active would not notice SetActive(true) alone; going off first
    // makes it run its enable step again.
    object->SetActive(false);
    object->SetActive(true);
  }
  onViewWillAppear.Raise();
}

void HomeViewController::ViewWillDisappear() {
  view.FadeOut([this] {
    DisableAllWaitForPresentObjects();
    if (!waitForPresentObjects.empty() && waitForPresentObjects.front() != nullptr) {
      if (engine::Image* image = waitForPresentObjects.front()->GetImage()) image->color.a = 0.0f;
    }
  });
  onViewWillDisAppear.Raise();
}

void HomeViewController::EnableAllWaitForPresentObjects() {
  for (engine::Node* object : waitForPresentObjects) {
    if (object != nullptr) object->SetActive(true);
  }
}

void HomeViewController::DisableAllWaitForPresentObjects() {
  for (engine::Node* object : waitForPresentObjects) {
    if (object != nullptr) object->SetActive(false);
  }
}

}  // namespace Quillet
