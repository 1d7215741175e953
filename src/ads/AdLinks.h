#pragma once
// What the advertising code needs from the screens and the application controller, which are
// built on top of it. Those parts link this library (not the other way round); the main scene's
// wiring (WireGameLinks) fills these at start-up, each finding its target when called, which
// answers nothing (false) while that target does not exist.

#include "engine/Link.h"

namespace Quillet {

struct AdLinks {
  // The application controller's applicationPauseByAd: the coming pause is the game's own doing
  // (an ad opening), so the resume after it offers no pause interstitial.
  engine::Link<void()> markPauseByAd{"AdLinks.markPauseByAd"};
  // The scene manager's in-game flag: the play screen is the current screen.
  engine::Link<bool()> isInGame{"AdLinks.isInGame"};
  // The interface hub raises onRewardVideoCompleted (true) or onRewardVideoInterrupted (false).
  engine::Link<void(bool completed)> rewardVideoEnded{"AdLinks.rewardVideoEnded"};
  // The interface hub raises onBannerADAboutToShow (screens move their bottom content up).
  engine::Link<void()> bannerAboutToShow{"AdLinks.bannerAboutToShow"};

  static AdLinks& Get();
};

// Made at start-up (not on first use), so every slot is listed before the wiring is checked.
inline AdLinks theAdLinks;
inline AdLinks& AdLinks::Get() { return theAdLinks; }

}  // namespace Quillet
