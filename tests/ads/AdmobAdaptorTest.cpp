/*
 * Tests the client that combines two ad networks, running it over test networks that answer on a
 * worker thread. Each frame steps the scene and then pumps the networks with the scene's time, so
 * loads, retries and shows follow simulated seconds. Results are read from captured log lines,
 * from static readiness flags and from the runtime's view of what is on stage. Because those flags
 * and the banner state are static, they are reset around each world. The later tests check the
 * records made for paid impressions, and then run the ad manager, this client and the on-screen
 * presenter together.
 */
#include "ads/ConfigUtilityClientAdmobAdaptor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdPaidEvent.h"
#include "ads/TestAdNetwork.h"
#include "ads/TestAdPresenter.h"
#include "AdTestSupport.h"
#include "analytics/AnalyticsRecorder.h"
#include "analytics/FlurryManager.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

namespace Quillet {
namespace {

// An empty component that gives the adaptor the host it needs; initialize() throws without one.
struct Host final : engine::Component {};

// One adaptor over the two test networks, with a scene for its host and main-thread queue. The
// networks answer on their worker; every frame waits for what was due, so the tests see the
// answers on fixed frames.
class AdaptorWorld {
 public:
  explicit AdaptorWorld(const TestAdSetup& setup) : AdaptorWorld(setup, ConfigUtilityClientAdmobAdaptor::Settings()) {}
  // Settings are taken by value so that gaps can be filled in without touching the caller's
  // object. The services and the data path are in place before the networks and the client are
  // created.
  AdaptorWorld(const TestAdSetup& setup, ConfigUtilityClientAdmobAdaptor::Settings settings)
      : scopedServices_({&store_, &platform_, nullptr, nullptr}) {
    platform_.dataPath = dataDir_.path().string();
    FlurryManager::firebase_inited = true;
    ResetFlags();
    scene_.Build([this](engine::Scene& scene) { host = &scene.Root().AddChild("Host").AddComponent<Host>(); });
    runtime = std::make_shared<TestAdRuntime>(setup.timings);
    runtime->SetAlwaysAwait(true);
    mobile = std::make_shared<TestMobileAdsNetwork>(runtime, setup.mobileAds);
    mediation = std::make_shared<TestMediationNetwork>(runtime, setup.mediation);
    // Only a missing setting gets a default, so a test that passes its own prefix keeps it.
    if (!settings.languagePrefix) settings.languagePrefix = [] { return std::string("us_"); };
    // Reads wantBanner at each call, so a test can change the policy after the world has been
    // built.
    if (!settings.shouldShowBanner) settings.shouldShowBanner = [this] { return wantBanner; };
    client = std::make_unique<ConfigUtilityClientAdmobAdaptor>(mobile, mediation, settings);
    client->SetHost(host);
  }
  // The client goes first, so answers still under way have nothing to report to. The worker is
  // then drained before the shared flags are cleared, so none of its work overlaps the reset.
  ~AdaptorWorld() {
    client.reset();
    runtime->WaitIdle();
    FlurryManager::firebase_inited = false;
    ResetFlags();
  }

  // Static because the rewarded-video fixture further down needs it without building an
  // AdaptorWorld. A flag left true by one test would make a network look loaded in the next.
  static void ResetFlags() {
    ConfigUtilityClientAdmobAdaptor::ResetRunState();
    AdManager::admob_full_ok = false;
    AdManager::applovin_full_ok = false;
    AdManager::admob_video_ok = false;
    AdManager::applovin_video_ok = false;
  }

