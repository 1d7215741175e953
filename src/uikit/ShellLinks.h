#pragma once
// What the parts below the application shell ask of it: screen switches, the shared backdrop and
// the interface controller's popup stack. The shell links the libraries of those parts (home and
// selection screens, popups, guides, ads), not the other way round, so the main scene's wiring
// (WireGameLinks) fills these at start-up; each call reaches the scene manager or the interface
// controller if there is one (and a question answers false without it).
//
// The in-game flag is class-wide state of the scene manager that the ad manager polls; it lives
// here so the ads library can read it.

#include "engine/Link.h"

namespace engine {
class Node;
}

namespace Quillet {

struct ShellLinks {
  // --- the scene manager ------------------------------------------------------------------
  engine::Link<void()> switchToHomeScene{"ShellLinks.switchToHomeScene"};
  engine::Link<void()> switchToPlayGameScene{"ShellLinks.switchToPlayGameScene"};
  engine::Link<void()> switchToCompleteGameScene{"ShellLinks.switchToCompleteGameScene"};
  engine::Link<void()> switchToSelectChapterScene{"ShellLinks.switchToSelectChapterScene"};
  engine::Link<void()> switchToSelectLevelScene{"ShellLinks.switchToSelectLevelScene"};
  engine::Link<void()> showBackgroundCanvas{"ShellLinks.showBackgroundCanvas"};
  engine::Link<void()> hideBackgroundCanvas{"ShellLinks.hideBackgroundCanvas"};

  // --- the interface controller -----------------------------------------------------------
  // A popup calls push when it is enabled and pop-match when it closes or is disabled.
  engine::Link<void(engine::Node&)> pushViewToPresendingStack{"ShellLinks.pushViewToPresendingStack"};
  engine::Link<void(engine::Node&)> popPresendingViewMatchObject{"ShellLinks.popPresendingViewMatchObject"};
  engine::Link<void()> popViewFromPresendingStack{"ShellLinks.popViewFromPresendingStack"};
  // Guides hide the top popup while they are up.
  engine::Link<void()> hideForegroundPopView{"ShellLinks.hideForegroundPopView"};
  engine::Link<void()> showForegroundPopView{"ShellLinks.showForegroundPopView"};
  // Home screen: whether a launch popup is about to open; open it.
  engine::Link<bool()> isPopupViewAboutToShow{"ShellLinks.isPopupViewAboutToShow"};
  engine::Link<void()> tryShowPopupViewOnLaunch{"ShellLinks.tryShowPopupViewOnLaunch"};
  engine::Link<void()> showBonusWordBtn{"ShellLinks.showBonusWordBtn"};
  engine::Link<void()> hideBonusWordBtn{"ShellLinks.hideBonusWordBtn"};
  // The level-complete screen's dictionary button.
  engine::Link<void()> openMainDictionary{"ShellLinks.openMainDictionary"};
  // Home's gift button: the day's gift panel.
  engine::Link<void()> showDailyReward{"ShellLinks.showDailyReward"};

  // True while the last switch operation called was the one to the play screen.
  static inline bool inGameFlag = false;

  static ShellLinks& links();
};

// Made at start-up (not on first use), so every slot is listed before the wiring is checked.
inline ShellLinks theShellLinks;
inline ShellLinks& ShellLinks::links() { return theShellLinks; }

}  // namespace Quillet
