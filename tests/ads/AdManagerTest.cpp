/*
 * Drives the ad manager through a fake client whose loads the tests trigger by hand, in a scene
 * stepped 1/60 s at a time. A load sets one of the manager's static readiness flags, a show uses
 * one up, and the end of a rewarded video comes back through the rewardVideoEnded link. Dismissals
 * raised on a thread are only queued, so a test has to run a frame before their effect can be
 * seen. Two tests step outside the shared fixture: one runs the manager inside a real engine, the
 * other gives it no client factory. The banner-size tests at the end work on the static values in
 * AdScreenMetrics.
 */
#include "ads/AdManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "AdTestSupport.h"
#include "ads/AdScreenMetrics.h"
#include "ads/DummyConfigUtilityClient.h"
#include "analytics/AnalyticsRecorder.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace Quillet {
namespace {

using testing::AdWorld;
using testing::Network;

class AdManagerTest : public ::testing::Test {
 protected:
  // The link is set before Launch, so it is already in place when the manager wakes. The world
  // member is fully built by then, which means its stubbing of empty links has run and cannot
  // interfere with this handler.
  AdManagerTest() {
    AdLinks::Get().rewardVideoEnded = [this](bool completed) {
      ended = completed;
      endedAt = world.Scene().Now();
    };
    world.Launch();
  }

  AdWorld world;
  // Empty means no end was reported, which is different from an end reported with false.
  std::optional<bool> ended;
  // Scene time of the last reported end; -1 until there is one.
  double endedAt = -1.0;
};

// The fixture's Launch has already woken the manager, so this only reads the result. The fake
// creates its listeners inside initialize(), so the manager can subscribe only after that call. A
// count of exactly 1 matters because a second subscription would handle each dismissal twice.
TEST_F(AdManagerTest, WakingStartsTheClientInTheCallingOrder) {
  ASSERT_NE(world.client, nullptr);
  EXPECT_TRUE(world.client->initialized);
  EXPECT_EQ(world.client->Host(), world.manager);
  EXPECT_EQ(world.client->loadInterstitialCalls, 1);
  EXPECT_EQ(world.client->loadRewardCalls, 1);
  EXPECT_EQ(world.client->interadListener->OnDismiss.SubscriberCount(), 1u);
  EXPECT_EQ(world.client->rewardListener->OnFinishWithReward.SubscriberCount(), 1u);
  // Nobody hands the icon to the manager; the world creates the node under kVideoButtonName,
  // before the manager exists.
  EXPECT_EQ(world.manager->videoBtn, world.videoIcon);
}

TEST_F(AdManagerTest, TwoInterstitialsFromTwoNetworksThenARefusal) {
  world.client->LoadInterstitialFrom(Network::AdMob);
  world.client->LoadInterstitialFrom(Network::SecondSdk);
  world.client->interstitials = 3;  // the client itself would still have one to show
  AnalyticsCapture analytics;

  ASSERT_TRUE(world.manager->isInterstitialADReady());
  world.manager->showInterstitialAd();
  // Each show clears a single flag, so two loaded networks give two shows.
  EXPECT_FALSE(AdManager::admob_full_ok) << "AdMob's flag goes first";
  EXPECT_TRUE(AdManager::applovin_full_ok);
  ASSERT_TRUE(world.manager->isInterstitialADReady());
  world.manager->showInterstitialAd();
  EXPECT_FALSE(AdManager::applovin_full_ok);

  EXPECT_FALSE(world.manager->isInterstitialADReady()) << "no network has reloaded";
  // This third call must stop inside the manager. The client still holds 3 - 2 = 1 interstitial,
  // yet its show count, the stored counter and the event count all stay at 2.
  world.manager->showInterstitialAd();
  EXPECT_EQ(world.client->showInterstitialCalls, 2);
  EXPECT_EQ(GameData::GetFulladCnt(), 2);
  const auto events = analytics.Events(AnalyticsRecorder::kAnalytics, "fullads");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].Text("type"), "full");

  world.client->LoadInterstitialFrom(Network::SecondSdk);
  EXPECT_TRUE(world.manager->isInterstitialADReady()) << "a reload makes it ready again";
}