  void Frame() {
    // The scene moves first so that the networks are pumped with the new time. Whatever an answer
    // posts to the scene's queue during the pump has to wait for the next frame's step.
    scene_.Step(1.0 / 60.0);
    runtime->Pump(scene_.Now());
  }
  void RunFor(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so 0.3 s gives 18 frames even if the product falls
    // slightly below 18.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) Frame();
  }
  // Delays of "Delay Run function in N second", in the order they were logged.
  std::vector<std::string> Delays() const {
    std::vector<std::string> delays;
    const std::string prefix = "Delay Run function in ";
    for (const auto& line : log.Lines()) {
      // Searching backwards from position 0 can match only at the start of the line, which makes
      // this a prefix test.
      if (line.text.rfind(prefix, 0) == 0) delays.push_back(line.text.substr(prefix.size()));
    }
    return delays;
  }
  // Returns the position of the first line containing the fragment, or the number of lines when
  // there is none. A missing fragment therefore sorts after every line found, so an ordering check
  // should first assert that the later line exists.
  size_t IndexOf(std::string_view fragment) const {
    const auto lines = log.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].text.find(fragment) != std::string::npos) return i;
    }
    return lines.size();
  }

  // Declared first, so it captures from the start of construction and is the last member to be
  // destroyed.
  engine::LogCapture log;
  bool wantBanner = true;
  Host* host = nullptr;
  std::shared_ptr<TestAdRuntime> runtime;
  std::shared_ptr<TestMobileAdsNetwork> mobile;
  std::shared_ptr<TestMediationNetwork> mediation;
  std::unique_ptr<ConfigUtilityClientAdmobAdaptor> client;

 private:
  testing_support::TempDir dataDir_{"adaptor"};
  engine::MemorySettingsStore store_;
  engine::FakePlatform platform_;
  // Points at the store and the platform, so it has to be declared after both. The scene follows
  // it and is therefore destroyed while the services are still installed.
  engine::ScopedServices scopedServices_;
  engine::Scene scene_{"main"};
};

// Returns a copy, so a test can change fill rates and latencies without affecting the others.
TestAdSetup TestSetup() { return *TestAdSetupFor("test"); }

TEST(AdmobAdaptorTest, InitializeWithoutAHostFails) {
  AdaptorWorld world(TestSetup());
  // Takes away the host that the world's constructor has set.
  world.client->SetHost(nullptr);
  EXPECT_THROW(world.client->initialize(), std::logic_error);
  EXPECT_FALSE(world.client->isInitialed());
}

TEST(AdmobAdaptorTest, LoadsAskedForBeforeTheSdkIsReadyWaitForIt) {
  AdaptorWorld world(TestSetup());
  world.client->initialize();
  world.client->LoadInterstitial();
  world.client->LoadRewardVideo();
  // 0.3 s is still within the SDK's start-up, so both requests are being held back rather than
  // sent.
  world.RunFor(0.3);
  EXPECT_FALSE(world.client->admobInitialFinished());
  EXPECT_FALSE(world.log.Contains("Interstitial loaded")) << "nothing was requested before the SDK was ready";
  world.RunFor(2.5);
  EXPECT_TRUE(world.client->admobInitialFinished());
  ASSERT_TRUE(world.log.Contains("<Admob Mediation>: Interstitial loaded"));
  // Order is the point here: the SDK must report ready before the held interstitial request is
  // answered.
  EXPECT_LT(world.IndexOf("<Admob Mediation>: Admob SDK Initialized"), world.IndexOf("Interstitial loaded"));
  EXPECT_TRUE(world.log.Contains("<Admob Mediation>: Rewarded ad loaded"));
  EXPECT_TRUE(AdManager::admob_full_ok);
  EXPECT_TRUE(AdManager::admob_video_ok);
  EXPECT_TRUE(world.client->IsInterstitialLoaded(0));
}

