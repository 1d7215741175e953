#pragma once
// What the advertising code needs from the screens and the application controller, which are
// built on top of it. Those parts link this library (not the other way round), so they install
// these hooks when they wake and clear them when they go. Every hook may be empty: the ad code
// then does without (no in-game screen, nobody to tell).

#include <functional>

namespace Quillet {

struct AdLinks {
  // The application controller's applicationPauseByAd: the coming pause is the game's own doing
  // (an ad opening), so the resume after it offers no pause interstitial.
  std::function<void()> markPauseByAd;
  // The scene manager's in-game flag: the play screen is the current screen.
  std::function<bool()> isInGame;
  // The interface hub raises onRewardVideoCompleted (true) or onRewardVideoInterrupted (false).
  std::function<void(bool completed)> rewardVideoEnded;
  // The interface hub raises onBannerADAboutToShow (screens move their bottom content up).
  std::function<void()> bannerAboutToShow;

  static AdLinks& Get() {
    static AdLinks links;
    return links;
  }
};

}  // namespace Quillet
