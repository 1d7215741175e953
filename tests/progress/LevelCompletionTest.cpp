// The level-complete screen: new and early completions, the chapter progress bar, the chapter
// reward, the interstitial moments, the analytics event and the rating offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdController.h"
#include "analytics/AnalyticsRecorder.h"
#include "analytics/FlurryManager.h"
#include "board/GameEventController.h"
#include "board/GameInfoHolder.h"
#include "content/BackgroundControl.h"
#include "content/SharedText.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/TextShaper.h"
#include "progress/BonusWordBtn.h"
#include "progress/CompleteGameView.h"
#include "progress/CompleteLevelViewController.h"
#include "progress/LabelText.h"
#include "progress/NextBtn.h"
#include "progress/PlayerCoinManager.h"
#include "progress/RewardTestWorld.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/ServiceLinks.h"
#include "uikit/ShellLinks.h"

namespace Quillet {
namespace {

using testing::RewardWorld;

constexpr double kFrame = RewardWorld::kFrame;
// The new-completion reveal: the button area shows 0.1 + 0.2 + 0.35 + 0.8 s after the screen
// starts to appear; each of the four waits ends on the first frame at or after its time.
constexpr double kButtonShown = 1.45;
constexpr double kSlack = 4 * RewardWorld::kFrame;

// Level `order` sits at index order - 1, and CompletionScreen::Complete relies on that when it
// looks a level up. Orders start at 1 and have no gaps.
std::vector<WordLevel> Catalogue(int count) {
  std::vector<WordLevel> levels;
  for (int order = 1; order <= count; ++order) {
    WordLevel level;
    level.order = order;
    level.words = SharedText("TAC");
    levels.push_back(level);
  }
  return levels;
}

// Wires a RewardWorld for the level-complete screen: the managers under the root's first child, a
// bar with the coin target and the bonus button, and the screen itself, left inactive until
// Complete shows it. The link slots hold lambdas that capture this object, so it must stay alive
// while anything may call them. Declare it after the world it uses: it then goes first, while the
// world it refers to still exists.
class CompletionScreen {
 public:
  // A catalogue of 120 levels leaves a next level after each one the tests complete, the highest
  // being 100.
  explicit CompletionScreen(RewardWorld& world) : world_(world), catalogue_(Catalogue(120)) {
    // The level count and the catalogue pointer both come from catalogue_, so they cannot
    // disagree. The vector is not changed after construction, which keeps pointers into it valid.
    GameData::links().levelCount = [this] { return static_cast<int>(catalogue_.size()); };
    GameInfoHolder::links().catalogue = [this] { return &catalogue_; };
    GameData::language_level_x = "Level {0}";
    GameData::language_collect_x = "Collect {0}";
    engine::Node& managers = world.Root().Child(0);
    events = &managers.AddComponent<GUIEventHandler>();
    hub = &managers.AddComponent<GameEventController>();
    holder = &managers.AddComponent<GameInfoHolder>();
    coins = &managers.AddComponent<PlayerCoinManager>();
    ads = &managers.AddComponent<AdController>();
    engine::Node& bar = world.Root().AddChild("Bar");
    bar.Transform().anchoredPosition = {-380, 860};
    bar.AddChild("CoinText").SetTag("CoinTarget");
    bonus = &BonusWordBtn::Build(bar, nullptr);
    bonusButton = bonus->GetComponent<BonusWordBtn>();
    screen = &world.Root().AddChild("CompleteScreen");
    screen->Transform().SetAnchors({0, 0}, {1, 1});
    screen->Transform().sizeDelta = {0, 0};
    screen->SetAlpha(0.0f);
    controller = &CompleteGameView::Build(*screen);
    screen->SetActive(false);
    ShellLinks::links().switchToPlayGameScene = [this] { switches.push_back("play"); };
    ShellLinks::links().switchToSelectChapterScene = [this] { switches.push_back("chapters"); };
    world.ApplyConfig();
    world.Step();
  }
  // The fakes above point at this screen, which goes before the world's scene: the slots lead
  // back to the game's targets (none left by then) for the scene's teardown.
  ~CompletionScreen() { WireGameLinks(); }

