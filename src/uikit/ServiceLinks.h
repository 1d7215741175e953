#pragma once
// Services the screens use from parts that are wired in by the main scene rather than linked by
// the screens' libraries: the ad manager and the ad policy, the reminder notifications, the
// board's hint and the coin manager's animation anchors. The main scene's wiring
// (WireGameLinks) fills every entry; an entry whose part does not exist does nothing, answers
// false or 0.

#include "engine/Link.h"

namespace Quillet {

struct ServiceLinks {
  // Ad manager: the in-game video button, a rewarded video, the banner's height in interface units.
  engine::Link<void()> hideVideoBtn{"ServiceLinks.hideVideoBtn"};
  engine::Link<void()> showRewardAd{"ServiceLinks.showRewardAd"};
  // Whether a rewarded video is loaded now; unset, whoever installed showRewardAd answers for it.
  engine::Link<bool()> isRewardADReady{"ServiceLinks.isRewardADReady", engine::LinkNeed::Optional};
  engine::Link<float()> UIBannerAdHeight{"ServiceLinks.UIBannerAdHeight"};
  // Ad policy: whether a banner shows; an interstitial now, if the rules allow one.
  engine::Link<bool()> ShouldShowBannerAD{"ServiceLinks.ShouldShowBannerAD"};
  engine::Link<void()> TryShowInterstitalAD{"ServiceLinks.TryShowInterstitalAD"};
  // Reminders: schedule them (the game is closing); cancel the pending one.
  engine::Link<void()> SendNotice{"ServiceLinks.SendNotice"};
  engine::Link<void()> CancelNotification{"ServiceLinks.CancelNotification"};
  // Board: reveal one hint letter.
  engine::Link<void()> RandomRevealOneLetter{"ServiceLinks.RandomRevealOneLetter"};
  // Coin manager: fill its animation anchors from the tagged screen objects, each only if empty.
  engine::Link<void()> FillCoinAnchors{"ServiceLinks.FillCoinAnchors"};

  static ServiceLinks& links();
};

// Made at start-up (not on first use), so every slot is listed before the wiring is checked.
inline ServiceLinks theServiceLinks;
inline ServiceLinks& ServiceLinks::links() { return theServiceLinks; }

}  // namespace Quillet
