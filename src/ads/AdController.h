#pragma once
// The one place that decides whether an ad may be shown: the interstitial after a finished level
// (the level rules, the every-N-levels rule and the minimum time between interstitials), the
// interstitial on returning from the background (behind a 2-second cover that blocks the wheel),
// and the banner (once per run, from a configured level on). It keeps the moment and the level of
// the last interstitial in the settings store. It never talks to an ad network: the ad manager
// answers readiness and shows.
//
// Thresholds come from the configuration, the level counters from the progress store.

#include <string_view>

#include "engine/Event.h"
#include "engine/Prefabs.h"
#include "engine/Routine.h"
#include "engine/SingleInstance.h"
#include "engine/WallClock.h"
#include "state/EconomyRules.h"

namespace engine {
class Node;
}  // namespace engine

namespace Quillet {


class AdController final : public engine::SingleInstance<AdController> {
 public:
  static constexpr std::string_view lastShowInterstitalTimeKey = "last_Show_Interstital_Time_Key";
  static constexpr std::string_view lastShowInterstitalLevelKey = "last_Show_Interstital_level_Key";
  static constexpr double kCoverSeconds = 2.0;
  static constexpr double kBannerFirstTrySeconds = 3.0;
  static constexpr double kBannerResetDelaySeconds = 1.0;
  static constexpr double kDelayedInterstitialSeconds = EconomyRules::kDelayedInterstitialSeconds;

  // The cover put over the game before a resume interstitial (from the screen layout; a plain
  // opaque full-screen panel unless the layout gives another), and the node it goes under.
  engine::Prefabs::Builder ADcover = DefaultCover;
  engine::Node* bgcanvas = nullptr;
  // The cover now on screen, if any.
  engine::Node* currentCover = nullptr;
  // The banner was asked for in this run (at most once per run).
  bool didShowBannerAd = false;
  // True while a resume cover is up: the wheel ignores new touches.
  static inline bool isADcovering = false;

  static void DefaultCover(engine::Node& root);

  bool ShouldShowInterstitalAD() const;
  void TryShowInterstitalAD();
  void TryShowPauseAD();
  bool ShouldShowBannerAD() const;
  void TryShowBannerAd();
  void ResetBannerPosition();
  bool rewardVideoReady() const;
  void TryShowRewardVideo();

  // Offers the level interstitial at one of the screens' moments, as "interad_delay" says
  // (0, 1, 2 or 4; any other value never tries). Writes the branch's log line whenever taken.
  void TryShowInterstitalADAt(InterAdMoment moment);

  // The persisted history. The time reads now when no interstitial was ever shown.
  engine::LocalDateTime lastShowInterstitalTime() const;
  void SetLastShowInterstitalTime(const engine::LocalDateTime& value);
  int lastShowInterstitalLevel() const;
  void SetLastShowInterstitalLevel(int value);

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Routine ADcoverAction();
  engine::Node* MakeCover();
  void RememberInterstitialShown();
  void EndCovering();

  bool bannerTimerSet_ = false;
  engine::Subscription unlockLevelSubscription_;
  // Resume covers waiting out their 2 seconds; the wheel stays blocked until the last ends.
  int coveringRoutines_ = 0;
  bool ownCover_ = false;
};

}  // namespace Quillet
