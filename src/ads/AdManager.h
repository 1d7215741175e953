#pragma once
// Owns the ad client for the run: creates and starts it when it wakes, listens to its
// interstitial and rewarded-video events, answers whether either is ready, shows them, counts
// them and reports them to analytics. The end of a rewarded video becomes "completed" or
// "interrupted" on the main thread, 0.5 s after the close. It also shows the banner, gives the
// banner's height in interface units, and keeps the in-game video button ("VideoIcon") visible
// only while a rewarded video is ready on the play screen (polled every 2 s).
//
// When to show interstitials and the banner is AdController's decision, not this class's.
//
// The readiness flags are class-wide and atomic: the client sets them from its SDKs' threads
// (one per network: AdMob first, the second mediation SDK otherwise); each show clears one.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "ads/IConfigUtilityClient.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/SingleInstance.h"

namespace engine {
class MainThreadQueue;
class Node;
}  // namespace engine

namespace Quillet {

class AdManager final : public engine::SingleInstance<AdManager> {
 public:
  using ClientFactory = std::function<std::unique_ptr<IConfigUtilityClient>()>;

  static constexpr std::string_view kVideoButtonName = "VideoIcon";
  static constexpr double kVideoPollSeconds = 2.0;
  static constexpr double kRewardEndDelaySeconds = 0.5;

  // The client is made by `factory` when the manager wakes; without one, the mediation adaptor
  // over the installed SDKs (AdSdks), or the client that never serves ads when none are installed.
  explicit AdManager(ClientFactory factory = {});
  static std::unique_ptr<IConfigUtilityClient> MakeInstalledClient();
  ~AdManager() override;

  // Set by the client when an interstitial / rewarded video of that network has loaded.
  static inline std::atomic<bool> admob_full_ok{false};
  static inline std::atomic<bool> applovin_full_ok{false};
  static inline std::atomic<bool> admob_video_ok{false};
  static inline std::atomic<bool> applovin_video_ok{false};
  // The player earned the reward of the rewarded video now showing.
  static inline std::atomic<bool> didWatchRewardVideo{false};
  // The configuration's "banner_id", copied on wake; only logged.
  static inline std::string banner_id;

  IConfigUtilityClient* configclient() const { return configclient_.get(); }
  // The in-game video button; found by name on wake, or given by the screen that builds it.
  engine::Node* videoBtn = nullptr;

  // Where the client's callbacks send main-thread work: the scene's queue (the engine's, for a
  // scene the engine made) unless another is given before the manager wakes.
  void SetMainThreadQueue(engine::MainThreadQueue* queue) { queue_ = queue; }

  bool isInterstitialADReady() const;
  void showInterstitialAd();
  bool isRewardADReady() const;
  void showRewardAd();
  void TryDisplayBannerAd();
  // Waits `delay` seconds, then shows the banner at the bottom again. Run it on this manager.
  engine::Routine DelayResetBannerPosition(double delay);
  float UIBannerAdHeight() const;
  // The ad client has a banner to draw (the policy decides whether it may show): without one,
  // as in a build without an ad network, the screens keep no room for it.
  bool BannerDrawn() const;
  // The banner came or went: the screens lay themselves out again.
  void BannerChanged();
  void checkVideo();
  void hideVideoBtn();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Bridge;

  void SubscribeListeners();
  void UnsubscribeListeners();
  void RewardVideoClosed();  // main thread

  ClientFactory factory_;
  std::unique_ptr<IConfigUtilityClient> configclient_;
  engine::MainThreadQueue* queue_ = nullptr;
  // Shared with the listener handlers, which may run on SDK threads after this manager is gone.
  std::shared_ptr<Bridge> bridge_;
  engine::Subscriptions listenerSubscriptions_;
  engine::TimerHandle videoPollTimer_ = 0;
};

}  // namespace Quillet
