#pragma once
// The one ad client the game talks to for banners, interstitials and rewarded videos; the game
// never calls an ad SDK directly for those. The ad manager creates one client per run and uses
// it in this order:
//   1. create it and give it its host component (clients run delayed retries on it);
//   2. SetPreferedBannerSize, when a size other than the client's default is wanted;
//   3. initialize(), which creates the three listeners (they are empty before);
//   4. subscribe to the listeners' events;
//   5. LoadInterstitial() and LoadRewardVideo() once - the client reloads by itself after every
//      show, failed show and failed load;
//   6. ask IsInterstitialLoaded(0) / IsRewardLoaded() before ShowInterstitial(0) / ShowRewardAd(),
//      and ShowBanner(0, Bottom) when the banner may be shown.
// Placement arguments are accepted and ignored; callers pass 0.
//
// The operations ending in Co are routines for a component to run: they wait one frame, do the
// plain operation and hand its result to the callback, if one was given.

#include <functional>
#include <memory>

#include "ads/AdListeners.h"
#include "ads/AdTypes.h"
#include "engine/Routine.h"

namespace engine {
class Component;
}  // namespace engine

namespace Quillet {

class IConfigUtilityClient {
 public:
  using ResultCallback = std::function<void(bool)>;

  virtual ~IConfigUtilityClient() = default;

  // Filled by initialize(); empty before.
  std::shared_ptr<IBannerAdListener> bannerListener;
  std::shared_ptr<IInterstitialAdListener> interadListener;
  std::shared_ptr<IRewardVideoAdListener> rewardListener;

  // The component the client may run delayed work on (not owned; nullptr drops such work).
  void SetHost(engine::Component* hostComponent) { host = hostComponent; }
  engine::Component* Host() const { return host; }

  virtual void initialize() = 0;
  virtual void UpdateOrientation(int targetOri) = 0;
  virtual void ShowBanner(int placeid, BannerPosition pos) = 0;
  virtual void SetBannerVisibility(bool show) = 0;
  virtual void SetBannerVisibility(bool show, bool autopause) = 0;
  virtual void SetPreferedBannerSize(BannerSize size) = 0;
  virtual void ForceUpdateBannerPosition(BannerPosition pos) = 0;
  virtual bool IsBannerLoaded() = 0;
  virtual engine::Routine IsBannerLoadedCo(ResultCallback callback);
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialLoaded(int placeid) = 0;
  virtual engine::Routine IsInterstitialLoadedCo(int placeid, ResultCallback callback);
  // true when an ad was handed to an SDK to show.
  virtual bool ShowInterstitial(int plaiceid) = 0;
  virtual engine::Routine ShowInterstitialCo(int plaiceid, ResultCallback callback);
  virtual void LoadRewardVideo() = 0;
  virtual bool IsRewardLoaded() = 0;
  virtual engine::Routine IsRewardLoadedCo(ResultCallback callback);
  // true when an ad was handed to an SDK to show.
  virtual bool ShowRewardAd() = 0;
  virtual engine::Routine ShowRewardAdCo(ResultCallback callback);
  // Releases the loaded ads.
  virtual void CleanUp() = 0;

 protected:
  engine::Component* host = nullptr;
};

}  // namespace Quillet