TEST(AdmobAdaptorTest, FailedInterstitialLoadsBackOffUpTo64Seconds) {
  TestAdSetup setup = TestSetup();
  // Only the first network is starved. The second keeps its normal fill, which is why an
  // interstitial is still available at the end.
  setup.mobileAds.interstitial.fillRate = 0.0;
  setup.mobileAds.interstitial.loadLatency = 0.1;
  AdaptorWorld world(setup);
  world.client->initialize();
  world.client->LoadInterstitial();
  // Seven failures: 2 + 4 + 8 + 16 + 32 + 64 s of waiting, and the answers' latency.
  world.RunFor(0.6 + 126 + 7 * 0.1 + 0.5);
  EXPECT_EQ(world.Delays(), (std::vector<std::string>{"2 second", "4 second", "8 second", "16 second", "32 second",
                                                      "64 second", "64 second"}));
  // Seven failures log seven delays, but only the first six are waited out: 2 + 4 + 8 + 16 + 32 +
  // 64 = 126 s. The seventh delay, again 64 s, is still running when the test stops.
  EXPECT_EQ(world.client->interstitialRetryAttempt(), 7);
  EXPECT_TRUE(world.log.Contains("<Admob Mediation>: Interstitial failed to load with error code: code 3: No fill."));
  EXPECT_FALSE(AdManager::admob_full_ok);
  EXPECT_TRUE(world.client->IsInterstitialLoaded(0)) << "the second SDK's interstitial still serves";
}

TEST(AdmobAdaptorTest, BackOffDelays) {
  // The delay is 2 to the power of the attempt, with the exponent capped at 6. Attempt 5 gives 32
  // and attempt 6 gives 64; attempt 40 stays at 64 instead of growing past a trillion seconds.
  const std::vector<std::pair<int, double>> cases{{1, 2}, {2, 4}, {3, 8}, {5, 32}, {6, 64}, {7, 64}, {40, 64}};
  for (const auto& [attempt, seconds] : cases) {
    EXPECT_EQ(ConfigUtilityClientAdmobAdaptor::BackoffSeconds(attempt), seconds) << attempt;
  }
}

TEST(AdmobAdaptorTest, BothLoadedShowsTheFirstNetworkAndKeepsTheSecondReady) {
  AdaptorWorld world(TestSetup());
  world.client->initialize();
  world.client->LoadInterstitial();
  world.RunFor(3.0);
  ASSERT_TRUE(world.client->alFullIsReady());
  ASSERT_TRUE(world.client->ShowInterstitial(0));
  // The networks act when they are pumped, so a frame has to pass before the stage is looked at.
  world.Frame();
  TestAdStageView stage = world.runtime->Stage();
  ASSERT_TRUE(stage.fullScreen);
  EXPECT_EQ(stage.network, "Test network A");
  // Showing the first network's ad must not use up the second network's, which is what makes the
  // next show possible during the reload.
  EXPECT_TRUE(world.client->alFullIsReady());
  EXPECT_TRUE(world.log.Contains("<Admob Mediation>Show full"));

  world.RunFor(3.1);
  ASSERT_TRUE(world.runtime->CloseFullScreen());
  world.Frame();
  EXPECT_TRUE(world.log.Contains("<Admob Mediation>: Interstitial dismissed"));
  // The first network is reloading; the next show is the second network's.
  ASSERT_TRUE(world.client->ShowInterstitial(0));
  EXPECT_FALSE(world.client->alFullIsReady()) << "cleared at the show, before the SDK reports";
  world.Frame();
  stage = world.runtime->Stage();
  EXPECT_EQ(stage.network, "Test network B");
  EXPECT_TRUE(world.log.Contains("<Admob Applovin>Show full"));
}

