#pragma once
// Every action that takes the player to another app (a store page, the browser, the mail app)
// first marks the coming pause as the game's own, so coming back offers no pause interstitial.

#include "ads/AdLinks.h"

namespace Quillet {

inline void MarkPauseByGame() {
  AdLinks::Get().markPauseByAd();
}

}  // namespace Quillet