TEST_F(AdManagerTest, ShowingMarksThePauseAsTheGamesOwn) {
  int marked = 0;
  // Counts marks: none for the show with nothing loaded, then one for the interstitial and one for
  // the video, 2 in all.
  AdLinks::Get().markPauseByAd = [&] { ++marked; };
  world.manager->showInterstitialAd();  // nothing loaded
  EXPECT_EQ(marked, 0);
  world.client->LoadInterstitialFrom(Network::AdMob);
  world.manager->showInterstitialAd();
  world.client->LoadRewardFrom(Network::AdMob);
  world.manager->showRewardAd();
  EXPECT_EQ(marked, 2);
}

// The SDK reports from its own thread; the end is raised on the main thread 0.5 s after the
// frame that takes the posted close.
TEST_F(AdManagerTest, RewardCompletedVersusInterrupted) {
  struct Case {
    const char* name;
    bool rewardBeforeClose;
    bool rewardAfterClose;
    bool completed;
  };
  // The last row shows that the outcome is read when the delayed end fires, not when the close
  // arrives: a reward landing within the 0.5 s still counts as completed.
  const Case cases[] = {
      {"reward then close", true, false, true},
      {"closed without reward", false, false, false},
      {"reward arrives only after the close", false, true, false},
  };
  AnalyticsCapture analytics;
  int shows = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ended.reset();
    world.client->LoadRewardFrom(Network::AdMob);
    ASSERT_TRUE(world.manager->isRewardADReady());
    world.manager->showRewardAd();
    ++shows;
    // The flag is static and the first case leaves it true. Without the clearing at each show, the
    // second case would report a completed video.
    EXPECT_FALSE(AdManager::didWatchRewardVideo) << "cleared at each show";
    IRewardVideoAdListener& listener = *world.client->rewardListener;
    std::thread sdk([&] {
      if (c.rewardBeforeClose) listener.OnFinishWithReward.Raise(listener, AdLoadedEventArgs::Empty());
      listener.OnDismiss.Raise(listener, AdLoadedEventArgs::Empty());
    });
    // Joining first guarantees that the close is already queued when the next frame runs.
    sdk.join();
    world.Frame();  // the posted close runs in this frame's queue phase
    const double closedAt = world.Scene().Now();
    if (c.rewardAfterClose) {
      std::thread late([&] { listener.OnFinishWithReward.Raise(listener, AdLoadedEventArgs::Empty()); });
      late.join();
    }
    // 0.45 s is 27 frames, three short of the 30 that make 0.5 s. The 0.1 s below adds 6 and
    // passes it.
    world.RunFor(0.45);
    EXPECT_FALSE(ended.has_value()) << "not before 0.5 s";
    world.RunFor(0.1);
    ASSERT_TRUE(ended.has_value());
    EXPECT_EQ(*ended, c.completed);
    // The end can only fire on a frame, so it may be up to one frame off; the tiny extra term
    // absorbs rounding.
    EXPECT_NEAR(endedAt - closedAt, 0.5, 1.0 / 60.0 + 1e-9);
  }
  EXPECT_EQ(GameData::GetVideoadCnt(), shows);
  EXPECT_EQ(analytics.Events(AnalyticsRecorder::kAnalytics, "videoads").size(), static_cast<size_t>(shows));
}

TEST_F(AdManagerTest, ACloseAfterTheManagerIsGoneIsDropped) {
  IRewardVideoAdListener* listener = world.client->rewardListener.get();
  // A second owner keeps the listener alive for the raise at the end, whatever happens to the
  // client once the manager's node is destroyed.
  std::shared_ptr<IRewardVideoAdListener> keep = world.client->rewardListener;
  listener->OnDismiss.Raise(*listener, AdLoadedEventArgs::Empty());  // posted, not yet run
  world.manager->GetNode().Destroy();
  world.Frame();
  // Twice the 0.5 s delay, so an end timer that had survived the manager would have fired by now.
  world.RunFor(1.0);
  EXPECT_FALSE(ended.has_value());
  EXPECT_EQ(AdManager::Instance(), nullptr);
  listener->OnDismiss.Raise(*listener, AdLoadedEventArgs::Empty());  // nobody listens any more
  world.RunFor(1.0);
  EXPECT_FALSE(ended.has_value());
}

