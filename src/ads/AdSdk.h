#pragma once
// The two advertising SDKs the mediation adaptor drives, as the adaptor sees them. Both report on
// their own threads: every callback below may arrive on a thread other than the main one, and
// none arrives from inside the call that caused it.
//
//   IMobileAdsSdk   the mobile ads SDK with its own mediation: started with a completion
//                   callback; interstitials and rewarded ads are loaded objects that are shown
//                   once; the banner is a view that is created, loaded, shown, hidden and moved.
//   IMediationSdk   the second mediation SDK: started with a key and an "initialised"
//                   notification; ads are addressed by their unit id, and one set of
//                   notifications per format reports on every unit.
//
// A build without ad networks has neither; the ad manager then uses the client that never
// serves ads. This desktop build serves them from in-process test networks (TestAdNetwork.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Quillet {

struct AdError {
  int code = 0;
  std::string message;
  // "code 3: No fill." - the form the adaptor's log lines use.
  std::string Text() const { return "code " + std::to_string(code) + ": " + message; }
};

// A paid impression as the mobile ads SDK reports it: micro-units of the currency.
struct AdValue {
  std::string currency;
  int64_t valueMicros = 0;
};

// --- the mobile ads SDK ----------------------------------------------------------------------

// A loaded interstitial or rewarded ad.
class IMobileFullScreenAd {
 public:
  struct Callbacks {
    std::function<void()> opened;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void()> closed;
    std::function<void(const AdError&)> failedToOpen;
    std::function<void(const AdValue&)> paid;
  };

  virtual ~IMobileFullScreenAd() = default;
  // Replaces the callbacks; set them before Show.
  virtual void SetCallbacks(Callbacks callbacks) = 0;
  virtual bool CanShowAd() const = 0;
  // `earnedReward` (rewarded ads only) runs when the player has earned the reward.
  virtual void Show(std::function<void()> earnedReward = {}) = 0;
  // What the SDK says about the ad that filled the request.
  virtual std::string ResponseInfo() const = 0;
  virtual void Destroy() = 0;
};

struct MobileAdLoadResult {
  std::shared_ptr<IMobileFullScreenAd> ad;  // none on failure
  std::optional<AdError> error;
};

enum class MobileAdPosition { Top, Bottom };

// Banner size in density-independent pixels; a width of kFullWidth spans the screen.
struct MobileAdSize {
  static constexpr int kFullWidth = -1;
  int width = 320;
  int height = 50;
};

class IMobileBannerView {
 public:
  struct Callbacks {
    std::function<void()> loaded;
    std::function<void(const AdError&)> loadFailed;
    std::function<void()> clicked;
    std::function<void(const AdValue&)> paid;
  };

  virtual ~IMobileBannerView() = default;
  virtual void SetCallbacks(Callbacks callbacks) = 0;
  // A fresh request; a loaded view shows itself unless it was hidden.
  virtual void Load() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetPosition(MobileAdPosition position) = 0;
  virtual void Destroy() = 0;
};

class IMobileAdsSdk {
 public:
  using LoadCallback = std::function<void(MobileAdLoadResult)>;

  virtual ~IMobileAdsSdk() = default;
  virtual void Initialize(std::function<void()> initialized) = 0;
  virtual void LoadInterstitial(const std::string& adUnitId, LoadCallback done) = 0;
  virtual void LoadRewarded(const std::string& adUnitId, LoadCallback done) = 0;
  virtual std::shared_ptr<IMobileBannerView> CreateBannerView(const std::string& adUnitId, MobileAdSize size,
                                                              MobileAdPosition position) = 0;
};

// --- the second mediation SDK ----------------------------------------------------------------

struct MediationAdInfo {
  std::string adUnitId;
  std::string networkName;  // the network that served the ad
  double revenue = 0.0;     // in USD
};

struct MediationErrorInfo {
  int code = 0;
  std::string message;
  std::string Description() const { return "code " + std::to_string(code) + ": " + message; }
};

// One set per format; each notification names the unit it is about.
struct MediationCallbacks {
  std::function<void(const std::string& unit, const MediationAdInfo&)> loaded;
  std::function<void(const std::string& unit, const MediationErrorInfo&)> loadFailed;
  std::function<void(const std::string& unit, const MediationAdInfo&)> displayed;
  std::function<void(const std::string& unit, const MediationAdInfo&)> clicked;
  std::function<void(const std::string& unit, const MediationAdInfo&)> hidden;
  std::function<void(const std::string& unit, const MediationErrorInfo&, const MediationAdInfo&)> displayFailed;
  std::function<void(const std::string& unit, const MediationAdInfo&)> revenuePaid;
  std::function<void(const std::string& unit, const MediationAdInfo&)> receivedReward;  // rewarded only
};

enum class MediationBannerPosition { TopCenter, BottomCenter };

class IMediationSdk {
 public:
  virtual ~IMediationSdk() = default;
  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void SetSdkInitializedCallback(std::function<void()> initialized) = 0;
  virtual void Initialize() = 0;

  virtual void SetInterstitialCallbacks(MediationCallbacks callbacks) = 0;
  virtual void LoadInterstitial(const std::string& unit) = 0;
  virtual bool IsInterstitialReady(const std::string& unit) = 0;
  virtual void ShowInterstitial(const std::string& unit) = 0;

  virtual void SetRewardedCallbacks(MediationCallbacks callbacks) = 0;
  virtual void LoadRewarded(const std::string& unit) = 0;
  virtual bool IsRewardedReady(const std::string& unit) = 0;
  virtual void ShowRewarded(const std::string& unit) = 0;

  // The banner loads itself once created and reloads on its own schedule.
  virtual void SetBannerCallbacks(MediationCallbacks callbacks) = 0;
  virtual void CreateBanner(const std::string& unit, MediationBannerPosition position) = 0;
  virtual void SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) = 0;
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void HideBanner(const std::string& unit) = 0;
};

// The SDKs this run serves from, installed by the program before the main scene wakes. Empty
// (the default) means no ad network: the ad manager falls back to the client without ads.
struct AdSdks {
  std::shared_ptr<IMobileAdsSdk> mobileAds;
  std::shared_ptr<IMediationSdk> mediation;

  static AdSdks& Installed() {
    static AdSdks sdks;
    return sdks;
  }
};

}  // namespace Quillet
