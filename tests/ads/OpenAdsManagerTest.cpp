/*
 * Drives the static app-open ad manager through loading, showing, closing, failing and paid
 * events, using a fake ad and a fake service. The service answers LoadAd from a second thread, and
 * the ad keeps the callbacks it is shown with so that each test can fire them when and where it
 * likes. Work meant for the main thread waits in a queue until RunQueue plays a frame, which lets
 * the tests tell a posted scene load from an immediate one. Because the manager's state is static,
 * the fixture resets it before and after each test.
 */
#include "ads/OpenAdsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "analytics/AnalyticsRecorder.h"
#include "support/FakePlatform.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Services.h"
#include "support/TempDir.h"
#include "state/GameData.h"

namespace Quillet {
namespace {

// Show records the call and fires nothing, so the ad stays in whatever state the test's own
// callback calls have put it.
class FakeAppOpenAd final : public IAppOpenAd {
 public:
  bool canShow = true;
  int shows = 0;
  AppOpenAdCallbacks callbacks;

  bool CanShowAd() const override { return canShow; }
  void Show(AppOpenAdCallbacks given) override {
    ++shows;
    callbacks = std::move(given);
  }
  std::string Describe() const override { return "FakeAppOpenAd(unit)"; }
};

class FakeAppOpenService final : public IAppOpenAdService {
 public:
  std::shared_ptr<FakeAppOpenAd> next = std::make_shared<FakeAppOpenAd>();
  std::string error;
  std::string askedUnit;

  // An error takes precedence over next: with error "network" the result carries a null ad even if
  // next is set. With no error and a null next, it reports neither an ad nor a reason.
  void Load(const std::string& adUnitId, std::function<void(AppOpenAdLoadResult)> done) override {
    askedUnit = adUnitId;
    // The SDK answers on its own thread.
    std::thread sdk([&, done] { done(AppOpenAdLoadResult{error.empty() ? next : nullptr, error}); });
    // Joining here makes Load finish before it returns, so tests can check the outcome at once
    // although the callback ran on another thread. It also keeps the locals captured by reference
    // alive for the thread.
    sdk.join();
  }
};

class OpenAdsManagerTest : public ::testing::Test {
 protected:
  // Reset comes first so that the service, queue and loader set after it belong to this test.
  OpenAdsManagerTest() : services_({&store, &platform, nullptr, nullptr}) {
    platform.dataPath = dataDir.path().string();
    OpenAdsManager::Reset();
    OpenAdsManager::SetService(service);
    OpenAdsManager::SetMainThreadQueue(&queue);
    OpenAdsManager::SetMainSceneLoader([this] { ++mainSceneLoads; });
  }
  // The manager was handed the address of queue and a lambda holding this, so it is reset while
  // the fixture's members still exist.
  ~OpenAdsManagerTest() override { OpenAdsManager::Reset(); }

  // One frame of the main thread's queue.
  void RunQueue() {
    queue.BeginFrame();
    queue.RunReady();
  }

  testing_support::TempDir dataDir{"openads"};
  engine::MemorySettingsStore store;
  engine::FakePlatform platform;
  engine::MainThreadQueue queue;
  std::shared_ptr<FakeAppOpenService> service = std::make_shared<FakeAppOpenService>();
  int mainSceneLoads = 0;