// In the running game the manager's scene is the engine's, so SDK threads post to the engine's
// queue, which outlives scene switches; a close that arrives for a manager of a scene that has
// gone is dropped.
TEST(AdManagerInTheEngineTest, SdkThreadsPostToTheEnginesQueue) {
  AdWorld world;  // services, clock and links
  std::optional<bool> ended;
  AdLinks::Get().rewardVideoEnded = [&](bool completed) { ended = completed; };
  testing::FakeAdClient* client = nullptr;
  engine::Engine engine;
  engine.RegisterScene("Scene/main", [&](engine::Scene& scene) {
    // The factory runs when the manager wakes during LoadScene, which is why client is checked
    // only after that call.
    scene.Root().AddChild("AdManager").AddComponent<AdManager>([&] {
      auto fake = std::make_unique<testing::FakeAdClient>();
      client = fake.get();
      return std::unique_ptr<IConfigUtilityClient>(std::move(fake));
    });
  });
  engine.RegisterScene("Scene/other", [](engine::Scene&) {});
  ASSERT_TRUE(engine.LoadScene("Scene/main"));
  ASSERT_NE(client, nullptr);
  const auto closeFromSdk = [&] {
    std::shared_ptr<IRewardVideoAdListener> listener = client->rewardListener;
    std::thread sdk([listener] { listener->OnDismiss.Raise(*listener, AdLoadedEventArgs::Empty()); });
    sdk.join();
  };
  closeFromSdk();
  // The thread has finished but no step has run, so the close must be sitting in the engine's own
  // queue.
  EXPECT_EQ(engine.GetMainThreadQueue().PendingCount(), 1u);
  // 40 steps are about 0.67 s, enough to take the close and wait out the 0.5 s.
  for (int i = 0; i < 40; ++i) engine.Step(1.0 / 60.0);
  ASSERT_TRUE(ended.has_value());
  EXPECT_FALSE(*ended);

  ended.reset();
  closeFromSdk();
  // The close is queued before the switch, so the queue still holds it when its manager is gone.
  ASSERT_TRUE(engine.LoadScene("Scene/other"));  // the manager goes with its scene
  for (int i = 0; i < 40; ++i) engine.Step(1.0 / 60.0);
  EXPECT_FALSE(ended.has_value());
  EXPECT_EQ(AdManager::Instance(), nullptr);
}

TEST_F(AdManagerTest, VideoButtonFollowsReadinessOnThePlayScreen) {
  bool inGame = true;
  AdLinks::Get().isInGame = [&] { return inGame; };
  // Slightly more than one 2 s poll interval, so the poll has run at least once with no video
  // loaded.
  world.RunFor(2.1);
  EXPECT_FALSE(world.videoIcon->ActiveSelf()) << "no video loaded";
  world.client->LoadRewardFrom(Network::SecondSdk);
  world.RunFor(2.0);
  EXPECT_TRUE(world.videoIcon->ActiveSelf()) << "within 2 s of becoming ready";
  world.manager->hideVideoBtn();  // the scene manager leaves the play screen
  EXPECT_FALSE(world.videoIcon->ActiveSelf());
  inGame = false;
  world.RunFor(4.0);
  EXPECT_FALSE(world.videoIcon->ActiveSelf()) << "the poll does not bring it back off the play screen";
  world.manager->checkVideo();  // extra calls keep one poll going
  world.manager->checkVideo();
  // The link reads inGame by reference, so the next poll sees the change; 2.05 s leaves room for
  // one full interval.
  inGame = true;
  world.RunFor(2.05);
  EXPECT_TRUE(world.videoIcon->ActiveSelf());
}

