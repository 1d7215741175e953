#pragma once
// Services the screens use from parts that are wired in by the main scene rather than linked by
// the screens' libraries: the ad manager and the ad policy, the reminder notifications, the
// board's hint and the coin manager's animation anchors. The part (or the main scene's wiring)
// installs an entry; an unset entry does nothing, answers false or 0.

#include <functional>

namespace Quillet {

struct ServiceLinks {
  // Ad manager: the in-game video button, a rewarded video, the banner's height in interface units.
  std::function<void()> hideVideoBtn;
  std::function<void()> showRewardAd;
  // Whether a rewarded video is loaded now; unset, whoever installed showRewardAd answers for it.
  std::function<bool()> isRewardADReady;
  std::function<float()> UIBannerAdHeight;
  // Ad policy: whether a banner shows; an interstitial now, if the rules allow one.
  std::function<bool()> ShouldShowBannerAD;
  std::function<void()> TryShowInterstitalAD;
  // Reminders: schedule them (the game is closing); cancel the pending one.
  std::function<void()> SendNotice;
  std::function<void()> CancelNotification;
  // Board: reveal one hint letter.
  std::function<void()> RandomRevealOneLetter;
  // Coin manager: fill its animation anchors from the tagged screen objects, each only if empty.
  std::function<void()> FillCoinAnchors;

  static ServiceLinks& links() {
    static ServiceLinks instance;
    return instance;
  }
  static void Call(std::function<void()> ServiceLinks::*member) {
    if (const auto& fn = links().*member) fn();
  }
  static bool Ask(std::function<bool()> ServiceLinks::*member) {
    const auto& fn = links().*member;
    return fn ? fn() : false;
  }
  static float Value(std::function<float()> ServiceLinks::*member) {
    const auto& fn = links().*member;
    return fn ? fn() : 0.0f;
  }
};

}  // namespace Quillet
