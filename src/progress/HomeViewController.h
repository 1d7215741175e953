#pragma once
// The home screen's view controller: the background of the player's chapter, the entrance
// animations of its decorations (replayed each time it shows), and its fade in and out for the
// scene manager. When it first updates it asks for the launch popups half a second later,
// unless the update prompt shows instead.

#include <functional>
#include <vector>

#include "engine/SingleInstance.h"
#include "uikit/ScreenViewFader.h"
#include "uikit/ViewInterfaces.h"

namespace engine {
class Node;
}

namespace Quillet {

class HomeViewController final : public engine::SingleInstance<HomeViewController>, public IViewControllerDelegate {
 public:
  static constexpr double kLaunchPopupDelay = 0.5;

  // The update prompt's decision (shows it and answers true), when the prompt controller exists.
  std::function<bool()> updateInstance;
  ScreenViewFader view;
  engine::Event<>& onViewWillAppear = view.onViewWillAppear;
  engine::Event<>& onViewWillDisAppear = view.onViewWillDisAppear;
  std::vector<engine::Node*> waitForPresentObjects;
  engine::Node* bgimg = nullptr;

  void ViewWillAppear() override;
  void ViewWillDisappear() override;
  void setHomeBackground();
  void EnableAllWaitForPresentObjects();
  void DisableAllWaitForPresentObjects();
  void ResetCanvasGroupAlpha() { view.ResetCanvasGroupAlpha(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool updatedOnce_ = false;
};

}  // namespace Quillet
