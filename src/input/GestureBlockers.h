#pragma once
// The input-blocking rules that the gesture controller and every wheel letter share:
//
//   component enabled                         -> unblocked (the component does this itself)
//   popup on screen / popup stack cleared     -> blocked / unblocked
//   guide presented / dismissed (other than the two play guides) -> blocked / unblocked
//   the level's last word found               -> blocked      (made while enabled)
//   level completed, play screen disappearing -> blocked      (made once, when the component wakes)
//
// Components wake when the play view is first shown, just before its will-appear event; a hub
// that did not exist yet at that moment is looked for again when the component starts.

#include <functional>

#include "engine/Event.h"

namespace Quillet {

class GestureBlockers {
 public:
  using Setter = std::function<void(bool disabled)>;

  // The popup and guide rules, for as long as the component is enabled.
  static void SubscribeScreens(engine::Subscriptions& into, const Setter& set);
  // The word-collect rule, for as long as the component is enabled. false when there is no hub
  // yet (the component tries again when it starts).
  static bool SubscribeHubWhileEnabled(engine::Subscriptions& into, const Setter& set);
  // The will-disappear rule, for the component's life.
  static void SubscribeScreensForLife(engine::Subscriptions& into, const Setter& set);
  // The level-completed rule, for the component's life. false when there is no hub yet.
  static bool SubscribeHubForLife(engine::Subscriptions& into, const Setter& set);
};

}  // namespace Quillet