TEST(AdmobAdaptorTest, BannerSwitchesToTheSecondSdkAfterRepeatedFailures) {
  struct Case {
    const char* prefix;
    int failuresToSwitch;
  };
  // The prefix decides how many failures are tolerated: three for us_, a single one for ru_. The
  // switch is remembered in statics, so each case builds its own world, which resets them.
  for (const Case& c : {Case{"us_", 3}, Case{"ru_", 1}}) {
    SCOPED_TRACE(c.prefix);
    TestAdSetup setup = TestSetup();
    setup.mobileAds.banner.fillRate = 0.0;
    ConfigUtilityClientAdmobAdaptor::Settings settings;
    const std::string prefix = c.prefix;
    settings.languagePrefix = [prefix] { return prefix; };
    AdaptorWorld world(setup, settings);
    world.client->initialize();
    world.RunFor(1.0);
    world.client->ShowBanner(0, BannerPosition::Bottom);
    // The first failure is given 1.1 s, each further one 7.1 s for the 6 s retry wait plus the
    // answer, and the second SDK 2 s to load. That makes 17.3 s for us_ and 3.1 s for ru_.
    world.RunFor(1.1 + (c.failuresToSwitch - 1) * 7.1 + 2.0);
    EXPECT_TRUE(ConfigUtilityClientAdmobAdaptor::useapplovinbanner);
    EXPECT_EQ(ConfigUtilityClientAdmobAdaptor::admobbannertrycnt, c.failuresToSwitch);
    EXPECT_TRUE(world.log.Contains("<Admob Applovin>: I got BannerAdLoadedEvent"));
    EXPECT_TRUE(world.runtime->Stage().banner);
    EXPECT_EQ(world.runtime->Stage().bannerNetwork, "Test network B");
    EXPECT_TRUE(world.client->IsBannerLoaded());

    // For the rest of the run: ShowBanner does nothing, and the first SDK is not asked again.
    world.client->ShowBanner(0, BannerPosition::Bottom);
    // Long enough for two more rounds of 7.1 s, so an unchanged failure count shows that the
    // retries have stopped.
    world.RunFor(20.0);
    EXPECT_EQ(ConfigUtilityClientAdmobAdaptor::admobbannertrycnt, c.failuresToSwitch);
    EXPECT_EQ(world.runtime->Stage().bannerNetwork, "Test network B");
  }
}

TEST(AdmobAdaptorTest, WithoutTheBannerPolicyFailuresKeepRetryingEverySixSeconds) {
  TestAdSetup setup = TestSetup();
  setup.mobileAds.banner.fillRate = 0.0;
  AdaptorWorld world(setup);
  // With the policy refusing a banner, failures never lead to the second SDK, however many there
  // are.
  world.wantBanner = false;
  world.client->initialize();
  world.RunFor(1.0);
  world.client->ShowBanner(0, BannerPosition::Bottom);
  world.RunFor(1.1 + 4 * 7.0);
  EXPECT_FALSE(ConfigUtilityClientAdmobAdaptor::useapplovinbanner);
  // A lower bound is enough, because the exact number depends on how the answers' latency falls
  // within the 29.1 s.
  EXPECT_GE(ConfigUtilityClientAdmobAdaptor::admobbannertrycnt, 4);
  const auto delays = world.Delays();
  ASSERT_GE(delays.size(), 4u);
  // Banner retries keep a fixed 6 s wait, unlike interstitials, whose delay doubles. No
  // interstitial is requested here, so the log holds no delays of theirs.
  for (const std::string& delay : delays) EXPECT_EQ(delay, "6 second");
  EXPECT_FALSE(world.runtime->Stage().banner);
}

TEST(AdmobAdaptorTest, HiddenBeforeItsFirstLoadTheBannerHidesWhenItLoads) {
  AdaptorWorld world(TestSetup());
  world.client->initialize();
  world.RunFor(1.0);
  world.client->ShowBanner(0, BannerPosition::Bottom);
  // There is no banner to hide yet, so the wish is remembered and carried out when the load
  // arrives.
  world.client->SetBannerVisibility(false);
  EXPECT_TRUE(world.client->needHideAfterLoaded());
  world.RunFor(1.5);
  EXPECT_TRUE(world.log.Contains("<Admob Mediation>: call applovin hide banner after loaded"));
  // The wish is used up by that one load. The banner itself stays loaded, so making it visible
  // below works at once, with no new request and no frame in between.
  EXPECT_FALSE(world.client->needHideAfterLoaded());
  EXPECT_TRUE(world.client->IsBannerLoaded());
  EXPECT_FALSE(world.runtime->Stage().banner);
  world.client->SetBannerVisibility(true);
  EXPECT_TRUE(world.runtime->Stage().banner);
}