TEST_F(AdManagerTest, BannerHeightInCanvasUnits) {
  struct Case {
    int width, height;
    float pixels;
    float expected;
  };
  // The height is pixels / screen height * 1920, enlarged by 1.15 on tall screens. For 1080x2400
  // that is 168 / 2400 * 1920 = 134.4, then 154.56. One pixel of height at the threshold moves the
  // result from about 149.7 to about 172.1.
  const Case cases[] = {
      {1080, 1920, 168, 168.0f},            // the design screen: pixels are canvas units
      {1080, 2400, 168, 168.0f / 2400.0f * 1920.0f * 1.15f},  // a tall screen
      {720, 1280, 112, 112.0f / 1280.0f * 1920.0f},
      {1080, 2155, 168, 168.0f / 2155.0f * 1920.0f},          // 2155 + 5 is not above 2160
      {1080, 2156, 168, 168.0f / 2156.0f * 1920.0f * 1.15f},  // 2156 + 5 is
      {1080, 0, 168, 0.0f},                                   // a screen without height
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    world.platform.screen.width = c.width;
    world.platform.screen.height = c.height;
    AdScreenMetrics::AdSizeHeightInPixel = c.pixels;
    engine::LogCapture log;
    EXPECT_NEAR(world.manager->UIBannerAdHeight(), c.expected, 1e-3);
    EXPECT_TRUE(log.Contains("<Admob bannerheight>in"));
    EXPECT_TRUE(log.Contains("<Admob UIBannerAdHeight canvas_h>1920"));
  }
  // The value is static and would otherwise carry over into later tests.
  AdScreenMetrics::AdSizeHeightInPixel = 0;
}

// Density is dpi / 160, so 480 gives 3, and the banner's 64 units of height match its 192 pixels.
TEST(AdScreenMetricsTest, MeasureReadsTheAdaptiveBanner) {
  engine::FakePlatform platform;
  platform.screen.dpi = 480;
  platform.screen.safeWidth = 1080;
  platform.bannerSize = {411, 64, 192};
  engine::LogCapture log;
  AdScreenMetrics::Measure(platform);
  EXPECT_FLOAT_EQ(AdScreenMetrics::density, 3.0f);
  EXPECT_FLOAT_EQ(AdScreenMetrics::AdSizeHeightInPixel, 192.0f);
  EXPECT_TRUE(log.Contains("<Admob AdSize:safewidth:dpi:density:adsizewidth:adsizeheight:adheightinpixel>1080,480,3,411,64,192"));
  AdScreenMetrics::Measure(engine::FakePlatform{});  // back to the defaults of the fake
}

TEST(AdManagerWithoutNetworksTest, NoAdEverLoadsAndNoRewardIsGranted) {
  AdWorld world;
  bool rewardEnded = false;
  AdLinks::Get().rewardVideoEnded = [&](bool) { rewardEnded = true; };
  engine::Scene& scene = world.Scene();
  AdManager* manager = nullptr;
  // With no factory passed, the manager falls back to the dummy client, which the cast below
  // confirms.
  scene.Build([&](engine::Scene& s) { manager = &s.Root().AddChild("AdManager").AddComponent<AdManager>(); });
  ASSERT_NE(dynamic_cast<DummyConfigUtilityClient*>(manager->configclient()), nullptr);
  world.RunFor(5.0);
  EXPECT_FALSE(manager->isInterstitialADReady());
  EXPECT_FALSE(manager->isRewardADReady());
  manager->showInterstitialAd();
  manager->showRewardAd();
  // Waits past the 0.5 s end delay, so a wrongly started reward end would be noticed.
  world.RunFor(1.0);
  EXPECT_EQ(GameData::GetFulladCnt(), 0);
  EXPECT_EQ(GameData::GetVideoadCnt(), 0);
  EXPECT_FALSE(rewardEnded);
}

}  // namespace
}  // namespace Quillet
