/*
 * Runs the handover between two screens: LeaveTo makes the old view disappear and enters the new
 * state, whose Next has the manager call AppearNow after the delay.
 */
#include "shell/UISceneStateMachine.h"

#include <string>

#include "engine/Log.h"
#include "shell/ApplicationSceneManager.h"
#include "uikit/ViewControllerRegistry.h"

namespace Quillet {

// The controller is looked up once, here, so it has to be registered before the state is built;
// otherwise AppearNow just logs an error.
UISceneStateMachine::UISceneStateMachine(ApplicationSceneManager& manager, SceneType sceneType)
    : viewController(ViewControllerRegistry::Find(sceneType)), type(sceneType), manager_(manager) {}

void UISceneStateMachine::EnterFrom(UISceneStateMachine* fromState) {
  FromState = fromState;
  Next();
}

void UISceneStateMachine::Next() {
  manager_.After(kAppearDelay, [this] { AppearNow(); });
}

void UISceneStateMachine::AppearNow() {
  if (viewController) {
    viewController->ViewWillAppear();
  } else {
    engine::Log::Error("ApplicationSceneManager: the " + std::string(SceneTypeName(type)) +
                       " screen has no view controller");
  }
}

void UISceneStateMachine::LeaveTo(UISceneStateMachine& toState) {
  if (viewController) viewController->ViewWillDisappear();
  ToState = &toState;
  toState.EnterFrom(this);
}

}  // namespace Quillet
