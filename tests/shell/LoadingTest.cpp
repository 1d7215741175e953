#include "shell/Loading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "ads/AdScreenMetrics.h"
#include "ads/OpenAdsManager.h"
#include "analytics/FlurryManager.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "support/TestHttpServer.h"
#include "shell/GameTestWorld.h"
#include "state/GUITypedStore.h"
#include "state/GameConfig.h"
#include "state/GameData.h"
#include "support/Must.h"

namespace Quillet {
namespace {

using gametest::GameWorld;
using gametest::ImageOf;
using testing_http::TestHttpServer;

// Seconds from the loading screen's first frame to the one that opens the main scene: 30 ticks
// of 0.2 s after a 0.1 s wait end at 6.0 s, then the bar runs to full in 1 to 1.5 s.
constexpr double kMinimumSeconds = 7.0;
constexpr double kLatestSeconds = 7.5 + 0.1;  // plus a few frames of rounding

struct Timeline {
  std::optional<double> bothSettledAt;  // completeflag reached 2
  std::optional<double> appliedAt;      // initflag reached 1
  std::optional<double> mainSceneAt;
  int ticksAtEnd = 0;
  float progressAtEnd = 0;
};

// Loads the loading scene and steps until the main scene is up, noting when the start-up gate's
// counters move. `limit` is in engine seconds.
Timeline RunStartUp(GameWorld& world, double limit = 20.0, const std::function<void()>& afterLoad = {}) {
  Timeline timeline;
  world.engine.LoadScene(kLoadingScene);
  if (afterLoad) afterLoad();
  const double start = world.engine.Now();
  world.RunUntil(
      [&] {
        const double now = world.engine.Now() - start;
        if (!timeline.bothSettledAt && Loading::completeflag >= 2) timeline.bothSettledAt = now;
        if (!timeline.appliedAt && Loading::initflag >= 1) timeline.appliedAt = now;
        if (world.InMainScene()) {
          timeline.mainSceneAt = now;
          return true;
        }
        timeline.ticksAtEnd = Loading::tik;
        timeline.progressAtEnd = Loading::currentprogress;
        return false;
      },
      limit);
  return timeline;
}

TEST(LoadingTest, FreshInstallWithoutServerStaysThirtyTicksThenOpensTheMainScene) {
  engine::LogCapture log;
  GameWorld world;
  const Timeline timeline = RunStartUp(world);

  ASSERT_TRUE(timeline.mainSceneAt.has_value());
  EXPECT_GE(*timeline.mainSceneAt, kMinimumSeconds);
  EXPECT_LE(*timeline.mainSceneAt, kLatestSeconds);
  EXPECT_EQ(timeline.ticksAtEnd, 30);
  EXPECT_NEAR(timeline.progressAtEnd, 0.5f, 1e-4f);
  // No server: the configuration applies the packaged document after its 0.1 s pause and the
  // pull has nothing to send, so both settle at once.
  ASSERT_TRUE(timeline.bothSettledAt.has_value());
  EXPECT_LT(*timeline.bothSettledAt, 0.5);
  EXPECT_EQ(Loading::completeflag, 2);
  EXPECT_EQ(Loading::initflag, 1);

  ASSERT_NE(GameConfig::Instance(), nullptr);
  EXPECT_TRUE(testing_support::Must(GameConfig::Instance())->Ready);
  EXPECT_EQ(GameData::GetGameOpenCount(), 1);
  EXPECT_TRUE(log.Contains("<Admob canvas>1080,1920"));
  EXPECT_TRUE(log.Contains("Loading: opening Scene/main"));
}

TEST(LoadingTest, ConfigurationAndSyncObjectsCarryOverIntoTheMainScene) {
  GameWorld world;
  ASSERT_TRUE(RunStartUp(world).mainSceneAt.has_value());
  engine::Scene* scene = world.engine.ActiveScene();
  ASSERT_NE(scene, nullptr);
  EXPECT_NE(scene->Find("GameConfig"), nullptr);
  EXPECT_NE(scene->Find("FacebookModel"), nullptr);
  EXPECT_EQ(scene->Find("LoadingCanvas"), nullptr);
  EXPECT_EQ(GameConfig::Instance(), scene->Find("GameConfig")->GetComponent<GameConfig>());
}

TEST(LoadingTest, BackgroundIsThatOfTheLevelPlayedLast) {
  struct Case {
    int lastPlayed;  // 0: nothing stored
    const char* sprite;
  };
  for (const Case& c : {Case{0, "bg/bgi0"}, Case{7, "bg/bgi1"}, Case{60, "bg/bgi6"}}) {
    SCOPED_TRACE(c.lastPlayed);
    GameWorld world;
    if (c.lastPlayed > 0) GUITypedStore::SetInt(GameData::lastPlayingLevelOrderKey, c.lastPlayed);
    world.engine.LoadScene(kLoadingScene);
    world.Frame();
    const engine::Image& background = ImageOf(world.engine.ActiveScene()->Find("LoadingCanvas/LoadingBackground"));
    EXPECT_EQ(background.sprite, c.sprite);
    EXPECT_EQ(background.color, engine::Color::White());
  }
}

// The pull is the start-up request the test holds: it settles only when the test says so.
struct HeldPull {
  std::function<void()> settled;
  void Install() {
    GameConfig::SetServerPull([this](bool, std::function<void()> done) { settled = std::move(done); });
  }
};

// The bar moves steadily, frame by frame, from empty to full and never back; it is full a few
// frames before the main scene opens (so the full bar is seen), and no frame jumps ahead.
TEST(LoadingTest, BarMovesSteadilyToFullBeforeTheMainSceneOpens) {
  struct Case {
    const char* name;
    bool holdPull;  // the pull answers only at 4 s
  };
  for (const Case& c : {Case{"no server", false}, Case{"a slow pull", true}}) {
    SCOPED_TRACE(c.name);
    GameWorld world;
    HeldPull pull;
    world.engine.LoadScene(kLoadingScene);
    if (c.holdPull) pull.Install();
    const engine::Node* fill = world.engine.ActiveScene()->Find("LoadingCanvas/LoadingBar/LoadingBarFill");
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(ImageOf(fill).fillAmount, 0.0f);
    const double start = world.engine.Now();
    std::vector<float> shown;
    bool released = false;
    ASSERT_TRUE(world.RunUntil(
        [&] {
          if (c.holdPull && !released && world.engine.Now() - start >= 4.0 && pull.settled) {
            released = true;
            pull.settled();
          }
          if (world.InMainScene()) return true;
          const engine::Node* bar = world.engine.ActiveScene()->Find("LoadingCanvas/LoadingBar/LoadingBarFill");
          if (bar != nullptr) shown.push_back(ImageOf(bar).fillAmount);
          return false;
        },
        20.0));
    ASSERT_GT(shown.size(), 300u);
    float largestStep = 0.0f;
    for (size_t i = 1; i < shown.size(); ++i) {
      EXPECT_GE(shown[i], shown[i - 1]) << "frame " << i;
      largestStep = std::max(largestStep, shown[i] - shown[i - 1]);
    }
    // About a sixtieth of the run a frame; no jump across a third of the bar or more.
    EXPECT_LT(largestStep, 0.02f);
    // Half-way through the minimum time the bar is well under way, not near its end.
    const float atThreeSeconds = shown[180];
    EXPECT_GT(atThreeSeconds, 0.3f);
    EXPECT_LT(atThreeSeconds, 0.6f);
    // Full on the last frames the loading screen drew.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[shown.size() - 3], 1.0f);
    EXPECT_EQ(shown.back(), 1.0f);
    EXPECT_EQ(Loading::tik, 30);
  }
}

TEST(LoadingTest, BarTargetFollowsTimeAndHoldsShortWhileARequestIsOpen) {
  using Gate = LoadingBarProgress::Gate;
  const auto target = [](double elapsed, int settled) { return LoadingBarProgress::Target(Gate{elapsed, 6.0, settled}); };
  EXPECT_EQ(target(0.0, 3), 0.0f);
  EXPECT_NEAR(target(3.0, 3), 0.425f, 1e-5f);
  EXPECT_NEAR(target(6.0, 3), LoadingBarProgress::kWaitingShare, 1e-5f);
  EXPECT_NEAR(target(60.0, 3), LoadingBarProgress::kWaitingShare, 1e-5f);  // never past its share
  EXPECT_LT(target(6.0, 2), target(6.0, 3));                             // a request still open
  EXPECT_GT(target(6.0, 0), 0.7f);                                       // but the bar still moved on
}

TEST(LoadingTest, ServerThatAnswersStillShowsTheMinimumTime) {
  TestHttpServer server;
  server.SetRoute("/quillet.json", testing_http::Answer(200, "OK", R"({"hint_coins": 40, "interad_delay": 2})"));
  GameStartOptions options;
  options.serverBase = server.Url("");
  GameWorld world(options, /*useHttp=*/true);
  const Timeline timeline = RunStartUp(world);

  ASSERT_TRUE(timeline.mainSceneAt.has_value());
  ASSERT_TRUE(timeline.bothSettledAt.has_value());
  EXPECT_LT(*timeline.bothSettledAt, 3.0);  // answered, not timed out
  EXPECT_GE(*timeline.mainSceneAt, kMinimumSeconds);
  EXPECT_LE(*timeline.mainSceneAt, kLatestSeconds);
  EXPECT_EQ(testing_support::Must(GameConfig::Instance())->interad_delay, 2);
  // The pull went out once.
  int pulls = 0;
  for (const auto& line : server.RequestLines()) pulls += line.rfind("GET /cgi-bin/cgi_quillet?info=", 0) == 0;
  EXPECT_EQ(pulls, 1);
}

TEST(LoadingTest, ServerThatNeverAnswersCostsNoMoreThanItsTimeOuts) {
  TestHttpServer server;
  server.SetDefaultRoute(testing_http::Stall());  // neither the configuration nor the pull is answered
  GameStartOptions options;
  options.serverBase = server.Url("");
  GameWorld world(options, /*useHttp=*/true);
  const Timeline timeline = RunStartUp(world);

  ASSERT_TRUE(timeline.mainSceneAt.has_value());
  ASSERT_TRUE(timeline.bothSettledAt.has_value());
  EXPECT_GE(*timeline.bothSettledAt, 2.9);
  EXPECT_LE(*timeline.bothSettledAt, 3.5);
  EXPECT_GE(*timeline.mainSceneAt, kMinimumSeconds);
  EXPECT_LE(*timeline.mainSceneAt, kLatestSeconds);
  EXPECT_TRUE(testing_support::Must(GameConfig::Instance())->Ready);
}

TEST(LoadingTest, WaitsForBothRequestsPastTheMinimumTime) {
  GameWorld world;
  HeldPull pull;
  world.engine.LoadScene(kLoadingScene);
  pull.Install();
  world.RunFor(9.0);
  EXPECT_FALSE(world.InMainScene());
  EXPECT_EQ(Loading::completeflag, 1);  // the configuration only
  EXPECT_EQ(Loading::initflag, 1);
  ASSERT_TRUE(pull.settled);
  pull.settled();
  const double settledAt = world.engine.Now();
  ASSERT_TRUE(world.RunUntil([&] { return world.InMainScene(); }, 3.0));
  // The next tick ends within 0.2 s, then the bar runs to full.
  const double after = world.engine.Now() - settledAt;
  EXPECT_GE(after, 1.0);
  EXPECT_LE(after, 1.5 + 0.2 + 0.1);
}

TEST(LoadingTest, RequestThatNeverSettlesIsGivenUpOn) {
  engine::LogCapture log;
  GameWorld world;
  HeldPull pull;  // never settled
  const Timeline timeline = RunStartUp(world, 30.0, [&] { pull.Install(); });
  ASSERT_TRUE(timeline.mainSceneAt.has_value());
  EXPECT_EQ(timeline.ticksAtEnd, Loading::kGiveUpTicks);
  EXPECT_TRUE(log.Contains("Loading: start-up still waiting after 60 ticks"));
  EXPECT_TRUE(testing_support::Must(GameConfig::Instance())->Ready);
}

TEST(LoadingTest, WithoutAConfigurationObjectTheScreenStillEnds) {
  // A loading screen built on its own, with nobody to report start-up requests.
  engine::LogCapture log;
  GameWorld world;
  world.engine.RegisterScene("BareLoading", [](engine::Scene& scene) { BuildLoadingScreen(scene.Root()); });
  world.engine.LoadScene("BareLoading");
  ASSERT_TRUE(world.RunUntil([&] { return world.InMainScene(); }, 16.0));
  EXPECT_EQ(Loading::tik, Loading::kGiveUpTicks);
  EXPECT_TRUE(log.Contains("Loading: no configuration object in the loading scene"));
}

// An app-open ad network that serves one ad (or none) and records what it was asked; a shown
// ad stays up until the test closes it.
class FakeAppOpenAd final : public IAppOpenAd {
 public:
  bool CanShowAd() const override { return true; }
  void Show(AppOpenAdCallbacks callbacks) override {
    shown = std::move(callbacks);
    if (shown.opened) shown.opened();
  }
  std::string Describe() const override { return "fake app-open ad"; }
  AppOpenAdCallbacks shown;
};

class FakeAppOpenAdService final : public IAppOpenAdService {
 public:
  explicit FakeAppOpenAdService(bool serves) : serves_(serves) {}
  void Load(const std::string&, std::function<void(AppOpenAdLoadResult)> done) override {
    ++loads;
    if (onLoad) onLoad();
    AppOpenAdLoadResult result;
    if (serves_) result.ad = ad;
    done(result);
  }
  int loads = 0;
  std::function<void()> onLoad;
  std::shared_ptr<FakeAppOpenAd> ad = std::make_shared<FakeAppOpenAd>();