  // Plays `order` to its end with `unlocked` the newest unlocked level, and shows the screen as
  // the scene manager does.
  void Complete(int order, int unlocked) {
    // `order` must lie between 1 and the catalogue's size, as the index is not checked: order 13
    // reads element 12, and order 0 would wrap round to a huge index.
    holder->SetCurrentLevel(catalogue_[static_cast<size_t>(order - 1)]);
    // Callers choose the kind of completion through `unlocked`: equal to `order` makes it a new
    // one, greater makes it an early one, a replay of a level already passed. With order 13, 13 is
    // new and 20 is early. The level and both keys are in place before LevelCompleted, so whatever
    // reacts to it finds them set.
    world_.store.SetInt(GameData::currentUnlockLevelKey, unlocked);
    world_.store.SetInt(GameData::lastPlayingLevelOrderKey, unlocked);
    hub->LevelCompleted();
    screen->SetActive(true);
    world_.Step();
    controller->ViewWillAppear();
  }
  engine::Node* Find(const char* name) const { return screen->FindByName(name); }
  // Asks about the whole hierarchy, so a part whose own flag is on but whose parent is hidden
  // counts as not showing. A missing node gives false as well, so a check for false does not prove
  // that the node exists.
  bool Active(const char* name) const {
    const engine::Node* node = Find(name);
    return node != nullptr && node->ActiveInHierarchy();
  }
  // The button is looked up on each tap and dereferenced without a check, so it has to be in the
  // screen's tree. Tests assert that it is active first where its appearance matters.
  void TapNext() { world_.Tap(*Find("NextButton")); }
  // A missing bar or image gives -1, which lies outside the 0 to 1 the tests expect, so the
  // comparison fails instead of crashing.
  float Fill() const {
    const engine::Node* fill = Find("ProgressFill");
    const engine::Image* image = fill != nullptr ? fill->GetImage() : nullptr;
    return image != nullptr ? image->fillAmount : -1.0f;
  }
  int CurrentOrder() const { return holder->currentLevel().order; }

  GUIEventHandler* events = nullptr;
  GameEventController* hub = nullptr;
  GameInfoHolder* holder = nullptr;
  PlayerCoinManager* coins = nullptr;
  AdController* ads = nullptr;
  engine::Node* bonus = nullptr;
  BonusWordBtn* bonusButton = nullptr;
  engine::Node* screen = nullptr;
  CompleteLevelViewController* controller = nullptr;
  // Scene switches in the order they were asked for. Comparing the whole vector therefore also
  // catches a second switch.
  std::vector<std::string> switches;

