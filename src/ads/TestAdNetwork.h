#pragma once
// In-process test networks behind the two SDK interfaces, the way a mobile SDK's test mode serves
// test ads: this desktop build has no ad SDK, so these serve labelled test ads that the game
// draws itself (TestAdPresenter). They behave like real networks where the game can tell:
//
//   - every answer comes on the runtime's worker thread, never from inside the call;
//   - loads take their latency, fill with the configured rate (seeded draws) and fail with the
//     configured codes; paid events carry the configured values;
//   - a full-screen ad covers the game until the player closes it (the interstitial's close
//     button after a few seconds, the rewarded video's reward only at the end of its countdown);
//   - served ads are personalised only when the stored consent allows it.
//
// Time is the engine clock handed to Pump() once per frame on the main thread. When the engine
// awaits background work (headless runs), Pump waits until the worker has delivered everything
// that was due, so a script sees every answer on the same frame however busy the machine is.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdSdk.h"
#include "ads/OpenAdsManager.h"
#include "engine/BackgroundWork.h"
#include "engine/Random.h"

namespace Quillet {

struct TestAdFormatSettings {
  double fillRate = 1.0;      // share of requests that fill, 0 ... 1
  double loadLatency = 1.0;   // seconds from request to answer
  std::vector<int> failureCodes{3};  // drawn in turn for the requests that do not fill
  int64_t paidMicros = 0;     // value of one impression, micro-units of USD
};

struct TestAdNetworkSettings {
  std::string name;           // how the network names itself in its ads and paid events
  uint64_t seed = 1;
  double initLatency = 0.5;
  TestAdFormatSettings interstitial;
  TestAdFormatSettings rewarded;
  TestAdFormatSettings banner;
  TestAdFormatSettings appOpen;
  double bannerRetrySeconds = 15.0;  // the second SDK retries its own banner
  bool offline = false;              // every request fails as without a network
};

// What the player sees of the test ads and how long things take there.
struct TestAdTimings {
  double interstitialCloseDelay = 3.0;  // the close button appears after this
  double appOpenCloseDelay = 1.0;
  double rewardedSeconds = 10.0;        // the countdown before the reward
};

// One row of the settings table: the two networks and the consent service of a `--ads` mode.
struct TestAdSetup {
  TestAdNetworkSettings mobileAds;
  TestAdNetworkSettings mediation;
  TestAdTimings timings;
  bool consentOffline = false;  // the consent information cannot be refreshed
};

// The `--ads` modes: "test", "test-nofill", "test-flaky", "test-offline". Empty for "none" and
// for an unknown name (check with TestAdModeNames). `seed` varies the draws of both networks.
std::optional<TestAdSetup> TestAdSetupFor(std::string_view mode, uint64_t seed = 1);
const std::vector<std::string>& TestAdModeNames();

enum class TestAdKind { Interstitial, Rewarded, AppOpen };

// What is on the screen now, for the presenter to draw.
struct TestAdStageView {
  bool fullScreen = false;
  TestAdKind kind = TestAdKind::Interstitial;
  std::string network;
  bool personalised = false;
  double secondsShown = 0.0;
  bool closeAvailable = false;     // the close button shows
  double rewardSecondsLeft = 0.0;  // rewarded: countdown still to run
  bool rewardEarned = false;
  bool banner = false;
  std::string bannerNetwork;
  bool bannerPersonalised = false;
  uint64_t fullScreenId = 0;       // changes with every ad shown
};

class TestAdRuntime : public std::enable_shared_from_this<TestAdRuntime> {
 public:
  using Job = std::function<void()>;

  explicit TestAdRuntime(TestAdTimings timings = {});
  ~TestAdRuntime();
  TestAdRuntime(const TestAdRuntime&) = delete;
  TestAdRuntime& operator=(const TestAdRuntime&) = delete;

  // The runtime the presenter draws and pumps; set by the program that installs test networks.
  static std::shared_ptr<TestAdRuntime> Active();
  static void SetActive(std::shared_ptr<TestAdRuntime> runtime);

