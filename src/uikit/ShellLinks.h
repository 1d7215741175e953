#pragma once
// What the parts below the application shell ask of it: screen switches, the shared backdrop and
// the interface controller's popup stack. The shell links the libraries of those parts (home and
// selection screens, popups, guides, ads), not the other way round, so the scene manager and the
// interface controller install these when they wake and clear them when they go. Without them a
// call does nothing (and a question answers false).
//
// The in-game flag is class-wide state of the scene manager that the ad manager polls; it lives
// here so the ads library can read it.

#include <functional>

namespace engine {
class Node;
}

namespace Quillet {

struct ShellLinks {
  // --- the scene manager ------------------------------------------------------------------
  std::function<void()> switchToHomeScene;
  std::function<void()> switchToPlayGameScene;
  std::function<void()> switchToCompleteGameScene;
  std::function<void()> switchToSelectChapterScene;
  std::function<void()> switchToSelectLevelScene;
  std::function<void()> showBackgroundCanvas;
  std::function<void()> hideBackgroundCanvas;

  // --- the interface controller -----------------------------------------------------------
  // A popup calls push when it is enabled and pop-match when it closes or is disabled.
  std::function<void(engine::Node&)> pushViewToPresendingStack;
  std::function<void(engine::Node&)> popPresendingViewMatchObject;
  std::function<void()> popViewFromPresendingStack;
  // Guides hide the top popup while they are up.
  std::function<void()> hideForegroundPopView;
  std::function<void()> showForegroundPopView;
  // Home screen: whether a launch popup is about to open; open it.
  std::function<bool()> isPopupViewAboutToShow;
  std::function<void()> tryShowPopupViewOnLaunch;
  std::function<void()> showBonusWordBtn;
  std::function<void()> hideBonusWordBtn;
  // The level-complete screen's dictionary button.
  std::function<void()> openMainDictionary;

  // True while the last switch operation called was the one to the play screen.
  static inline bool inGameFlag = false;

  static ShellLinks& links() {
    static ShellLinks instance;
    return instance;
  }
  static void Call(std::function<void()> ShellLinks::*member) {
    if (const auto& fn = links().*member) fn();
  }
  static void Call(std::function<void(engine::Node&)> ShellLinks::*member, engine::Node& node) {
    if (const auto& fn = links().*member) fn(node);
  }
  static bool Ask(std::function<bool()> ShellLinks::*member) {
    const auto& fn = links().*member;
    return fn ? fn() : false;
  }
};

}  // namespace Quillet