 private:
  RewardWorld& world_;
  std::vector<WordLevel> catalogue_;
};

TEST(CompleteGameView, AChapterEndCompletedForTheFirstTimePaysItsRewardOnTheTap) {
  for (const int order : {5, 10, 20, 30, 40, 50, 60, 70, 80, 90}) {
    // Chapters after level 50 hold 20 levels, so 60 and 80 fall halfway through theirs while 70
    // and 90 end one. The other orders listed here all end a chapter.
    const bool chapterEnd = order != 60 && order != 80;
    RewardWorld world;
    CompletionScreen screen(world);
    screen.Complete(order, order);
    world.RunFor(kButtonShown + kSlack);
    ASSERT_TRUE(screen.Active("NextButton")) << order;
    EXPECT_EQ(screen.Active("CollectText"), chapterEnd) << order;
    EXPECT_EQ(screen.Active("NextText"), !chapterEnd) << order;
    if (chapterEnd) {
      EXPECT_EQ(LabelOf(screen.Find("CollectText")), "Collect 30");
    }
    screen.TapNext();
    // The balance is checked straight after the tap, before the coins have flown: 200 + 30 = 230
    // at a chapter end. The payment thus does not wait for the animation; only the scene switch
    // does.
    EXPECT_FLOAT_EQ(world.data->CoinBalance(), chapterEnd ? 230.0f : 200.0f) << order;
    if (chapterEnd) {
      EXPECT_TRUE(screen.switches.empty()) << "the coins fly first";
      world.RunFor(0.55 + kFrame);
    }
    EXPECT_EQ(screen.switches, std::vector<std::string>{"play"}) << order;
    EXPECT_EQ(screen.CurrentOrder(), order + 1);
    // One tap only.
    screen.TapNext();
    EXPECT_FLOAT_EQ(world.data->CoinBalance(), chapterEnd ? 230.0f : 200.0f);
  }
}

TEST(CompletedLevelProgress, FillsFromTheLevelBeforeToTheCompletedOne) {
  struct Case {
    int order;
    const char* before;
    const char* after;
    float fillBefore;
    float fillAfter;
    bool badge;
  };
  // Level 13 is the third of the chapter 11 to 20, so the bar goes from 2/10 to 3/10. Level 51
  // opens a chapter of 20 and starts from an empty bar: 1/20 = 0.05. Level 20 fills its bar, the
  // one case here where the badge takes the bar's place.
  const Case cases[] = {{13, "2/10", "3/10", 0.2f, 0.3f, false},
                        {20, "9/10", "10/10", 0.9f, 1.0f, true},
                        {51, "0/20", "1/20", 0.0f, 0.05f, false}};
  for (const Case& c : cases) {
    RewardWorld world;
    CompletionScreen screen(world);
    screen.Complete(c.order, c.order);
    // The progress part shows 0.65 s into the reveal.
    world.RunFor(0.65 + kSlack);
    ASSERT_TRUE(screen.Active("ProgressBar")) << c.order;
    EXPECT_EQ(LabelOf(screen.Find("ProgressText")), c.before) << c.order;
    EXPECT_NEAR(screen.Fill(), c.fillBefore, 1e-5);
    // By now the bar has reached its new value, but the badge must still be hidden, even for level
    // 20: the full bar is seen before the badge replaces it a quarter of a second later.
    world.RunFor(0.75);
    EXPECT_EQ(LabelOf(screen.Find("ProgressText")), c.after) << c.order;
    EXPECT_NEAR(screen.Fill(), c.fillAfter, 1e-5);
    EXPECT_FALSE(screen.Active("SeriesCompleted"));
    world.RunFor(0.25 + kSlack);
    EXPECT_EQ(screen.Active("SeriesCompleted"), c.badge) << c.order;
    EXPECT_EQ(screen.Active("ProgressBar"), !c.badge) << c.order;
  }
}

TEST(CompleteGameView, OnlyANewCompletionAddsBrillianceAndPaysTheBonusWords) {
  for (const bool fresh : {true, false}) {
    RewardWorld world;
    CompletionScreen screen(world);
    world.data->SetBrilliancePoint(40);
    world.store.SetInt(GameData::playingGameBrilliancePointKey, 7);
    // Three bonus words bring 15 coins, hence 200 + 15 = 215 for a new completion. The points go
    // from 40 to 40 + 7 = 47. An early completion starts with the same words and points waiting
    // and must leave both totals alone.
    screen.bonusButton->BonusWordNumber = 3;
    screen.Complete(13, fresh ? 13 : 20);
    world.RunFor(0.5);
    EXPECT_EQ(world.data->BrilliancePoint(), fresh ? 47 : 40);
    if (fresh) {
      EXPECT_EQ(LabelOf(screen.Find("CompleteBrillianceText")), "47") << "counted up";
    }
    // The payout starts 0.8 s in; its last coin lands 0.2 + 0.5 s later.
    world.RunFor(1.2);
    EXPECT_FLOAT_EQ(world.data->CoinBalance(), fresh ? 215.0f : 200.0f);
    // An early completion shows the bar where it is.
    if (!fresh) {
      EXPECT_EQ(LabelOf(screen.Find("ProgressText")), "3/10");
    }
  }
}

TEST(CompleteGameView, ThePraiseGrowsWithTheShareOfAPerfectRunsPoints) {
  const struct {
    int gained;
    int words;
    std::vector<int> table;
    int tier;
  } cases[] = {
      {6, 3, {1, 2, 3}, 3},     // every word kept the combo going
      {4, 3, {1, 2, 3}, 2},     {2, 3, {1, 2, 3}, 1}, {1, 3, {1, 2, 3}, 0}, {0, 3, {1, 2, 3}, 0},
      {7, 4, {1, 2}, 3},        // past the table's end each word earns its last entry
      {5, 0, {1, 2, 3}, 0},     {5, 3, {}, 0},
  };
  // A perfect run earns the table's entries in turn: three words with {1, 2, 3} make 6, so 4 of 6
  // gives tier 2, 2 of 6 tier 1 and 1 of 6 tier 0. Four words with {1, 2} make 1 + 2 + 2 + 2 = 7.
  // With no words or an empty table there is no perfect total to divide by, and the tier is 0
  // whatever was gained.
  for (const auto& c : cases) {
    EXPECT_EQ(CompleteGameView::PraiseTier(c.gained, c.words, c.table), c.tier) << c.gained << " of " << c.words;
  }
}

TEST(CompleteGameView, ANewCompletionShowsItsPraiseAndPointsThenTheBonusButtonLeaves) {
  for (const bool fresh : {true, false}) {
    SCOPED_TRACE(fresh ? "new" : "early");
    RewardWorld world;
    CompletionScreen screen(world);
    GameData::language_praise_good = "Good!";
    int hidden = 0;
    ShellLinks::links().hideBonusWordBtn = [&hidden] { ++hidden; };
    world.store.SetInt(GameData::playingGameBrilliancePointKey, 7);
    // Only the new completion has bonus words to pay out, which is what delays the button's
    // leaving. The early one has none, so its button is already gone at the one-second check.
    screen.bonusButton->BonusWordNumber = fresh ? 2 : 0;
    screen.Complete(13, fresh ? 13 : 20);
    world.RunFor(0.4);
    // The fixture's levels have no words to measure the run by: a plain good one.
    EXPECT_EQ(LabelOf(screen.Find("PraiseText")), "Good!");
    EXPECT_EQ(screen.Active("BrillianceGain"), fresh);
    if (fresh) {
      EXPECT_EQ(LabelOf(screen.Find("BrillianceGain")), "+7");
    }
    world.RunFor(0.6);
    EXPECT_EQ(hidden, fresh ? 0 : 1) << "paying bonus coins keeps the button a while";
    world.RunFor(CompleteGameView::kBonusButtonLeaveAfterPayout + kSlack);
    // Exactly one call in both cases: the early completion, which hid the button before, must not
    // hide it again during the longer wait.
    EXPECT_EQ(hidden, 1);
  }
}

TEST(CompleteGameView, AnEarlyCompletionLeadsOnWithoutPaying) {
  struct Case {
    int order;
    const char* destination;
  };
  // With level 30 unlocked both are replays. Level 20 ends its chapter and leads to the chapter
  // list, while 13 lies inside one and leads to the next level.
  for (const Case c : {Case{20, "chapters"}, Case{13, "play"}}) {
    RewardWorld world;
    CompletionScreen screen(world);
    screen.Complete(c.order, 30);
    world.RunFor(0.3 + kSlack);
    ASSERT_TRUE(screen.Active("NextButton")) << "the early reveal takes 0.3 s";
    EXPECT_TRUE(screen.Active("NextText")) << "no collect look for a replay";
    screen.TapNext();
    EXPECT_EQ(screen.switches, std::vector<std::string>{c.destination}) << c.order;
    EXPECT_FLOAT_EQ(world.data->CoinBalance(), 200.0f);
    // The button area goes away only on the way to the chapter list. The std::string makes this a
    // comparison of contents; two const char pointers would be compared by address.
    EXPECT_EQ(screen.Active("ButtonArea"), std::string(c.destination) != "chapters");
  }
}

TEST(CompleteGameView, TheInterstitialIsOfferedAtTheMomentInteradDelayPicks) {
  struct Case {
    int delay;
    double at;  // seconds after the screen starts to appear; < 0: never
  };
  // The tap falls 0.1 s after the moment for delay 2, which keeps that case and the offer made on
  // the tap (delay 4) apart.
  const double tap = kButtonShown + 0.6;
  for (const Case c : {Case{0, 0.0}, Case{1, kButtonShown}, Case{2, kButtonShown + 0.5}, Case{4, tap}, Case{3, -1}}) {
    RewardWorld world;
    CompletionScreen screen(world);
    world.config->interad_delay = c.delay;
    // Capturing starts before Complete, because with delay 0 the offer is made as the screen
    // appears and would otherwise be missed.
    engine::LogCapture log;
    screen.Complete(8, 8);
    double askedAt = -1;
    // The log is read before each frame is run, so an offer made inside Complete is timed at 0.
    // Only the first sighting sets askedAt; the count after the loop catches repeats.
    for (double t = 0.0; t < tap + 0.5; t += kFrame) {
      if (askedAt < 0 && log.Contains("TryShowInterstitalAD:before")) askedAt = t;
      // t is a sum of many frames and may never equal `tap` exactly, so the frame within half a
      // frame of it is taken. TapNext then stands in for that frame's Step.
      if (std::abs(t - tap) < kFrame / 2) screen.TapNext();
      else world.Step();
    }
    if (c.at < 0) {
      EXPECT_LT(askedAt, 0) << "delay " << c.delay;
    } else {
      EXPECT_NEAR(askedAt, c.at, kSlack + kFrame / 2) << "delay " << c.delay;
    }
    EXPECT_EQ(log.Count("TryShowInterstitalAD:before"), c.at < 0 ? 0u : 1u) << "delay " << c.delay;
  }
}

// A right-to-left level text carries no "{0}" (the Arabic one is just the word): the number goes
// before the shaped text, as on the play screen, rather than being lost.
// Top and bottom of a node as drawn, in canvas units from the canvas's top edge.
struct Span {
  // y grows downwards here, so top is the smaller number and "above" reads as "less than" in the
  // checks below.
  float top, bottom;
};
Span CanvasSpan(RewardWorld& world, const engine::Node& node) {
  // Starts inside out, so the first corner replaces both ends. Taking the extremes of all the
  // corners keeps the span right whichever corner comes first.
  Span span{1e9f, -1e9f};
  for (const engine::Vec2 corner : node.WorldCorners()) {
    const float y = world.Scene().Canvas().ToCanvas(corner).y;
    span.top = std::min(span.top, y);
    span.bottom = std::max(span.bottom, y);
  }
  return span;
}

TEST(CompleteGameView, TheButtonsFormOneRowLowOnTheScreenUnderThePanel) {
  struct Case {
    engine::Vec2 canvas;
    float banner;
  };
  for (const Case c : {Case{{1080, 2400}, 0}, Case{{1080, 1920}, 150}, Case{{1440, 1920}, 0}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.canvas.y)) + " high, banner " + std::to_string(static_cast<int>(c.banner)));
    RewardWorld world;
    // The canvas gets its size before the screen is built on it. The banner is set only after
    // building, yet the row is expected above it, so the layout has to take the banner into
    // account when the screen appears.
    world.Scene().SetCanvasSize(c.canvas);
    CompletionScreen screen(world);
    if (c.banner > 0) {
      ServiceLinks::links().ShouldShowBannerAD = [] { return true; };
      // The height is copied into the lambda, as the link can be called after this block and must
      // not refer to the loop's variable.
      ServiceLinks::links().UIBannerAdHeight = [b = c.banner] { return b; };
    }
    screen.Complete(5, 5);
    // Level 5 ends a chapter, and the extra time lets the badge replace the progress bar, so that
    // the ribbon measured below is showing.
    world.RunFor(kButtonShown + 1.5);
    ASSERT_TRUE(screen.Active("SeriesCompleted"));
    const Span next = CanvasSpan(world, *screen.Find("NextButton"));
    const Span dictionary = CanvasSpan(world, *screen.Find("CompleteDictionaryButton"));
    const Span tray = CanvasSpan(world, *screen.Find("ButtonTray"));
    const Span panel = CanvasSpan(world, *screen.Find("Background"));
    const Span badge = CanvasSpan(world, *screen.Find("Ribbon"));
    const Span title = CanvasSpan(world, *screen.Find("LevelTitle"));
    // One row, at the bottom area's buttons' height above the banner.
    EXPECT_NEAR((next.top + next.bottom) / 2, (dictionary.top + dictionary.bottom) / 2, 1.0f);
    EXPECT_NEAR((next.top + next.bottom) / 2, c.canvas.y - c.banner - CompleteGameView::kRowFromBottom, 1.0f);
    // On its tray, under the panel, which holds the title and the chapter's ribbon.
    EXPECT_LT(tray.top, next.top);
    // The tray reaches down at least to the banner's top edge, 1920 - 150 = 1770 on the second
    // canvas, so no background shows between them.
    EXPECT_GE(tray.bottom, c.canvas.y - c.banner);
    EXPECT_LT(panel.bottom, tray.top);
    EXPECT_LT(panel.top, title.top);
    EXPECT_LT(badge.bottom, panel.bottom);
  }
}