  // Whether served ads may be personalised (the stored consent); unset: never.
  void SetPersonalisedAllowed(std::function<bool()> allowed);
  bool PersonalisedAllowed() const;
  // Pump waits for the worker even when the engine does not ask for it (tests).
  void SetAlwaysAwait(bool await);

  // Main thread, once per frame: the clock moves on; due answers go to the worker.
  void Pump(double now);
  double Now() const;
  // Blocks until the worker has run every job it was given.
  void WaitIdle();

  // Any thread: runs `job` on the worker once `delay` seconds of the clock have passed
  // (0: at the next Pump).
  void Schedule(double delay, Job job);
  // Any thread: answers still to come.
  size_t PendingCount() const;

  // --- the stage (main thread) -------------------------------------------------------------
  struct FullScreenEntry {
    TestAdKind kind = TestAdKind::Interstitial;
    std::string network;
    bool personalised = false;
    Job earnedReward;  // scheduled once the countdown ends
    Job closed;        // scheduled when the player closes the ad
  };
  // false when a full-screen ad is already up.
  bool OpenFullScreen(FullScreenEntry entry);
  bool FullScreenShowing() const;
  // The player closes the full-screen ad (only once its close is available; a rewarded video
  // may be closed early and then pays nothing).
  bool CloseFullScreen();
  // The rewarded video's skip: closes at once, before the end (pays nothing).
  bool SkipFullScreen();
  void SetBanner(int slot, bool shown, std::string network = {}, bool personalised = false);
  TestAdStageView Stage() const;
  const TestAdTimings& Timings() const { return timings_; }

 private:
  struct Scheduled {
    double due;
    uint64_t order;
    Job job;
  };
  struct Banner {
    bool shown = false;
    std::string network;
    bool personalised = false;
  };
  struct Worker;
  bool CloseLocked();

  TestAdTimings timings_;
  mutable std::mutex mutex_;
  double now_ = 0.0;
  uint64_t nextOrder_ = 0;
  std::vector<Scheduled> scheduled_;
  std::function<bool()> personalisedAllowed_;
  bool alwaysAwait_ = false;

  std::optional<FullScreenEntry> fullScreen_;
  double fullScreenOpenedAt_ = 0.0;
  bool rewardEarned_ = false;
  uint64_t fullScreenId_ = 0;
  Banner banners_[2];

  // The worker's own state outlives the runtime when the runtime's last owner is a job.
  std::shared_ptr<Worker> worker_;
  std::unique_ptr<engine::BackgroundTask> workerTask_;  // none where there are no threads
};

// The mobile ads SDK's test network (also the app-open ad's SDK).
class TestMobileAdsNetwork final : public IMobileAdsSdk,
                                   public IAppOpenAdService,
                                   public std::enable_shared_from_this<TestMobileAdsNetwork> {
 public:
  static constexpr int kBannerSlot = 0;

  TestMobileAdsNetwork(std::shared_ptr<TestAdRuntime> runtime, TestAdNetworkSettings settings);

  void Initialize(std::function<void()> initialized) override;
  void LoadInterstitial(const std::string& adUnitId, LoadCallback done) override;
  void LoadRewarded(const std::string& adUnitId, LoadCallback done) override;
  std::shared_ptr<IMobileBannerView> CreateBannerView(const std::string& adUnitId, MobileAdSize size,
                                                      MobileAdPosition position) override;
  void Load(const std::string& adUnitId, std::function<void(AppOpenAdLoadResult)> done) override;

  // For the ads this network serves: one fill draw and, when it fails, the error.
  std::optional<AdError> DrawLoad(const TestAdFormatSettings& format);
  const TestAdNetworkSettings& Settings() const { return settings_; }
  TestAdRuntime& Runtime() { return *runtime_; }

 private:
  void LoadFullScreen(TestAdKind kind, const TestAdFormatSettings& format, LoadCallback done);

  std::shared_ptr<TestAdRuntime> runtime_;
  TestAdNetworkSettings settings_;
  std::mutex mutex_;
  engine::Random random_;
  size_t failureTurn_ = 0;
};

// The second mediation SDK's test network.
class TestMediationNetwork final : public IMediationSdk, public std::enable_shared_from_this<TestMediationNetwork> {
 public:
  static constexpr int kBannerSlot = 1;

