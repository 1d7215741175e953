#pragma once
// The ad client the ad manager uses: it drives the mobile ads SDK and the second mediation SDK
// side by side. Interstitials and rewarded videos are loaded from both at once and shown from the
// mobile ads SDK first, from the second SDK when the first has none that can be shown. The banner
// is the mobile ads SDK's until it has failed admobbannermaxtry times (once for Russian content)
// while the policy wants a banner; then the second SDK's banner serves for the rest of the run.
// Failed loads come back after 2, 4, 8, 16, 32 and then 64 seconds, run on the host component
// through the main-thread queue. Every paid impression goes to the attribution record and to the
// "ad_impression" analytics event.
//
// The SDKs call back on their own threads. Those callbacks only change this client's state (under
// its lock), the ad manager's readiness flags, the listeners' events and the log; timed work is
// posted to the main thread. Callbacks that arrive after the client is gone do nothing.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "ads/AdSdk.h"
#include "ads/IConfigUtilityClient.h"

namespace engine {
class MainThreadQueue;
}  // namespace engine

namespace Quillet {

// The adaptor's listeners: the events of the listener interfaces, and one raise operation each.
class AdmobAdaptorInterstitialAdListener final : public IInterstitialAdListener {
 public:
  void onALInterstitialSuccess() { OnSuccess.Raise(*this, AdLoadedEventArgs::Empty()); }
  void onALInterstitialFailure() { OnFailure.Raise(*this, AdLoadedEventArgs::Empty()); }
  void onALInterstitialShow() { OnShow.Raise(*this, AdLoadedEventArgs::Empty()); }
  void onALInterstitialClick() { OnClick.Raise(*this, AdLoadedEventArgs::Empty()); }
  void onALInterstitialDismiss() { OnDismiss.Raise(*this, AdLoadedEventArgs::Empty()); }
};

class AdmobAdaptorBannerAdListener final : public IBannerAdListener {
 public:
  void onALBannerSuccess() { OnSuccess.Raise(*this, AdLoadedEventArgs::Empty()); }
  void onALBannerFailure() { OnFailure.Raise(*this, AdLoadedEventArgs::Empty()); }
  void onALBannerClick() { OnClick.Raise(*this, AdLoadedEventArgs::Empty()); }
};

class AdmobAdaptorRewardVideoAdListener final : public IRewardVideoAdListener {
 public:
  void onALRewardVideoSuccess() { OnSuccess.Raise(*this, AdLoadedEventArgs::Empty()); }
  void onALRewardVideoFailure() { OnFailure.Raise(*this, AdLoadedEventArgs::Empty()); }
  void onALRewardVideoShow() { OnShow.Raise(*this, AdLoadedEventArgs::Empty()); }
  void onALRewardVideoFinishWithReward() { OnFinishWithReward.Raise(*this, AdLoadedEventArgs::Empty()); }
  void onALRewardVideoClick() { OnClick.Raise(*this, AdLoadedEventArgs::Empty()); }
  void onALRewardVideoDismiss() { OnDismiss.Raise(*this, AdLoadedEventArgs::Empty()); }
};

class ConfigUtilityClientAdmobAdaptor final : public IConfigUtilityClient {
 public:
  // The ad unit ids and the second SDK's key: settings of the build, none from the configuration.
  struct Settings {
    std::string admobBannerId = "verbosa-admob-banner";
    std::string admobInterstitialId = "verbosa-admob-interstitial";
    std::string admobRewardedId = "verbosa-admob-rewarded";
    std::string alBannerAdasID = "5f1c0a9e3b7d2468";
    std::string alFullAdsID = "a2d4f6b8c0e1a3c5";
    std::string alVideoAdsID = "9e8d7c6b5a493827";
    std::string sdkKey = "PtYgjmUhBel31iEl2hpChYgCfrL1spNxnyVmihA_2O76UMFxFkM_R5Kjp1vRt-1fjORS_6ilI8ihN5KXSc7Tvo";
    // The content language prefix ("ru_"); empty uses the game's own.
    std::function<std::string()> languagePrefix;
    // The policy's ShouldShowBannerAD; empty asks the ad policy of the scene.
    std::function<bool()> shouldShowBanner;
  };

  static constexpr double kBannerRetrySeconds = 6.0;
  static constexpr int kMaxBackoffExponent = 6;

  // The second SDK's banner is in use (for the rest of the run), and the mobile ads SDK's banner
  // failures so far.
  static inline std::atomic<bool> useapplovinbanner{false};
  static inline std::atomic<int> admobbannertrycnt{0};
  static inline int admobbannermaxtry = 3;

  ConfigUtilityClientAdmobAdaptor(std::shared_ptr<IMobileAdsSdk> mobileAds, std::shared_ptr<IMediationSdk> mediation);
  ConfigUtilityClientAdmobAdaptor(std::shared_ptr<IMobileAdsSdk> mobileAds, std::shared_ptr<IMediationSdk> mediation,
                                  Settings settings);
  ~ConfigUtilityClientAdmobAdaptor() override;
  ConfigUtilityClientAdmobAdaptor(const ConfigUtilityClientAdmobAdaptor&) = delete;
  ConfigUtilityClientAdmobAdaptor& operator=(const ConfigUtilityClientAdmobAdaptor&) = delete;

  // Where delayed calls are posted; without one, the host component's scene queue at initialize().
  void SetMainThreadQueue(engine::MainThreadQueue* queue);

  // Seconds a retry waits after `attempt` consecutive failures (the counter already increased).
  static double BackoffSeconds(int attempt);
  // A new run: the class-wide banner switch and counter back to their start.
  static void ResetRunState();

  void initialize() override;
  void UpdateOrientation(int) override {}
  void ShowBanner(int placeid, BannerPosition pos) override;
  void SetBannerVisibility(bool show) override;
  void SetBannerVisibility(bool show, bool autopause) override;
  void SetPreferedBannerSize(BannerSize size) override;
  void ForceUpdateBannerPosition(BannerPosition pos) override;
  bool IsBannerLoaded() override;
  void LoadInterstitial() override;
  bool IsInterstitialLoaded(int placeid) override;
  bool ShowInterstitial(int plaiceid) override;
  void LoadRewardVideo() override;
  bool IsRewardLoaded() override;
  bool ShowRewardAd() override;
  void CleanUp() override;

  // Read-outs of the state for the game's own checks.
  bool isInitialed() const;
  bool admobInitialFinished() const;
  bool alFullIsReady() const;
  bool alVideoIsReady() const;
  int interstitialRetryAttempt() const;
  bool needHideAfterLoaded() const;

 private:
  struct Core;
  std::shared_ptr<Core> core_;
};

}  // namespace Quillet