 private:
  // Declared last because it takes the addresses of store and platform. It is also destroyed
  // before them.
  engine::ScopedServices services_;
};

TEST_F(OpenAdsManagerTest, ShownOnlyAboveLevelThreeAndTheMainSceneLoadsOnClose) {
  engine::LogCapture log;
  OpenAdsManager::LoadAd();
  EXPECT_EQ(service->askedUnit, OpenAdsManager::AdUnitId);
  EXPECT_TRUE(OpenAdsManager::IsAdAvailable());
  EXPECT_TRUE(log.Contains("<<OpenAds>>Ad loaded"));
  EXPECT_TRUE(log.Contains("FakeAppOpenAd(unit)"));

  // Level 3 is the highest that is refused and level 4 the first that is accepted. The ad is
  // already loaded, so the refusal comes from the level and not from a missing ad.
  store.SetInt(GameData::currentUnlockLevelKey, 3);
  EXPECT_FALSE(OpenAdsManager::ShowAtLoadingEnd());
  EXPECT_EQ(service->next->shows, 0) << "the level is tested before the ad is asked for";

  store.SetInt(GameData::currentUnlockLevelKey, 4);
  ASSERT_TRUE(OpenAdsManager::ShowAtLoadingEnd());
  EXPECT_TRUE(log.Contains("<Admob Mediation>OpenAds Show"));
  EXPECT_EQ(service->next->shows, 1);
  const AppOpenAdCallbacks callbacks = service->next->callbacks;
  // The callbacks come from a foreign thread, as an SDK's would. The join guarantees that the flag
  // is settled before it is read.
  std::thread sdk([&] {
    callbacks.opened();
    callbacks.impression();
  });
  sdk.join();
  EXPECT_TRUE(OpenAdsManager::isShowingAd());
  EXPECT_FALSE(OpenAdsManager::ShowAdIfAvailable()) << "one at a time";
  EXPECT_TRUE(log.Contains("<<OpenAds>>ad is show"));

  // Closing clears the showing flag and gives up the ad on the calling thread, while the scene
  // load waits for the queue.
  std::thread closer([&] { callbacks.closed(); });
  closer.join();
  EXPECT_FALSE(OpenAdsManager::isShowingAd());
  EXPECT_FALSE(OpenAdsManager::IsAdAvailable());
  EXPECT_EQ(mainSceneLoads, 0) << "the load is posted to the main thread";
  RunQueue();
  EXPECT_EQ(mainSceneLoads, 1);
  EXPECT_FALSE(OpenAdsManager::ShowAtLoadingEnd()) << "shown at most once: nothing reloads it";
  EXPECT_TRUE(log.Contains("<<OpenAds>>Show ad not ready"));
}

TEST_F(OpenAdsManagerTest, AFailedOpeningLoadsTheMainSceneOnce) {
  OpenAdsManager::LoadAd();
  store.SetInt(GameData::currentUnlockLevelKey, 10);
  ASSERT_TRUE(OpenAdsManager::ShowAtLoadingEnd());
  // The capture starts after the ad has been shown, so the line found in it must come from the
  // failed opening.
  engine::LogCapture log;
  service->next->callbacks.failedToOpen("no fill");
  service->next->callbacks.closed();  // an SDK that also reports a close
  RunQueue();
  // The second frame would expose a duplicate load that was queued late; one count after both
  // callbacks and both frames shows that the load happens once.
  RunQueue();
  EXPECT_EQ(mainSceneLoads, 1);
  EXPECT_TRUE(log.Contains("<<OpenAds>>Failed to present the ad (reason: no fill)"));
  EXPECT_FALSE(OpenAdsManager::IsAdAvailable());
}

TEST_F(OpenAdsManagerTest, NothingToShow) {
  // served decides whether the fake holds an ad at all, and canShow matters just when it does. In
  // the "load failed" case an ad is held, but the error keeps it from being handed over.
  struct Case {
    const char* name;
    bool served;
    std::string error;
    bool canShow;
    const char* log;
  };
  const Case cases[] = {
      {"load failed", true, "network", true, "<<OpenAds>>Failed to load the ad. (reason: network)"},
      {"no ad served", false, "", true, "<<OpenAds>>openad null"},
      {"SDK refuses to show", true, "", false, "<<OpenAds>>CanShowAd false"},
  };
  // Level 10 passes the level test, so each refusal below is due to the ad.
  store.SetInt(GameData::currentUnlockLevelKey, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenAdsManager::Reset();
    // Reset discards the setup of the previous case, so the service is given again. No queue frame
    // is run and no scene load is counted here, so those two are not set up again.
    OpenAdsManager::SetService(service);
    service->next = c.served ? std::make_shared<FakeAppOpenAd>() : nullptr;
    if (service->next) service->next->canShow = c.canShow;
    service->error = c.error;
    // Capturing begins before LoadAd because the failed load logs its reason there and not when
    // showing is attempted.
    engine::LogCapture log;
    OpenAdsManager::LoadAd();
    EXPECT_FALSE(OpenAdsManager::ShowAtLoadingEnd()) << "the loading screen goes on at once";
    EXPECT_TRUE(log.Contains(c.log));
  }
}

TEST_F(OpenAdsManagerTest, PaidEventIsReportedToAnalyticsAndAttribution) {
  OpenAdsManager::LoadAd();
  store.SetInt(GameData::currentUnlockLevelKey, 10);
  ASSERT_TRUE(OpenAdsManager::ShowAtLoadingEnd());
  AnalyticsCapture analytics;
  engine::LogCapture log;
  // The amount is in millionths of the currency unit: 2,500 / 1,000,000 = 0.0025 EUR, the value
  // expected in the log and in both analytics records.
  std::thread sdk([&] { service->next->callbacks.paid("EUR", 2'500); });
  sdk.join();
  EXPECT_TRUE(log.Contains("<Admob Mediation><<OpenAds>>Received paid event. (currency: EUR, value: 0.0025"));
  EXPECT_TRUE(log.Contains("<Admob Firebase>[AdmobMedia][open][EUR][0.0025]"));
  const auto impressions = analytics.Events(AnalyticsRecorder::kAnalytics, "ad_impression");
  ASSERT_EQ(impressions.size(), 1u) << "logged without the readiness guard";
  const AnalyticsRecord& impression = impressions[0];
  // Six matches the six parameters checked by name below, so an additional one would fail the
  // test.
  ASSERT_EQ(impression.params.size(), 6u);
  EXPECT_EQ(impression.params[0].name, "ad_platform");
  EXPECT_EQ(impression.Text("ad_platform"), "AdmobMedia");
  EXPECT_EQ(impression.Text("ad_source"), "AdmobMedia");
  EXPECT_EQ(impression.Text("ad_unit_name"), "open");
  EXPECT_EQ(impression.Text("ad_format"), "open");
  EXPECT_EQ(impression.Text("currency"), "EUR");
  // A missing or non-numeric value becomes -1, which fails the comparison instead of reading an
  // empty optional.
  EXPECT_DOUBLE_EQ(impression.Number("value").value_or(-1), 0.0025);
  const auto revenue = analytics.Events(AnalyticsRecorder::kAttribution, "ad_revenue");
  ASSERT_EQ(revenue.size(), 1u);
  EXPECT_EQ(revenue[0].Text("source"), "admob_sdk");
  EXPECT_DOUBLE_EQ(revenue[0].Number("revenue").value_or(-1), 0.0025);
}

}  // namespace
}  // namespace Quillet
