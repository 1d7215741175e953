#pragma once
// The three listener objects through which an ad client reports what its SDKs do. Each member
// is an event raised with the listener itself as sender and an argument record (empty for the
// clients of this game). Subscribing and raising are safe from any thread.
//
//   OnSuccess           an ad of that format has loaded and can be shown
//   OnFailure           a load failed
//   OnShow              the full-screen ad opened
//   OnClick             the ad was tapped
//   OnFinishWithReward  the player earned the reward of the rewarded video
//   OnDismiss           the full-screen ad closed (rewarded video: also, opening it failed)

#include "ads/AdTypes.h"
#include "ads/ConcurrentEvent.h"

namespace Quillet {

class IAdListener {
 public:
  virtual ~IAdListener() = default;
};

using AdListenerEvent = ConcurrentEvent<IAdListener&, const AdLoadedEventArgs&>;

class IBannerAdListener : public IAdListener {
 public:
  AdListenerEvent OnSuccess;
  AdListenerEvent OnFailure;
  AdListenerEvent OnClick;
};

class IInterstitialAdListener : public IAdListener {
 public:
  AdListenerEvent OnSuccess;
  AdListenerEvent OnFailure;
  AdListenerEvent OnShow;
  AdListenerEvent OnClick;
  AdListenerEvent OnDismiss;
};

class IRewardVideoAdListener : public IAdListener {
 public:
  AdListenerEvent OnSuccess;
  AdListenerEvent OnFailure;
  AdListenerEvent OnShow;
  AdListenerEvent OnFinishWithReward;
  AdListenerEvent OnClick;
  AdListenerEvent OnDismiss;
};

// The listeners of the client that serves no ads: they keep subscriptions like any listener, and
// nothing ever raises them.
class DummyBannerAdListener final : public IBannerAdListener {};
class DummyInterstitialAdListener final : public IInterstitialAdListener {};
class DummyRewardVideoAdListener final : public IRewardVideoAdListener {};

}  // namespace Quillet
