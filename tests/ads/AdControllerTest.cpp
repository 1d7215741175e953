/*
 * Checks when the ad controller hands interstitials, banners and reward videos to its client, and
 * what it records when it does. Each test launches its own AdWorld, sets rules and levels, loads
 * ads into the world's client, and moves time with RunFor() or Frame(). Results are read from the
 * client's call counts, the stored history and the captured log lines. An ad usually has to be
 * loaded before a refusal is tested, or the missing ad alone would explain it.
 */
#include "ads/AdController.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "AdTestSupport.h"
#include "ads/PauseAdGate.h"
#include "engine/Log.h"
#include "state/GUITypedStore.h"

namespace Quillet {
namespace {

using testing::AdWorld;
using testing::Network;

class AdControllerTest : public ::testing::Test {
 protected:
  // The launch comes before the test body, so rules and levels set by a test reach a controller
  // that is already running.
  AdControllerTest() { world.Launch(); }

  void SetRules(int afterLevel, int everyLevel, int afterLevelEveryOne, int timeRestrict) {
    // The config takes the time restriction second, unlike this helper's parameters, so the
    // arguments are deliberately not in the same order.
    world.config->FullAds = FullAdsConfig{afterLevel, timeRestrict, everyLevel, afterLevelEveryOne};
  }
  // The last interstitial was shown `secondsAgo` seconds ago (negative: in the future, the clock
  // was set back since) at level order `level`.
  void LastInterstitial(double secondsAgo, int level) {
    // A second clock set to the shifted moment supplies the local time. With secondsAgo at -100
    // the subtraction lands 100 seconds ahead of the world's clock.
    engine::FakeWallClock then(world.clock.NowUnixSeconds() - secondsAgo);
    world.controller->SetLastShowInterstitalTime(then.NowLocal());
    world.controller->SetLastShowInterstitalLevel(level);
  }

