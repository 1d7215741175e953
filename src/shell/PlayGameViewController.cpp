/*
 * Turns the scene manager's appear and disappear calls into a fade and a pair of events, one for
 * the play components and one for the word input. It can be found through the registry under
 * GamePlay from Awake until OnDestroy.
 */
#include "shell/PlayGameViewController.h"

#include "input/WordInputHooks.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/UIViewController.h"
#include "uikit/ViewControllerRegistry.h"

namespace Quillet {

void PlayGameViewController::Awake() {
  ViewControllerRegistry::Register(SceneType::GamePlay, this);
}

void PlayGameViewController::OnDestroy() {
  ViewControllerRegistry::Unregister(SceneType::GamePlay, this);
}

void PlayGameViewController::ViewWillAppear() {
  if (ApplicationSceneManager* manager = ApplicationSceneManager::Instance()) manager->ShowBackgroundCanvas();
  view.FadeIn();
  // This is the fader's own event under a second name, so handlers added through
  // view.onViewWillAppear hear it too. PlayGameView prepares the level on it.
  onViewWillAppear.Raise();
  WordInputHooks::onViewWillAppear.Raise();
}

void PlayGameViewController::ViewWillDisappear() {
  view.FadeOut();
  onViewWillDisAppear.Raise();
  WordInputHooks::onViewWillDisAppear.Raise();
}

void PlayGameViewController::OnDictionaryBtnTap() {
  if (UIViewController* ui = UIViewController::Instance()) ui->OpenMainDictionary();
}

void PlayGameViewController::OnBonusWordBtnTap() {
  if (UIViewController* ui = UIViewController::Instance()) ui->OpenBonusWordDictionary();
}

void PlayGameViewController::Shuffle() {
  // The word input listens on its own hook, so both events have to be raised.
  handleShuffleEvent.Raise();
  WordInputHooks::handleShuffleEvent.Raise();
}

}  // namespace Quillet
