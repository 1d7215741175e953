/*
 * Turns popup, guide, word-collect, level and view events into true or false calls on a setter
 * supplied by the component. The caller's container holds the subscriptions and so decides how
 * long a rule lasts.
 */
#include "input/GestureBlockers.h"

#include <string>

#include "board/GameEventController.h"
#include "input/WordInputHooks.h"

namespace Quillet {

void GestureBlockers::SubscribeScreens(engine::Subscriptions& into, const Setter& set) {
  // GestureController passes a setter converted from a local lambda, so the captures must copy it;
  // a reference would dangle once the call returns.
  into.Add(WordInputHooks::onPopupViewOnScreen.Scoped([set] { set(true); }));
  into.Add(WordInputHooks::onPopupViewClear.Scoped([set] { set(false); }));
  into.Add(WordInputHooks::onGuideViewPresent.Scoped([set](const std::string& type) {
    if (!WordInputHooks::IsPlayGuide(type)) set(true);
  }));
  into.Add(WordInputHooks::onGuideViewDismiss.Scoped([set](const std::string& type) {
    if (!WordInputHooks::IsPlayGuide(type)) set(false);
  }));
}

bool GestureBlockers::SubscribeHubWhileEnabled(engine::Subscriptions& into, const Setter& set) {
  GameEventController* hub = GameEventController::Instance();
  // Nothing is added on failure, so the caller can simply try again.
  if (hub == nullptr) return false;
  into.Add(hub->onWordCollectCompleted.Scoped([set] { set(true); }));
  return true;
}

void GestureBlockers::SubscribeScreensForLife(engine::Subscriptions& into, const Setter& set) {
  into.Add(WordInputHooks::onViewWillDisAppear.Scoped([set] { set(true); }));
}

bool GestureBlockers::SubscribeHubForLife(engine::Subscriptions& into, const Setter& set) {
  GameEventController* hub = GameEventController::Instance();
  if (hub == nullptr) return false;
  into.Add(hub->onLevelCompleted.Scoped([set] { set(true); }));
  return true;
}

}  // namespace Quillet
