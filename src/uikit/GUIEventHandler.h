#pragma once
// The interface event hub: ads, rating, guides and the screens reach each other through these
// events. Each raise operation invokes its event (nothing happens with no listener).
//
// It lives in the interface toolkit, below every part that raises or hears it (ads, the progress
// store, the rating popup, the screens).

#include "engine/Event.h"
#include "engine/SingleInstance.h"

namespace Quillet {

class GUIEventHandler final : public engine::SingleInstance<GUIEventHandler> {
 public:
  engine::Event<> onFinishSeriesAtChapterSelectPage;
  engine::Event<> onEnterPlayGameView;      // the play screen, each time it is enabled
  engine::Event<> onFeedbackCompleted;
  engine::Event<> onRewardVideoCompleted;   // the ad manager, 0.5 s after a rewarded video paid
  engine::Event<> onRewardVideoInterrupted; // the ad manager, 0.5 s after one ended without reward
  engine::Event<> onInterstitialCompleted;
  engine::Event<> onRateViewDisplay;        // level completion's rating check
  engine::Event<> onRateCompleted;          // the rating popup on submit
  engine::Event<> onBannerADAboutToShow;    // the banner policy, before it shows a banner
  engine::Event<> testOnAdHeightChange;

  void FinishSeriesAtChapterSelectPage() { onFinishSeriesAtChapterSelectPage.Raise(); }
  void EnterPlayGameView() { onEnterPlayGameView.Raise(); }
  void FeedbackCompleted() { onFeedbackCompleted.Raise(); }
  void RewardVideoCompleted() { onRewardVideoCompleted.Raise(); }
  void RewardVideoInterrupted() { onRewardVideoInterrupted.Raise(); }
  void InterstitialCompleted() { onInterstitialCompleted.Raise(); }
  void DisplayRateView() { onRateViewDisplay.Raise(); }
  void RateCompleted() { onRateCompleted.Raise(); }
  void BannerADAboutToShow() { onBannerADAboutToShow.Raise(); }
  void TestAdHeightChange() { testOnAdHeightChange.Raise(); }
};

}  // namespace Quillet
