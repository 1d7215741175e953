// The rating view and the update prompt in the main scene as the game runs it: the stars, the shake
// of a submit without one, four stars against five, the offer after the configured levels; the
// update prompt's count across launches, its version rule and its forced form.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "analytics/AnalyticsRecorder.h"
#include "analytics/FlurryManager.h"
#include "device/RateView.h"
#include "device/UpdateDialogController.h"
#include "engine/Resources.h"
#include "shell/ApplicationController.h"
#include "shell/MainSceneWorld.h"
#include "state/GameConfig.h"
#include "uikit/GUIEventHandler.h"
#include "support/Must.h"

namespace Quillet::testing {
namespace {

// Swaps the first match only. A missing match fails the running test but hands the text back
// unchanged, so the caller goes on and every missing piece is reported, not just the first.
std::string ReplaceOnce(std::string text, const std::string& what, const std::string& with) {
  const size_t at = text.find(what);
  EXPECT_NE(at, std::string::npos) << what;
  // std::string::replace throws out_of_range when given npos, and the EXPECT above does not stop
  // the function.
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

// The world is built but not opened, so a test can still set the platform or the saved level. Such
// settings belong before OpenRateView, which opens the world.
class RateViewTest : public ::testing::Test {
 protected:
  // Shows the view through the event handler rather than by activating its node, then runs 0.4 s
  // before the caller taps. The returned reference belongs to the world's node and lives no longer
  // than the world.
  RateView& OpenRateView() {
    world.Open();
    testing_support::Must(GUIEventHandler::Instance())->DisplayRateView();
    world.RunFor(0.4);
    engine::Node& node = world.Get("RateView");
    EXPECT_TRUE(node.ActiveInHierarchy());
    return *node.GetComponent<RateView>();
  }
  MainSceneWorld world;
};

// The two waits add up to the shake's 0.5 s. Had the press at 0.25 s started it afresh, the view
// would still be shaking at the final check, until about 0.75 s.
TEST_F(RateViewTest, SubmitWithoutAStarShakesForHalfASecondAndAPressMeanwhileDoesNotRestartIt) {
  RateView& view = OpenRateView();
  world.Tap("RateSubmitButton");
  EXPECT_TRUE(view.Shaking());
  world.RunFor(0.25);
  world.Tap("RateSubmitButton");  // mid-shake
  world.RunFor(0.25);
  EXPECT_FALSE(view.Shaking()) << "the shake ends 0.5 s after the first press";
  // The shake has to leave each star upright, with no leftover turn. The view also stays open and
  // no rating is stored, so the player can still choose.
  for (const engine::Node* star : view.starImages) EXPECT_FLOAT_EQ(star->Transform().localRotation, 0.0f);
  EXPECT_TRUE(world.Get("RateView").ActiveInHierarchy());
  EXPECT_FALSE(world.store.HasKey(GameData::rateFlagKey));
}

// Star names and indices count from zero: RateStar2 is the third star, so images 0, 1 and 2 are
// filled and the later ones stay empty.
TEST_F(RateViewTest, StarsFillUpToTheChosenOne) {
  RateView& view = OpenRateView();
  world.Tap("RateStar2");
  EXPECT_TRUE(view.didSelectStar);
  EXPECT_EQ(view.rateStar, 2);
  for (size_t i = 0; i < RateView::kStarCount; ++i) {
    const engine::Image* image = view.starImages[i] != nullptr ? view.starImages[i]->GetImage() : nullptr;
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite, i <= 2 ? view.star : view.noStar) << i;
  }
}

// A rating is saved in the world, so each case gets its own. Names count from zero while the
// recorded type counts from one: RateStar3 records "4" and opens nothing, RateStar4 records "5"
// and opens the store page.
TEST_F(RateViewTest, FourStarsRecordTheRatingAndFiveAlsoOpenTheStorePage) {
  struct Case {
    const char* star;
    std::string type;
    std::vector<std::string> opened;
  };
  const Case cases[] = {{"RateStar3", "4", {}}, {"RateStar4", "5", {"market://details?id=app.verbosa.words"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.star);
    MainSceneWorld fresh;
    fresh.platform.android = true;
    fresh.platform.installedPackages = {"com.android.vending"};
    fresh.Open();
    FlurryManager::firebase_inited = true;
    AnalyticsCapture events;
    testing_support::Must(GUIEventHandler::Instance())->DisplayRateView();
    fresh.RunFor(0.4);
    fresh.Tap(c.star);
    fresh.Tap("RateSubmitButton");
    EXPECT_FALSE(fresh.Get("RateView").ActiveInHierarchy());
    EXPECT_TRUE(testing_support::Must(GameData::Instance())->isRated());
    EXPECT_EQ(fresh.platform.openedUrls, c.opened);
    // The pause flag is set just when a page was opened: false for four stars, true for five.
    EXPECT_EQ(testing_support::Must(ApplicationController::Instance())->applicationPauseByAd, !c.opened.empty());
    const auto rate = events.Events("analytics", "rate");
    ASSERT_EQ(rate.size(), 1u);
    EXPECT_EQ(rate[0].Text("type"), c.type);
    // Hiding the node is not enough; the view must also have left the popup stack.
    EXPECT_TRUE(fresh.Interface().currentPresendingViewObjectStack.empty());
  }
}

// Index 4 is the fifth star, the one that opens a store page on Android. Here the rating is still
// stored although no page opens.
TEST_F(RateViewTest, OffTheStoreAppOnlyThePhoneOpensTheWebStorePage) {
  world.platform.android = false;
  RateView& view = OpenRateView();
  view.SetStarNumber(4);
  view.Submit();
  EXPECT_TRUE(world.platform.openedUrls.empty()) << "the desktop opens no store page";
  EXPECT_TRUE(testing_support::Must(GameData::Instance())->isRated());
}

// The offer is checked after the Next button on the completed level's screen, so the level is
// really solved first and the screen given 3 s to arrive.
TEST_F(RateViewTest, OfferedAfterAConfiguredLevelUntilThePlayerRates) {
  world.ReachLevel(6);
  world.Open();
  world.PlayFromHome();
  std::string error;
  ASSERT_TRUE(ScriptSupport::SolveLevel(world.engine, [this] { world.Frame(); }, error)) << error;
  world.RunFor(3.0);
  ASSERT_EQ(world.Screen(), "GameComplete");
  world.Tap("NextButton");
  world.RunFor(1.0);
  EXPECT_TRUE(world.Get("RateView").ActiveInHierarchy()) << "level 6 is a review level";
  world.Tap("RateStar3");
  world.Tap("RateSubmitButton");
  EXPECT_TRUE(testing_support::Must(GameData::Instance())->isRated());
  EXPECT_FALSE(world.Get("RateView").ActiveInHierarchy());
}

// --- the update prompt ---------------------------------------------------------------------

class UpdateDialogTest : public ::testing::Test {
 protected:
  // The stored configuration the scene applies when it opens, with these update fields.
  static void StoreConfiguration(MainSceneWorld& w, int type, int times, const std::string& versions) {
    // If the resource can't be read the text is empty and all three replacements fail the test.
    // The searched strings include the shipped default values and spacing, so a change to either
    // shows up here too.
    std::string text = engine::Resources::ReadBytes("Data/quillet").value_or("");
    text = ReplaceOnce(text, "\"update_type\": 0", "\"update_type\": " + std::to_string(type));
    text = ReplaceOnce(text, "\"update_times\": 0", "\"update_times\": " + std::to_string(times));
    text = ReplaceOnce(text, "\"update_versions\": \"\"", "\"update_versions\": \"" + versions + "\"");
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // launch reads it. Call this before Launch.
    std::ofstream(std::filesystem::path(w.platform.dataPath) / GameConfig::kCacheFileName) << text;
  }
  // Loading the scene again in the same world stands for restarting the app: the store and the
  // written configuration stay, so the prompt's count carries over. The result is whether the
  // prompt is up one second in.
  static bool Launch(MainSceneWorld& w) {
    EXPECT_TRUE(w.engine.LoadScene(kMainScene));
    w.Frame();
    w.RunFor(1.0);
    return w.Get("UpdateDialog").ActiveInHierarchy();
  }
};

// Versions match as whole entries: 87 is found in "80,87,90" but not inside 870. With a limit of
// 2, four launches go shown, shown, not shown, not shown, and the stored count ends at 2; for the
// unlisted version it stays 0.
TEST_F(UpdateDialogTest, ShownOnTwoLaunchesOnlyAndNeverWithoutThisVersion) {
  struct Case {
    const char* versions;
    int shownLaunches;
  };
  for (const Case& c : {Case{"80,87,90", 2}, Case{"86,88,870", 0}}) {
    SCOPED_TRACE(c.versions);
    MainSceneWorld w;
    StoreConfiguration(w, 1, 2, c.versions);
    int shown = 0;
    for (int launch = 0; launch < 4; ++launch) {
      if (!Launch(w)) continue;
      ++shown;
      EXPECT_TRUE(w.Get("UpdateCloseButton").ActiveInHierarchy());
      const auto* dialog = w.Get("UpdateDialog").GetComponent<UpdateDialogController>();
      ASSERT_NE(dialog, nullptr);
      const engine::Text* title = dialog->titleText != nullptr ? dialog->titleText->GetText() : nullptr;
      ASSERT_NE(title, nullptr);
      EXPECT_EQ(title->text, "Update Available");
      w.Tap("UpdateCloseButton");
      w.RunFor(0.5);
      EXPECT_FALSE(w.Get("UpdateDialog").ActiveInHierarchy());
    }
    EXPECT_EQ(shown, c.shownLaunches);
    EXPECT_EQ(w.store.GetInt(UpdateDialogController::kRemindTimesKey, 0), c.shownLaunches);
  }
}

// The limit of 5 is far from reached after one prompt, so only the once-per-run rule can refuse
// the second question. The refusal must not raise the stored count either.
TEST_F(UpdateDialogTest, AtMostOnePromptPerRun) {
  MainSceneWorld w;
  StoreConfiguration(w, 1, 5, "87");
  ASSERT_TRUE(Launch(w));
  auto* dialog = w.Get("UpdateDialog").GetComponent<UpdateDialogController>();
  w.Tap("UpdateCloseButton");
  w.RunFor(0.5);
  EXPECT_FALSE(dialog->IsShowUpdateDialog()) << "the second question of a run";
  EXPECT_EQ(w.store.GetInt(UpdateDialogController::kRemindTimesKey, 0), 1);
}

// Type 2 is the forced form, where type 1 in the other tests can be closed.
TEST_F(UpdateDialogTest, ForcedPromptHasNoCloseIgnoresBackAndStaysAfterTheUpdateButton) {
  MainSceneWorld w;
  w.platform.android = true;
  StoreConfiguration(w, 2, 3, "87");
  ASSERT_TRUE(Launch(w));
  EXPECT_FALSE(w.Get("UpdateCloseButton").ActiveInHierarchy());
  // Each press gets its own frame, so the presses are handled one by one.
  for (int i = 0; i < 3; ++i) {
    w.engine.GetInput().PressBack();
    w.Frame();
  }
  w.RunFor(1.0);
  EXPECT_TRUE(w.Get("UpdateDialog").ActiveInHierarchy()) << "the back key does nothing";
  EXPECT_EQ(w.Screen(), "Home");
  w.Tap("UpdateButton");
  w.RunFor(1.0);
  EXPECT_EQ(w.platform.openedUrls, std::vector<std::string>{GameConfig::store_web_details_url + "app.verbosa.words"});
  EXPECT_TRUE(w.Get("UpdateDialog").ActiveInHierarchy()) << "a forced prompt stays";
  EXPECT_FALSE(w.Get("DailyRewardPanel").ActiveInHierarchy()) << "no launch popup behind the prompt";
}

// The same button leaves a forced prompt standing but closes this one, with one page opened in
// both cases.
TEST_F(UpdateDialogTest, TheUpdateButtonOfAPlainPromptOpensTheStoreAndCloses) {
  MainSceneWorld w;
  w.platform.android = true;
  StoreConfiguration(w, 1, 1, "87");
  ASSERT_TRUE(Launch(w));
  w.Tap("UpdateButton");
  w.RunFor(0.5);
  EXPECT_EQ(w.platform.openedUrls.size(), 1u);
  EXPECT_FALSE(w.Get("UpdateDialog").ActiveInHierarchy());
  w.engine.GetInput().PressBack();  // the back key works again once it is gone
  w.Frame();
}

}  // namespace
}  // namespace Quillet::testing