TEST(AdmobAdaptorTest, SdkCallbacksArriveOnAnotherThreadAndNotAfterTheClientIsGone) {
  AdaptorWorld world(TestSetup());
  world.client->initialize();
  const std::thread::id mainThread = std::this_thread::get_id();
  std::thread::id loadedOn;
  // Subscribed before the load is requested, so the first answer is caught. The handler runs on
  // the networks' thread, and its result is read only after RunFor has waited for that answer.
  world.client->interadListener->OnSuccess.Subscribe(
      [&](IAdListener&, const AdLoadedEventArgs&) { loadedOn = std::this_thread::get_id(); });
  world.client->LoadInterstitial();
  world.RunFor(2.0);
  // A default id stands for no thread, so this line proves that the handler ran at all; the next
  // one proves that it ran elsewhere.
  EXPECT_NE(loadedOn, std::thread::id{});
  EXPECT_NE(loadedOn, mainThread);

  // A reload under way when the client goes: its answer finds nothing to report to.
  ASSERT_TRUE(world.client->ShowInterstitial(0));
  world.RunFor(3.1);
  ASSERT_TRUE(world.runtime->CloseFullScreen());
  // This frame delivers the dismissal, which starts the reload that the client's removal then
  // interrupts.
  world.Frame();
  world.client.reset();
  // The first load has already logged the same text, so the log is emptied to leave only what
  // comes after the client is gone.
  world.log.Clear();
  world.RunFor(3.0);
  EXPECT_FALSE(world.log.Contains("Interstitial loaded"));
}

// The paid-impression rows: the log format, the summary line, the attribution record and the
// six "ad_impression" parameters in order.
TEST(AdmobAdaptorTest, PaidEventsOfEveryNetworkAndFormat) {
  struct Case {
    PaidAdEvent event;
    const char* logLine;
    const char* summary;
    const char* source;
    const char* platform;
    const char* adSource;
    const char* format;
    const char* currency;
    double value;
  };
  // The mediation value is already in whole currency units, while AdmobPaidEvent takes millionths.
  const MediationAdInfo info{"unit", "Test network B", 0.0021};
  // In the first row 1'200 millionths become 0.0012, and the currency passes through as EUR. The
  // mediation rows expect USD although the info names no currency. Their ad source is the name of
  // the network that filled the ad, whereas the first SDK's rows repeat the platform name there.
  const std::vector<Case> cases{
      {AdmobPaidEvent("full", AdValue{"EUR", 1'200}),
       "<Admob Mediation><<AdmobFullAds>>Received paid event. (currency: EUR, value: 0.0012",
       "<Admob Firebase>[AdmobMedia][full][EUR][0.0012]", "admob_sdk", "AdmobMedia", "AdmobMedia", "full", "EUR", 0.0012},
      {AdmobPaidEvent("video", AdValue{"USD", 8'000}),
       "<Admob Mediation><<AdmobVideoAds>>Received paid event. (currency: USD, value: 0.008",
       "<Admob Firebase>[AdmobMedia][video][USD][0.008]", "admob_sdk", "AdmobMedia", "AdmobMedia", "video", "USD", 0.008},
      {AdmobPaidEvent("banner", AdValue{"USD", 150}),
       "<Admob Mediation><<AdmobBanneroAds>>Received paid event. (currency: USD, value: 0.00015",
       "<Admob Firebase>[AdmobMedia][banner][USD][0.00015]", "admob_sdk", "AdmobMedia", "AdmobMedia", "banner", "USD",
       0.00015},
      {MediationPaidEvent("full", info), "<Admob Mediation><<MaxFullAds>>Received paid event. (currency: USD, value: 0.0021",
       "<Admob Firebase>[MaxMedia][full][USD][0.0021]", "applovin_max_sdk", "MaxMedia", "Test network B", "full", "USD",
       0.0021},
      {MediationPaidEvent("video", info),
       "<Admob Mediation><<MaxVideoAds>>Received paid event. (currency: USD, value: 0.0021",
       "<Admob Firebase>[MaxMedia][video][USD][0.0021]", "applovin_max_sdk", "MaxMedia", "Test network B", "video", "USD",
       0.0021},
      {MediationPaidEvent("banner", info),
       "<Admob Mediation><<MaxBannerAds>>Received paid event. (currency: USD, value: 0.0021",
       "<Admob Firebase>[MaxMedia][banner][USD][0.0021]", "applovin_max_sdk", "MaxMedia", "Test network B", "banner",
       "USD", 0.0021},
  };
  // There is no AdaptorWorld in this test, so it installs its own services and sets the analytics
  // flag itself.
  engine::MemorySettingsStore store;
  engine::FakePlatform platform;
  testing_support::TempDir dir{"paid"};
  platform.dataPath = dir.path().string();
  engine::ScopedServices services({&store, &platform, nullptr, nullptr});
  FlurryManager::firebase_inited = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logLine);
    // Both captures are new for each case, so a count of 1 means one record from this event alone.
    AnalyticsCapture analytics;
    engine::LogCapture log;
    // Reports from another thread, as the SDKs do, and joins it before anything is checked.
    std::thread sdk([&] { ReportPaidAdEvent(c.event); });
    sdk.join();
    EXPECT_TRUE(log.Contains(c.logLine));
    EXPECT_TRUE(log.Contains(c.summary));
    EXPECT_LT(log.Lines().front().text.find("Received paid event"), std::string::npos) << "the format line first";
    const auto revenue = analytics.Events(AnalyticsRecorder::kAttribution, "ad_revenue");
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].Text("source"), c.source);
    // A record without a revenue number yields -1, which matches no row and so fails the check.
    EXPECT_DOUBLE_EQ(revenue[0].Number("revenue").value_or(-1), c.value);
    const auto impressions = analytics.Events(AnalyticsRecorder::kAnalytics, "ad_impression");
    ASSERT_EQ(impressions.size(), 1u);
    const auto& params = impressions[0].params;
    ASSERT_EQ(params.size(), 6u);
    // The ad unit name is expected to carry the format, such as "full", and not the unit id held
    // in the event's info. Comparing whole vectors also fixes the order of the parameters.
    const std::vector<AnalyticsParameter> expected{
        {"ad_platform", std::string(c.platform)}, {"ad_source", std::string(c.adSource)},
        {"ad_unit_name", std::string(c.format)},  {"ad_format", std::string(c.format)},
        {"currency", std::string(c.currency)},    {"value", c.value}};
    EXPECT_EQ(params, expected);
  }
  FlurryManager::firebase_inited = false;
}

