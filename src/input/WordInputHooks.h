#pragma once
// What word input hears from the screens built on top of it. The interface controller, the
// tutorial guides, the play screen and the ad cover link this library (not the other way round),
// so each forwards its own event into the hook of the same name when it raises it:
//
//   UIViewController.onPopupViewOnScreen / onPopupViewClear    -> onPopupViewOnScreen / onPopupViewClear
//   GuideViewController.onGuideViewPresent / onGuideViewDismiss -> onGuideViewPresent / onGuideViewDismiss
//   PlayGameViewController.onViewWillAppear / onViewWillDisAppear / handleShuffleEvent -> the same names
//   AdController.isADcovering (class-wide flag)                 -> isADcovering (a link slot)
//
// The wheel letters, the gesture controller, the drawn path, the evaluator and the spelled-word
// bubble subscribe here as their rules say (on enable or when they first start).

#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/Link.h"

namespace Quillet {

struct WordInputHooks {
  // Guide types that keep the wheel usable (the guide asks the player to spell on it).
  static constexpr std::string_view kFirstEnterGame1 = "FirstEnterGame1";
  static constexpr std::string_view kFirstEnterGame2 = "FirstEnterGame2";
  static bool IsPlayGuide(std::string_view type) { return type == kFirstEnterGame1 || type == kFirstEnterGame2; }

  // Interface controller: the top popup came on screen / the popup stack went away.
  static inline engine::Event<> onPopupViewOnScreen;
  static inline engine::Event<> onPopupViewClear;
  // Tutorial guides, with the guide type.
  static inline engine::Event<std::string> onGuideViewPresent;
  static inline engine::Event<std::string> onGuideViewDismiss;
  // Play screen: about to appear / about to disappear; the shuffle button.
  static inline engine::Event<> onViewWillAppear;
  static inline engine::Event<> onViewWillDisAppear;
  static inline engine::Event<> handleShuffleEvent;
  // True while the resume-interstitial cover is up (the main scene's wiring reads the ad
  // controller's flag).
  static inline engine::Link<bool()> isADcovering{"WordInputHooks.isADcovering"};

  static bool ADcovering() { return isADcovering(); }
};

}  // namespace Quillet