  AdWorld world;
};

TEST_F(AdControllerTest, InterstitialRulesInOrder) {
  struct Case {
    const char* name;
    int unlock, order;
    int afterLevel, everyLevel, afterLevelEveryOne, timeRestrict;
    std::optional<double> secondsAgo;  // none: no interstitial was ever shown
    // Written only together with secondsAgo. Rows without a time store no history at all, and
    // there the controller takes the last level as 1.
    int lastLevel;
    bool expected;
    const char* log;  // the refusal's line ("" for none)
  };
  // With everyLevel 2 and the last ad at level 7, level 8 is refused (one on) and level 9 passes
  // (two on). Replaying level 5 after an ad at 9 gives -4 and is refused too. The spacing rule
  // stops applying from afterLevelEveryOne. For the row with the smallest int as last level, a
  // plain int subtraction would overflow. In the time lines the first number is the elapsed
  // seconds and the second the limit: 30 of 60 is refused, 60 of 60 passes, and -100 is refused
  // even with a limit of 0.
  const Case cases[] = {
      {"below afterLevel", 2, 2, 3, 0, 0, 0, std::nullopt, 1, false, "ShouldShowInterstitalAD:afterLevel"},
      {"equal to afterLevel", 3, 3, 3, 0, 0, 0, std::nullopt, 1, true, ""},
      {"afterLevel checked before every2", 2, 2, 3, 5, 99, 0, std::nullopt, 1, false,
       "ShouldShowInterstitalAD:afterLevel"},
      {"first start: last level reads 1", 2, 2, 1, 2, 99, 0, std::nullopt, 1, false, "ShouldShowInterstitalAD:every2"},
      {"first start, far enough", 3, 3, 1, 2, 99, 0, std::nullopt, 1, true, ""},
      {"every2 at the same level", 7, 7, 1, 2, 10, 0, 3600.0, 7, false, "ShouldShowInterstitalAD:every2"},
      {"every2 one level on", 8, 8, 1, 2, 10, 0, 3600.0, 7, false, "ShouldShowInterstitalAD:every2"},
      {"every2 two levels on", 9, 9, 1, 2, 10, 0, 3600.0, 7, true, ""},
      {"replaying an older level", 20, 5, 1, 2, 30, 0, 3600.0, 9, false, "ShouldShowInterstitalAD:every2"},
      {"every2 skipped from afterLevelEveryOne", 10, 10, 1, 5, 10, 0, 3600.0, 9, true, ""},
      {"older level past afterLevelEveryOne", 20, 12, 1, 5, 10, 0, 3600.0, 15, true, ""},
      {"damaged history at the bottom of the int range", 5, 5, 1, 2, 10, 0, 3600.0, std::numeric_limits<int>::min(),
       true, ""},
      {"no time key: time rule not asked", 5, 5, 1, 0, 0, 1'000'000, std::nullopt, 1, true, ""},
      {"too soon", 5, 5, 1, 0, 0, 60, 30.0, 1, false, "ShouldShowInterstitalAD:time-30-60"},
      {"just long enough", 5, 5, 1, 0, 0, 60, 60.0, 1, true, ""},
      {"time rule off", 5, 5, 1, 0, 0, 0, 0.0, 1, true, ""},
      {"clock set back", 5, 5, 1, 0, 0, 60, -100.0, 1, false, "ShouldShowInterstitalAD:time--100-60"},
      {"clock set back, time rule off", 5, 5, 1, 0, 0, 0, -100.0, 1, false, "ShouldShowInterstitalAD:time--100-0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the history of the row before; otherwise rows that expect none would inherit it.
    world.store.DeleteAll();
    world.SetLevels(c.unlock, c.order);
    SetRules(c.afterLevel, c.everyLevel, c.afterLevelEveryOne, c.timeRestrict);
    if (c.secondsAgo) LastInterstitial(*c.secondsAgo, c.lastLevel);
    // Capturing starts after the set-up, so the count below sees just the lines of this one
    // question.
    engine::LogCapture log;
    EXPECT_EQ(world.controller->ShouldShowInterstitalAD(), c.expected);
    if (*c.log != '\0') {
      EXPECT_TRUE(log.Contains(c.log)) << "expected the line " << c.log;
    }
    EXPECT_EQ(log.Count("ShouldShowInterstitalAD:"), c.expected ? 0u : 1u) << "one refusal line, at most";
  }
}

TEST_F(AdControllerTest, HistoryIsWrittenOnlyWhenAnInterstitialIsHandedOver) {
  SetRules(1, 0, 0, 0);
  world.SetLevels(6, 6);
  // The rules would allow an ad here, so the missing history comes from the client having nothing
  // to show.
  world.controller->TryShowInterstitalAD();  // nothing loaded
  EXPECT_FALSE(GUITypedStore::HasKey(AdController::lastShowInterstitalTimeKey));
  EXPECT_EQ(world.client->showInterstitialCalls, 0);

  world.client->LoadInterstitialFrom(Network::AdMob);
  engine::LogCapture log;
  world.controller->TryShowInterstitalAD();
  EXPECT_TRUE(log.Contains("TryShowInterstitalAD:before"));
  EXPECT_TRUE(log.Contains("TryShowInterstitalAD:ready"));
  EXPECT_EQ(world.client->showInterstitialCalls, 1);
  EXPECT_EQ(world.controller->lastShowInterstitalLevel(), 6);
  // The stored time has whole seconds only, so the current time is cut the same way before
  // comparing.
  EXPECT_EQ(world.controller->lastShowInterstitalTime(), world.clock.NowLocal().WithoutFraction());
  EXPECT_EQ(GameData::GetFulladCnt(), 1);
}

TEST_F(AdControllerTest, TimeRuleHoldsBackTheNextInterstitial) {
  SetRules(1, 0, 0, 120);
  world.SetLevels(6, 6);
  world.client->LoadInterstitialFrom(Network::AdMob);
  world.controller->TryShowInterstitalAD();
  // Loaded before waiting, so that the time rule is the only reason left for the refusal.
  world.client->LoadInterstitialFrom(Network::AdMob);
  world.RunFor(60);
  world.controller->TryShowInterstitalAD();
  EXPECT_EQ(world.client->showInterstitialCalls, 1) << "60 s is below the 120 s restriction";
  // Now 121 seconds have passed since the ad. Had the refused attempt restarted the count, 61
  // seconds would still be too few.
  world.RunFor(61);
  world.controller->TryShowInterstitalAD();
  EXPECT_EQ(world.client->showInterstitialCalls, 2);
}

TEST_F(AdControllerTest, InterAdDelayChoosesTheMoment) {
  struct Case {
    int delay;
    InterAdMoment moment;
    const char* log;  // "" when the branch is not taken
    double showsAfter;  // seconds until the ad is handed over; < 0 when never
  };
  // Delay 0 shows the ad when the complete view is prepared, 1 at the next button, 2 half a second
  // after it, and 4 on continue or on play from home. The values 3, 5 and -1 match none of the
  // moments tried with them.
  const Case cases[] = {
      {0, InterAdMoment::CompleteViewPrepared, "<Admob delay ads>nodelay ad : 0", 0.0},
      {0, InterAdMoment::NextButtonDecided, "", -1},
      {0, InterAdMoment::ContinueTapped, "", -1},
      {1, InterAdMoment::NextButtonDecided, "<Admob delay ads>delay ad before next : 1", 0.0},
      {1, InterAdMoment::CompleteViewPrepared, "", -1},
      {2, InterAdMoment::NextButtonDecided, "<Admob delay ads>delay ad after next : 2", 0.5},
      {4, InterAdMoment::ContinueTapped, "<Admob delay ads> nodelay ad : 4", 0.0},
      {4, InterAdMoment::PlayFromHome, "<Admob delay ads> nodelay ad : 4", 0.0},
      {4, InterAdMoment::NextButtonDecided, "", -1},
      {3, InterAdMoment::CompleteViewPrepared, "", -1},
      {3, InterAdMoment::NextButtonDecided, "", -1},
      {3, InterAdMoment::ContinueTapped, "", -1},
      {3, InterAdMoment::PlayFromHome, "", -1},
      {5, InterAdMoment::PlayFromHome, "", -1},
      {-1, InterAdMoment::CompleteViewPrepared, "", -1},
  };
  // No spacing and no time limit, so ads shown in earlier rows cannot hold back later ones.
  SetRules(1, 0, 0, 0);
  world.SetLevels(6, 6);
  for (const Case& c : cases) {
    SCOPED_TRACE("interad_delay " + std::to_string(c.delay) + ", moment " + std::to_string(static_cast<int>(c.moment)));
    world.config->interad_delay = c.delay;
    // Rows that never show leave their ad loaded; resetting gives each row exactly one.
    world.client->interstitials = 0;
    world.client->LoadInterstitialFrom(Network::AdMob);
    // The client's count runs on across the rows, so each row compares with its own starting
    // value.
    const int before = world.client->showInterstitialCalls;
    engine::LogCapture log;
    world.controller->TryShowInterstitalADAt(c.moment);
    EXPECT_EQ(log.Count("<Admob delay ads>"), *c.log != '\0' ? 1u : 0u);
    if (*c.log != '\0') {
      EXPECT_TRUE(log.Contains(c.log));
      EXPECT_EQ(log.Lines().front().level, engine::LogLevel::Error);
    }
    if (c.showsAfter < 0) {
      // One second is longer than the only delay in the table, so a late ad would be noticed.
      world.RunFor(1.0);
      EXPECT_EQ(world.client->showInterstitialCalls, before);
    } else if (c.showsAfter == 0) {
      EXPECT_EQ(world.client->showInterstitialCalls, before + 1);
    } else {
      // Stops at 0.45 seconds and then at 0.55, on either side of the half-second delay.
      world.RunFor(c.showsAfter - 0.05);
      EXPECT_EQ(world.client->showInterstitialCalls, before) << "not before the delay";
      world.RunFor(0.1);
      EXPECT_EQ(world.client->showInterstitialCalls, before + 1);
    }
  }
}

TEST_F(AdControllerTest, InterAdDelayMissingFromTheConfigurationMeansZero) {
  SetRules(1, 0, 0, 0);
  world.SetLevels(6, 6);
  world.client->LoadInterstitialFrom(Network::AdMob);
  // The document has no interad_delay entry, which must read as 0, the value that shows the ad
  // when the complete view is prepared.
  ASSERT_TRUE(world.config->ApplyDocumentText(R"({"full_ads": {"after_level": 1}})"));
  EXPECT_EQ(world.config->interad_delay, 0);
  world.controller->TryShowInterstitalADAt(InterAdMoment::CompleteViewPrepared);
  EXPECT_EQ(world.client->showInterstitialCalls, 1);
}

TEST_F(AdControllerTest, BannerOncePerRunFromTheLevelAboveTheThreshold) {
  world.config->BannerAds.afterLevel = 2;
  int aboutToShow = 0;
  AdLinks::Get().bannerAboutToShow = [&] { ++aboutToShow; };
  world.SetLevels(2, 2);  // equal to the threshold: no banner
  // Runs past the first banner request at three seconds, so the refusal comes from the level and
  // not from asking too early.
  world.RunFor(3.5);
  EXPECT_FALSE(world.controller->ShouldShowBannerAD());
  EXPECT_FALSE(world.controller->didShowBannerAd);
  EXPECT_TRUE(world.client->showBannerCalls.empty());

  // Level 3 is the first above the threshold of 2. The banner is expected at once, with no time
  // run in between.
  world.data->SetUnlockLevel(3);  // the unlock event asks again
  EXPECT_TRUE(world.controller->didShowBannerAd);
  ASSERT_EQ(world.client->showBannerCalls.size(), 1u);
  EXPECT_EQ(world.client->showBannerCalls[0], BannerPosition::Bottom);
  // Six more unlock events and a direct call must not add a second banner.
  for (int level = 4; level < 10; ++level) world.data->SetUnlockLevel(level);
  world.controller->TryShowBannerAd();
  EXPECT_EQ(world.client->showBannerCalls.size(), 1u);
  EXPECT_EQ(aboutToShow, 1);
}

TEST_F(AdControllerTest, BannerFirstAskedThreeSecondsAfterTheFirstUpdate) {
  world.config->BannerAds.afterLevel = 0;
  world.SetLevels(1, 1);
  engine::LogCapture log;
  // 2.9 seconds and then 3.1 enclose the three-second wait.
  world.RunFor(2.9);
  EXPECT_TRUE(world.client->showBannerCalls.empty());
  world.RunFor(0.2);
  EXPECT_EQ(world.client->showBannerCalls.size(), 1u);
  EXPECT_TRUE(log.Contains("Ads: "));
}

TEST_F(AdControllerTest, ResumeCoverBlocksTheWheelForTwoSecondsThenShows) {
  SetRules(50, 0, 0, 0);  // level rules would refuse; they do not apply to the resume ad
  world.SetLevels(4, 4);
  world.controller->TryShowPauseAD();
  EXPECT_EQ(world.controller->currentCover, nullptr) << "nothing loaded: nothing happens";
  EXPECT_FALSE(GUITypedStore::HasKey(AdController::lastShowInterstitalTimeKey));

  world.client->LoadInterstitialFrom(Network::AdMob);
  world.controller->TryShowPauseAD();
  // The history is written when the resume ad is accepted, before the cover appears and well
  // before the client is asked to show anything.
  EXPECT_EQ(world.controller->lastShowInterstitalLevel(), 4) << "also holds back the next level interstitial";
  EXPECT_TRUE(GUITypedStore::HasKey(AdController::lastShowInterstitalTimeKey));
  EXPECT_FALSE(AdController::isADcovering) << "the cover waits one frame";
  world.Frame();
  ASSERT_NE(world.controller->currentCover, nullptr);
  EXPECT_TRUE(AdController::isADcovering);
  EXPECT_EQ(world.controller->currentCover->Parent(), world.canvas);
  // The last child of the canvas is the one drawn over its siblings.
  EXPECT_EQ(world.controller->currentCover->SiblingIndex(), world.canvas->ChildCount() - 1) << "drawn on top";
  // Just short of the two seconds the cover stays up: input is still blocked and the ad is not yet
  // handed over. The next 0.2 seconds go past the end.
  world.RunFor(1.9);
  EXPECT_TRUE(AdController::isADcovering);
  EXPECT_EQ(world.client->showInterstitialCalls, 0);
  world.RunFor(0.2);
  EXPECT_FALSE(AdController::isADcovering);
  EXPECT_EQ(world.controller->currentCover, nullptr);
  EXPECT_EQ(world.canvas->ChildCount(), 1u) << "only the video icon is left";
  EXPECT_EQ(world.client->showInterstitialCalls, 1);
}

TEST_F(AdControllerTest, SecondResumeUnderTheCoverMakesNoSecondCover) {
  world.SetLevels(4, 4);
  world.client->LoadInterstitialFrom(Network::AdMob);
  world.controller->TryShowPauseAD();
  world.RunFor(1.0);
  // Kept to compare later, since a replaced cover would also be non-null.
  engine::Node* cover = world.controller->currentCover;
  ASSERT_NE(cover, nullptr);
  // The second request comes at 1.0 second, while the first routine runs until about 2.0, so the
  // two overlap and the second ends at about 3.0.
  world.controller->TryShowPauseAD();
  world.RunFor(0.5);
  EXPECT_EQ(world.controller->currentCover, cover);
  // The video icon and one cover.
  EXPECT_EQ(world.canvas->ChildCount(), 2u);
  world.RunFor(0.6);  // the first routine ends: its cover goes and it shows the one loaded ad
  EXPECT_EQ(world.client->showInterstitialCalls, 1);
  EXPECT_EQ(world.controller->currentCover, nullptr);
  EXPECT_TRUE(AdController::isADcovering) << "the second routine still blocks input for its 2 seconds";
  world.RunFor(1.0);
  EXPECT_FALSE(AdController::isADcovering);
  EXPECT_EQ(GameData::GetFulladCnt(), 1) << "the second finds nothing loaded and shows nothing";
}

TEST_F(AdControllerTest, DisablingTheControllerLiftsItsCover) {
  world.client->LoadInterstitialFrom(Network::AdMob);
  world.controller->TryShowPauseAD();
  world.Frame();
  ASSERT_TRUE(AdController::isADcovering);
  // Disabling during the two seconds cuts the routine short, so the cover and the input block must
  // be lifted by another path than its normal end.
  world.controller->SetEnabled(false);
  world.Frame();
  EXPECT_FALSE(AdController::isADcovering);
  EXPECT_EQ(world.canvas->ChildCount(), 1u);
}

TEST_F(AdControllerTest, ReturningToTheForeground) {
  world.config->BannerAds.afterLevel = 0;
  world.SetLevels(4, 4);
  PauseAdGate gate;
  // Stands in for the link that tells the gate a pause was caused by an ad the game opened; the
  // third return below depends on it.
  AdLinks::Get().markPauseByAd = [&] { gate.applicationPauseByAd = true; };
  world.RunFor(3.5);  // the banner is up
  // Forgets the banner from the start-up, so the counts below are of banners put back after a
  // return.
  world.client->showBannerCalls.clear();
  // Loaded ahead of the first return, so that no ad appearing there is the gate's decision.
  world.client->LoadInterstitialFrom(Network::AdMob);

  engine::LogCapture log;
  gate.OnReturnToForeground();  // the first return of the run
  // Long enough for both the one-second banner delay and the two-second cover.
  world.RunFor(2.5);
  EXPECT_EQ(world.client->showInterstitialCalls, 0);
  EXPECT_TRUE(log.Contains("PauseAd:0"));
  EXPECT_EQ(gate.pauseCnt, 1);
  EXPECT_EQ(world.client->showBannerCalls.size(), 1u) << "the banner is put back a second later";

  gate.OnReturnToForeground();  // a later return: the resume ad, behind its cover
  world.RunFor(2.5);
  EXPECT_EQ(world.client->showInterstitialCalls, 1);
  EXPECT_TRUE(gate.applicationPauseByAd) << "the ad it opened marks the pause as the game's own";

  // Cleared so that the line checked below can only come from the third return.
  log.Clear();
  // Another ad is ready, so the unchanged count shows that the flag held it back. The flag is used
  // up by this return.
  world.client->LoadInterstitialFrom(Network::AdMob);
  gate.OnReturnToForeground();  // back from that ad
  world.RunFor(2.5);
  EXPECT_TRUE(log.Contains("PauseAd:true"));
  EXPECT_FALSE(gate.applicationPauseByAd);
  EXPECT_EQ(world.client->showInterstitialCalls, 1) << "no pause ad on the return from an ad";
  EXPECT_EQ(gate.pauseCnt, 3);
  // One banner for each of the three returns, whether or not an ad was shown.
  EXPECT_EQ(world.client->showBannerCalls.size(), 3u);
}

TEST_F(AdControllerTest, BannerIsNotPutBackWhenItIsNotShown) {
  world.config->BannerAds.afterLevel = 10;
  world.SetLevels(4, 4);
  world.controller->ResetBannerPosition();
  // Half a second beyond the delay after which a banner would be put back; level 4 is below the
  // threshold of 10.
  world.RunFor(1.5);
  EXPECT_TRUE(world.client->showBannerCalls.empty());
}

TEST_F(AdControllerTest, RewardVideoOnlyWhenReady) {
  world.controller->TryShowRewardVideo();
  EXPECT_EQ(world.client->showRewardCalls, 0);
  // A video from the second network alone is enough to make the controller ready.
  world.client->LoadRewardFrom(Network::SecondSdk);
  EXPECT_TRUE(world.controller->rewardVideoReady());
  world.controller->TryShowRewardVideo();
  EXPECT_EQ(world.client->showRewardCalls, 1);
  // The video was used up by showing it.
  EXPECT_FALSE(world.controller->rewardVideoReady());
}

TEST_F(AdControllerTest, HistoryIsStoredInTheSettingsDateForm) {
  world.SetLevels(7, 7);
  world.client->LoadInterstitialFrom(Network::AdMob);
  world.controller->TryShowInterstitalAD();
  // Reads the store directly instead of going through the controller, which ties down the keys and
  // the text form that saved settings depend on.
  const std::string storedTime = world.store.GetString(AdController::lastShowInterstitalTimeKey, "");
  EXPECT_EQ(storedTime, GUITypedStore::FormatDate(world.clock.NowLocal()));
  EXPECT_EQ(world.store.GetInt(AdController::lastShowInterstitalLevelKey, 0), 7);
}

}  // namespace
}  // namespace Quillet
