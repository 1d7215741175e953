#pragma once
// One screen of the scene manager: its type, the view controller that animates it in and out, and
// the transition it was last part of. Leaving a state starts the old screen's disappear step in
// the same frame; the new screen's appear step follows 0.1 s later (at once where a state says so).

#include "uikit/SceneType.h"
#include "uikit/ViewInterfaces.h"

namespace Quillet {

class ApplicationSceneManager;

class UISceneStateMachine {
 public:
  static constexpr double kAppearDelay = 0.1;

  UISceneStateMachine(ApplicationSceneManager& manager, SceneType sceneType);
  virtual ~UISceneStateMachine() = default;
  UISceneStateMachine(const UISceneStateMachine&) = delete;
  UISceneStateMachine& operator=(const UISceneStateMachine&) = delete;

  IViewControllerDelegate* viewController = nullptr;
  const SceneType type;
  UISceneStateMachine* FromState = nullptr;
  UISceneStateMachine* ToState = nullptr;

  // Remembers where it came from, then appears (Next).
  virtual void EnterFrom(UISceneStateMachine* fromState);
  // Schedules the view controller's appear step 0.1 s later.
  virtual void Next();
  // The view disappears, then the new state is entered from this one.
  virtual void LeaveTo(UISceneStateMachine& toState);

 protected:
  ApplicationSceneManager& Manager() const { return manager_; }
  void AppearNow();

 private:
  ApplicationSceneManager& manager_;
};

}  // namespace Quillet