// Checks the link the table test leaves out: showing an ad must itself trigger the paid report.
// One frame after the show is enough for both the show callback and the revenue line, and a single
// impression rules out double reporting.
TEST(AdmobAdaptorTest, AShownInterstitialReportsItsPaidImpression) {
  AdaptorWorld world(TestSetup());
  AnalyticsCapture analytics;
  world.client->initialize();
  world.client->LoadInterstitial();
  world.RunFor(2.0);
  ASSERT_TRUE(world.client->ShowInterstitial(0));
  world.Frame();
  EXPECT_TRUE(world.log.Contains("<Admob Mediation>: I got InterstitialAdShowSucceededEvent"));
  EXPECT_TRUE(world.log.Contains("<Admob Firebase>[AdmobMedia][full][USD][0.0012]"));
  EXPECT_EQ(analytics.Events(AnalyticsRecorder::kAnalytics, "ad_impression").size(), 1u);
}

// The whole chain on the test networks: the ad manager over the adaptor, the presenter pumping
// the networks each frame. The end of a rewarded video reaches the game on the main thread only.
class RewardedOnTestNetworksTest : public ::testing::Test {
 protected:
  RewardedOnTestNetworksTest() {
    AdaptorWorld::ResetFlags();
    // Has to be set before the networks are built from this setup. The networks in turn must exist
    // before Launch, because the client factory asks for them as the manager wakes.
    setup.timings.rewardedSeconds = 5.0;
    networks = std::make_unique<ScopedTestAdNetworks>(setup);
    AdLinks::Get().rewardVideoEnded = [this](bool completed) {
      // Notes the calling thread at the moment of the report, since the networks themselves answer
      // on a different one.
      endedOnMain = std::this_thread::get_id() == mainThread;
      ended.push_back(completed);
    };
    world.Launch(
        [this] {
          ConfigUtilityClientAdmobAdaptor::Settings settings;
          settings.languagePrefix = [] { return std::string("us_"); };
          return std::make_unique<ConfigUtilityClientAdmobAdaptor>(networks->MobileAds(), networks->Mediation(),
                                                                   settings);
        },
        [this](engine::Node& root) { presenter = &TestAdPresenter::Build(root); });
  }
  ~RewardedOnTestNetworksTest() override { AdaptorWorld::ResetFlags(); }