 private:
  bool serves_;
};

TEST(LoadingTest, AppOpenAdOnlyAboveLevelThree) {
  struct Case {
    int unlockLevel;  // 0: nothing stored
    bool adLoaded;
    bool shown;
  };
  const Case cases[] = {
      {0, true, false}, {3, true, false}, {4, true, true}, {12, true, true}, {4, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.unlockLevel << " loaded " << c.adLoaded);
    engine::LogCapture log;
    GameWorld world;
    auto service = std::make_shared<FakeAppOpenAdService>(c.adLoaded);
    OpenAdsManager::SetService(service);
    if (c.unlockLevel > 0) GUITypedStore::SetInt(GameData::currentUnlockLevelKey, c.unlockLevel);

    world.engine.LoadScene(kLoadingScene);
    world.Frame();
    EXPECT_EQ(service->loads, 1);  // preloaded as the screen starts
    world.RunUntil([&] { return world.InMainScene() || OpenAdsManager::isShowingAd(); });
    world.RunFor(0.5);
    EXPECT_EQ(log.Contains("<Admob Mediation>OpenAds Show"), c.shown);
    // Players at level 3 or below are not even offered it.
    EXPECT_EQ(log.Contains("<<OpenAds>>Show"), c.unlockLevel > 3);
    if (!c.shown) {
      EXPECT_TRUE(world.InMainScene());
      continue;
    }
    // The ad is up: the main scene waits for it to close.
    world.RunFor(5.0);
    EXPECT_FALSE(world.InMainScene());
    ASSERT_TRUE(service->ad->shown.closed);
    service->ad->shown.closed();
    world.Frame();
    world.Frame();
    EXPECT_TRUE(world.InMainScene());
  }
}

TEST(LoadingTest, AppOpenAdThatNeverReportsItsEndIsGivenUpOnAndALateCloseChangesNothing) {
  engine::LogCapture log;
  GameWorld world;
  auto service = std::make_shared<FakeAppOpenAdService>(true);
  OpenAdsManager::SetService(service);
  GUITypedStore::SetInt(GameData::currentUnlockLevelKey, 8);
  world.engine.LoadScene(kLoadingScene);
  ASSERT_TRUE(world.RunUntil([] { return OpenAdsManager::isShowingAd(); }, 10.0));
  const double shownAt = world.engine.Now();
  ASSERT_TRUE(world.RunUntil([&] { return world.InMainScene(); }, 20.0));
  EXPECT_NEAR(world.engine.Now() - shownAt, Loading::kAppOpenAdGiveUpSeconds, 0.1);
  EXPECT_TRUE(log.Contains("Loading: the app-open ad did not report its end"));

  // The ad closes at last: the main scene is not opened a second time.
  world.engine.ActiveScene()->Root().AddChild("StillTheSameScene");
  service->ad->shown.closed();
  world.RunFor(0.5);
  EXPECT_NE(world.engine.ActiveScene()->Find("StillTheSameScene"), nullptr);
  EXPECT_EQ(log.Count("Loading: opening Scene/main"), 1u);
}

TEST(LoadingTest, ServicesStartInOrderAsTheScreenStarts) {
  engine::LogCapture log;
  GameWorld world;
  auto service = std::make_shared<FakeAppOpenAdService>(false);
  bool measuredAndCountedBeforeTheAd = false;
  service->onLoad = [&] {
    measuredAndCountedBeforeTheAd =
        log.Contains("<Admob AdSize:safewidth:dpi:density:adsizewidth:adsizeheight:adheightinpixel>") &&
        GameData::GetGameOpenCount() == 1;
  };
  OpenAdsManager::SetService(service);
  world.engine.LoadScene(kLoadingScene);
  EXPECT_EQ(service->loads, 0);  // nothing before the first frame
  world.Frame();
  EXPECT_EQ(service->loads, 1);
  EXPECT_TRUE(measuredAndCountedBeforeTheAd);
  EXPECT_EQ(AdScreenMetrics::AdSizeHeightInPixel, world.platform.bannerSize.heightInPixels);
  // The analytics answer is handled on the main thread, a frame later.
  world.Frame();
  EXPECT_TRUE(log.Contains("[Firebase]check init true"));
  EXPECT_TRUE(FlurryManager::firebase_inited);
}

}  // namespace
}  // namespace Quillet