  TestMediationNetwork(std::shared_ptr<TestAdRuntime> runtime, TestAdNetworkSettings settings);

  void SetSdkKey(const std::string& key) override;
  void SetSdkInitializedCallback(std::function<void()> initialized) override;
  void Initialize() override;
  void SetInterstitialCallbacks(MediationCallbacks callbacks) override;
  void LoadInterstitial(const std::string& unit) override;
  bool IsInterstitialReady(const std::string& unit) override;
  void ShowInterstitial(const std::string& unit) override;
  void SetRewardedCallbacks(MediationCallbacks callbacks) override;
  void LoadRewarded(const std::string& unit) override;
  bool IsRewardedReady(const std::string& unit) override;
  void ShowRewarded(const std::string& unit) override;
  void SetBannerCallbacks(MediationCallbacks callbacks) override;
  void CreateBanner(const std::string& unit, MediationBannerPosition position) override;
  void SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) override;
  void ShowBanner(const std::string& unit) override;
  void HideBanner(const std::string& unit) override;

  const std::string& SdkKey() const { return sdkKey_; }

 private:
  enum class Format { Interstitial, Rewarded, Banner };
  struct Unit {
    bool loading = false;
    bool ready = false;
    bool personalised = false;
  };
  struct BannerState {
    bool created = false;
    bool loaded = false;
    bool visible = true;
    bool personalised = false;
  };
  const TestAdFormatSettings& FormatSettings(Format format) const;
  MediationCallbacks Callbacks(Format format);
  void Load(Format format, const std::string& unit);
  void Show(Format format, const std::string& unit);
  void LoadBanner(const std::string& unit);
  void UpdateBannerStage(const std::string& unit);
  std::optional<MediationErrorInfo> DrawLoad(const TestAdFormatSettings& format);
  MediationAdInfo Info(const std::string& unit, const TestAdFormatSettings& format) const;

  std::shared_ptr<TestAdRuntime> runtime_;
  TestAdNetworkSettings settings_;
  std::mutex mutex_;
  engine::Random random_;
  size_t failureTurn_ = 0;
  std::string sdkKey_;
  std::function<void()> initialized_;
  MediationCallbacks interstitialCallbacks_;
  MediationCallbacks rewardedCallbacks_;
  MediationCallbacks bannerCallbacks_;
  std::map<std::string, Unit> interstitials_;
  std::map<std::string, Unit> rewarded_;
  std::map<std::string, BannerState> banners_;
};

// The test networks of one `--ads` mode, installed for the run: the SDKs the ad manager's
// adaptor drives, the app-open ad's SDK, the consent SDK and the runtime the presenter draws. Uninstalls all of it
// (and stops the worker) when it goes.
class TestConsentSdk;

class ScopedTestAdNetworks {
 public:
  // Also installs the test consent SDK, whose stored choice decides whether ads are personalised.
  explicit ScopedTestAdNetworks(const TestAdSetup& setup);
  ~ScopedTestAdNetworks();
  ScopedTestAdNetworks(const ScopedTestAdNetworks&) = delete;
  ScopedTestAdNetworks& operator=(const ScopedTestAdNetworks&) = delete;

  TestAdRuntime& Runtime() { return *runtime_; }
  const std::shared_ptr<TestMobileAdsNetwork>& MobileAds() const { return mobile_; }
  const std::shared_ptr<TestMediationNetwork>& Mediation() const { return mediation_; }
  const std::shared_ptr<TestConsentSdk>& Consent() const { return consent_; }

 private:
  std::shared_ptr<TestAdRuntime> runtime_;
  std::shared_ptr<TestMobileAdsNetwork> mobile_;
  std::shared_ptr<TestMediationNetwork> mediation_;
  std::shared_ptr<TestConsentSdk> consent_;
};

}  // namespace Quillet