  // Looks at the presenter's node, so it tells what is on screen rather than what the runtime
  // believes.
  bool Showing() const { return presenter->fullScreen->ActiveSelf(); }

  TestAdSetup setup = *TestAdSetupFor("test");
  // Declared before the world so that the networks outlive the client using them. A pointer lets
  // the no-fill test replace them.
  std::unique_ptr<ScopedTestAdNetworks> networks;
  testing::AdWorld world;
  TestAdPresenter* presenter = nullptr;
  const std::thread::id mainThread = std::this_thread::get_id();
  // Keeps every report, so a video that ended twice would show up as an extra entry.
  std::vector<bool> ended;
  bool endedOnMain = false;
};

TEST_F(RewardedOnTestNetworksTest, ClosedEarlyPaysNothingAndWatchedToTheEndPays) {
  networks->Runtime().SetAlwaysAwait(true);
  world.RunFor(3.5);
  ASSERT_TRUE(world.manager->isRewardADReady());
  world.manager->showRewardAd();
  world.RunFor(1.0);
  ASSERT_TRUE(Showing());
  EXPECT_TRUE(presenter->skipButton->ActiveSelf());
  EXPECT_FALSE(presenter->closeButton->ActiveSelf()) << "no close before the reward";
  // One second into a five-second video the reward is not yet earned, so closing is refused.
  // Skipping is accepted, and it ends the video without a reward.
  EXPECT_FALSE(networks->Runtime().CloseFullScreen());
  ASSERT_TRUE(networks->Runtime().SkipFullScreen());
  // Covers the frame that takes the dismissal and the manager's 0.5 s wait before it reports the
  // end.
  world.RunFor(1.0);
  EXPECT_FALSE(Showing());
  ASSERT_EQ(ended, std::vector<bool>{false}) << "interrupted: closed before its end";
  EXPECT_TRUE(endedOnMain);

  // The second network's video is still loaded; this one runs to its end.
  ASSERT_TRUE(world.manager->isRewardADReady());
  world.manager->showRewardAd();
  // Runs 0.2 s past the reward point, where the close button takes the place of the skip button.
  world.RunFor(setup.timings.rewardedSeconds + 0.2);
  EXPECT_TRUE(presenter->closeButton->ActiveSelf());
  EXPECT_FALSE(presenter->skipButton->ActiveSelf());
  ASSERT_TRUE(networks->Runtime().CloseFullScreen());
  world.RunFor(1.0);
  // One entry per show, in order: the skipped video first, then the completed one.
  EXPECT_EQ(ended, (std::vector<bool>{false, true}));
  EXPECT_TRUE(endedOnMain);
}

TEST_F(RewardedOnTestNetworksTest, WithNoFillNothingIsEverReady) {
  // The old networks are released first; assigning the new object directly would build it while
  // the old one was still installed.
  networks.reset();
  setup = *TestAdSetupFor("test-nofill");
  networks = std::make_unique<ScopedTestAdNetworks>(setup);
  // The manager made its client over the networks of the fixture; make a fresh world.
  testing::AdWorld empty;
  empty.Launch([this] {
    return std::make_unique<ConfigUtilityClientAdmobAdaptor>(networks->MobileAds(), networks->Mediation());
  },
               [](engine::Node& root) { TestAdPresenter::Build(root); });
  // Far longer than the 3.5 s in which the normal setup has a video ready, so slow loading cannot
  // explain the absence.
  empty.RunFor(10.0);
  EXPECT_FALSE(empty.manager->isRewardADReady());
  EXPECT_FALSE(empty.manager->isInterstitialADReady());
}

}  // namespace
}  // namespace Quillet