TEST(CompleteGameView, TheTitleNamesTheLevelInBothWritingDirections) {
  struct Case {
    const char* levelText;
    bool rightToLeft;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"Level {0}", false, "Level 7"},
      {"\u0627\u0644\u0645\u0633\u062A\u0648\u0649", true,
       "7 " + engine::ShapeRightToLeft("\u0627\u0644\u0645\u0633\u062A\u0648\u0649")},
  };
  for (const Case& c : cases) {
    RewardWorld world;
    CompletionScreen screen(world);
    // Changed after the screen was built, so the title has to be written when the screen appears,
    // not once in Build.
    GameData::language_level_x = c.levelText;
    BackgroundControl::is_ar_language = c.rightToLeft;
    screen.Complete(7, 7);
    world.RunFor(kButtonShown + kSlack);
    const engine::Text* title = screen.Find("LevelTitle")->GetText();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, c.expected) << c.levelText;
    // The flag is static and outlives this world; left on, it would turn later tests
    // right-to-left.
    BackgroundControl::is_ar_language = false;
  }
}

TEST(CompleteGameView, ReportsTheLevelAndItsMilestone) {
  FlurryManager::firebase_inited = true;
  for (const int order : {10, 25, 100}) {
    RewardWorld world;
    CompletionScreen screen(world);
    AnalyticsCapture capture;
    screen.Complete(order, order);
    world.RunFor(kButtonShown + kSlack);
    const auto levels = capture.Events(AnalyticsRecorder::kAnalytics, "levels");
    ASSERT_EQ(levels.size(), 1u) << order;
    EXPECT_EQ(levels[0].Text("type"), std::to_string(order));
    const auto milestones = capture.Events(AnalyticsRecorder::kAttribution, "track_event");
    // Each completion reports its level, but only some are milestones: 10 and 100 send an
    // attribution event too, 25 does not.
    EXPECT_EQ(milestones.size(), order == 25 ? 0u : 1u) << order;
    if (order == 100) {
      EXPECT_EQ(milestones[0].Text("event_token"), FlurryManager::MilestoneToken(100));
    }
  }
  FlurryManager::firebase_inited = false;
}

TEST(CompleteGameView, OffersTheRatingOnlyOnAReviewLevelForAPlayerWhoHasNotRated) {
  struct Case {
    int order;
    bool rated;
    bool offered;
  };
  for (const Case c : {Case{6, false, true}, Case{7, false, false}, Case{6, true, false}}) {
    RewardWorld world;
    CompletionScreen screen(world);
    world.config->ReviewLevels = {6, 20, 50};
    world.data->SetIsRated(c.rated);
    int offers = 0;
    // Declared after `offers`, so it is destroyed before the counter its lambda refers to.
    auto counting = screen.events->onRateViewDisplay.Scoped([&] { ++offers; });
    screen.Complete(c.order, c.order);
    world.RunFor(kButtonShown + kSlack);
    // Offers are counted after the tap and half a second more, so one made at any moment up to
    // then is included. Level 6 is on the review list and 7 is not; a player who has rated gets no
    // offer even on 6.
    screen.TapNext();
    world.RunFor(0.5 + kFrame);
    EXPECT_EQ(offers, c.offered ? 1 : 0) << c.order << (c.rated ? " rated" : "");
  }
}

}  // namespace
}  // namespace Quillet
