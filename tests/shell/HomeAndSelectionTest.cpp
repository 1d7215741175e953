// The home screen's play button and caption, its background, and the chapter and level screens
// with replays of levels already passed.
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "content/BackgroundControl.h"
#include "content/ColorConfig.h"
#include "content/LevelData.h"
#include "engine/Button.h"
#include "progress/ChapterRange.h"
#include "progress/ChapterSelectList.h"
#include "progress/LevelSelectList.h"
#include "progress/HomeProgressView.h"
#include "progress/HomeViewManager.h"
#include "state/GUIDateTime.h"
#include "progress/LevelReplay.h"
#include "progress/SelectChapterViewController.h"
#include "shell/MainSceneWorld.h"
#include "shell/UIViewAnimatableButton.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/GUITextTool.h"
#include "uikit/ServiceLinks.h"
#include "support/Must.h"

namespace Quillet::testing {
namespace {

class InterfaceTexts : public ::testing::Test {
 protected:
  InterfaceTexts() : play_(GameData::language_play), level_(GameData::language_level_x), soon_(GameData::language_comming_soon) {
    GameData::language_play = "Play";
    GameData::language_level_x = "Level {0}";
    GameData::language_comming_soon = "Coming soon";
  }
  ~InterfaceTexts() override {
    GameData::language_play = play_;
    GameData::language_level_x = level_;
    GameData::language_comming_soon = soon_;
  }

 private:
  std::string play_, level_, soon_;
};

TEST_F(InterfaceTexts, HomeCaptionSaysWhatThePlayButtonWillDo) {
  struct Case {
    bool never;
    int lastPlayed;
    int unlocked;
    int count;
    std::string caption;
  };
  const Case cases[] = {
      {true, 1, 1, 1000, "Play"},          // a fresh install
      {false, 1, 1, 1000, "Level 1"},      // after the first press
      {false, 997, 997, 1000, "Level 997"},
      {false, 998, 998, 1000, "Coming soon"},  // within two of the catalogue's end
      {false, 1000, 1000, 1000, "Coming soon"},
      {true, 998, 998, 1000, "Play"},      // the first-play text wins
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HomeViewManager::Caption(c.never, c.lastPlayed, c.unlocked, c.count, false), c.caption)
        << c.lastPlayed << " of " << c.count;
  }
  // Right to left: the number first, then the text.
  EXPECT_EQ(HomeViewManager::Caption(false, 12, 12, 1000, true).rfind("12 ", 0), 0u);
}

TEST(ChapterRangeTest, ChaptersHoldFiveFiveTenTenTenTenThenTwentyLevels) {
  struct Case {
    int level;
    int chapter;
    int first;
    int count;
  };
  for (const Case c : {Case{1, 1, 1, 5}, Case{5, 1, 1, 5}, Case{6, 2, 6, 5}, Case{11, 3, 11, 10}, Case{50, 6, 41, 10},
                       Case{51, 7, 51, 20}, Case{70, 7, 51, 20}, Case{71, 8, 71, 20}}) {
    const ChapterRange range = ChapterRange::OfLevel(c.level);
    EXPECT_EQ(range.chapter, c.chapter) << c.level;
    EXPECT_EQ(range.firstLevel, c.first) << c.level;
    EXPECT_EQ(range.levelCount, c.count) << c.level;
    EXPECT_TRUE(range.Contains(c.level));
  }
}

class HomeScreenTest : public ::testing::Test {
 protected:
  MainSceneWorld world;
};

TEST_F(HomeScreenTest, AFreshInstallSaysPlayAndTheFirstPressOpensLevelOne) {
  world.Open();
  EXPECT_EQ(world.TextOf("PlayButtonText"), GameData::language_play);
  world.PlayFromHome();
  EXPECT_EQ(world.Screen(), "GamePlay");
  EXPECT_EQ(testing_support::Must(GameInfoHolder::Instance())->currentLevel().order, 1);
  EXPECT_EQ(world.store.GetInt("play_before", 1), 0);
  world.Tap("BackButton");
  world.RunFor(0.8);
  ASSERT_EQ(world.Screen(), "Home");
  EXPECT_EQ(world.TextOf("PlayButtonText"), GUITextTool::Format(GameData::language_level_x, "1"));
}

TEST_F(HomeScreenTest, OnlyTheFirstPressCountsUntilTheScreenShowsAgain) {
  world.ReachLevel(7);
  world.Open();
  HomeViewManager& manager = *world.Get("HomeScreen").GetComponent<HomeViewManager>();
  manager.Play();
  EXPECT_TRUE(manager.playBtnClick);
  world.RunFor(0.7);
  world.Scenes().SwitchToHomeScene();  // back home within the play screen's appear step...
  world.RunFor(0.1);
  ASSERT_EQ(world.Screen(), "Home");
  EXPECT_FALSE(manager.playBtnClick);  // ...the screen was enabled again: a new press counts
}

TEST_F(HomeScreenTest, NearTheEndOfTheCataloguePlayOpensNothing) {
  // A player near the file's end: the catalogue holds its repeat levels, and ends after them.
  world.Open();
  world.ReachLevel(LevelData::srclvlcnt - 5);
  ASSERT_TRUE(world.engine.LoadScene(kMainScene));
  world.RunFor(0.7);
  const int count = testing_support::Must(LevelData::Instance())->LevelCount();
  ASSERT_TRUE(LevelData::expandflag);
  ASSERT_GT(count, 10);
  for (const int last : {count - 3, count - 2}) {
    SCOPED_TRACE(last);
    world.ReachLevel(last);
    world.Scenes().SwitchToSelectChapterScene();
    world.RunFor(0.7);
    world.Scenes().SwitchToHomeScene();  // home again: the caption is made anew
    world.RunFor(0.7);
    const bool playable = last + 2 < count;
    EXPECT_EQ(world.TextOf("PlayButtonText"),
              playable ? GUITextTool::Format(GameData::language_level_x, std::to_string(last))
                       : GameData::language_comming_soon);
    world.Tap("PlayButton");
    world.RunFor(0.7);
    EXPECT_EQ(world.Screen(), playable ? "GamePlay" : "Home");
    if (playable) {
      world.Scenes().SwitchToHomeScene();
      world.RunFor(0.7);
    }
  }
}

TEST_F(HomeScreenTest, TheHomeBackgroundIsTheReachedChaptersPicture) {
  world.ReachLevel(12);
  world.Open();
  const engine::Image* image = world.Get("HomeBackground").GetImage();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->sprite, "bg/bgi2");
  EXPECT_EQ(image->color, engine::Color::White());
}

TEST(HomeProgressViewTest, ThePlateCountsTheLevelsDoneInTheReachedLevelsChapter) {
  struct Case {
    int reached;
    int catalogue;
    int chapter, done, total;
  };
  for (const Case c : {Case{1, 1000, 1, 0, 5}, Case{5, 1000, 1, 4, 5}, Case{6, 1000, 2, 0, 5}, Case{23, 1000, 4, 2, 10},
                       Case{70, 1000, 7, 19, 20}, Case{985, 990, 53, 14, 20},  // the catalogue ends inside the chapter
                       Case{2000, 990, 53, 19, 20}}) {                          // past the end: its last level
    const HomeProgressView::ChapterProgress p = HomeProgressView::Progress(c.reached, c.catalogue);
    EXPECT_EQ(p.chapter, c.chapter) << c.reached;
    EXPECT_EQ(p.done, c.done) << c.reached;
    EXPECT_EQ(p.total, c.total) << c.reached;
  }
}

TEST_F(HomeScreenTest, HomeShowsTheChaptersProgressAndTheLevelUnderTheFirstPlayCaption) {
  // Never played, with level 23 open (the store says so): the caption says "Play".
  world.store.SetInt(GameData::currentUnlockLevelKey, 23);
  world.Open();
  EXPECT_EQ(world.TextOf("PlayButtonText"), GameData::language_play);
  EXPECT_TRUE(world.Get("PlayButtonLevel").ActiveSelf());
  EXPECT_EQ(world.TextOf("PlayButtonLevel"), GUITextTool::Format(GameData::language_level_x, "23"));
  const std::string chapterText = GameData::language_chapter_x;
  ASSERT_FALSE(chapterText.empty());
  EXPECT_EQ(world.TextOf("HomeChapterTitle"), GUITextTool::Format(chapterText, "1"));
  EXPECT_EQ(world.TextOf("HomeChapterCount"), "0/5");

  // Played on to level 23: the caption itself names the level, the line below goes, and the plate
  // counts chapter 4's levels done.
  world.ReachLevel(23);
  world.Tap("HomeChapterPlate");  // the plate opens the chapter screen
  world.RunFor(0.7);
  EXPECT_EQ(world.Screen(), "ChapterSelect");
  world.Tap("BackButton");
  world.RunFor(0.7);
  ASSERT_EQ(world.Screen(), "Home");
  EXPECT_EQ(world.TextOf("PlayButtonText"), GUITextTool::Format(GameData::language_level_x, "23"));
  EXPECT_FALSE(world.Get("PlayButtonLevel").ActiveSelf());
  EXPECT_EQ(world.TextOf("HomeChapterTitle"), GUITextTool::Format(chapterText, "4"));
  EXPECT_EQ(world.TextOf("HomeChapterCount"), "2/10");
}

// The day's gift stays within reach: home's gift button opens its panel, however the panel was
// left, until the gift is taken; then it says when the next one comes.
TEST_F(HomeScreenTest, TheGiftButtonReopensTheDaysGiftUntilItIsTaken) {
  world.ReachLevel(7);
  world.store.DeleteKey(GUIDateTime::AnotherDayKey);  // a new day: the gift opens by itself
  world.Open();
  world.RunFor(2.0);
  engine::Node& panel = world.Get("DailyRewardPanel");
  ASSERT_TRUE(panel.ActiveSelf());
  EXPECT_TRUE(world.Get("HomeGiftBadge").ActiveSelf());
  world.Interface().TryHidePresendingView();  // closed without picking
  world.RunFor(0.5);
  ASSERT_FALSE(panel.ActiveSelf());
  world.Tap("HomeGiftButton");
  world.RunFor(0.5);
  ASSERT_TRUE(panel.ActiveSelf());
  const float before = testing_support::Must(GameData::Instance())->CoinBalance();
  world.Tap("GiftBox1");
  world.RunFor(2.0);
  world.Tap("CollectButton");
  world.RunFor(1.5);
  EXPECT_FALSE(panel.ActiveSelf());
  EXPECT_GT(testing_support::Must(GameData::Instance())->CoinBalance(), before);
  EXPECT_FALSE(world.Get("HomeGiftBadge").ActiveSelf());
  world.Tap("HomeGiftButton");
  world.RunFor(0.3);
  EXPECT_FALSE(panel.ActiveSelf()) << "taken today: no second gift";
  EXPECT_TRUE(world.Get("HomeGiftNotice").ActiveSelf());
  const engine::Node* notice = world.Get("HomeGiftNotice").FindByName("Text");
  ASSERT_NE(notice, nullptr);
  ASSERT_NE(notice->GetText(), nullptr);
  EXPECT_EQ(notice->GetText()->text, GameData::language_gift_tomorrow);
  world.RunFor(2.0);
  EXPECT_FALSE(world.Get("HomeGiftNotice").ActiveSelf());
}

class SelectionTest : public ::testing::Test {
 protected:
  MainSceneWorld world;
};

TEST_F(SelectionTest, TheChapterScreenShowsTheChaptersReachedOpenTheLaterOnesLockedAndMarksTheCurrentOne) {
  world.ReachLevel(12);  // chapter 3
  world.Open();
  world.Tap("HomeChapterButton");
  world.RunFor(0.7);
  ASSERT_EQ(world.Screen(), "ChapterSelect");
  struct Case {
    const char* item;
    bool current;
    bool locked;
  };
  for (const Case& c : {Case{"ChapterItem1", false, false}, Case{"ChapterItem2", false, false},
                        Case{"ChapterItem3", true, false}, Case{"ChapterItem4", false, true},
                        Case{"ChapterItem9", false, true}}) {
    const engine::Node& card = world.Get(c.item);
    EXPECT_TRUE(card.ActiveInHierarchy()) << c.item;
    EXPECT_EQ(card.FindByName("CurrentMark") != nullptr, c.current) << c.item;
    EXPECT_EQ(card.FindByName("Lock") != nullptr, c.locked) << c.item;
  }
  EXPECT_EQ(world.TextOf("Range"), "1 - 5");  // the first card's range
}

// The screen opens at the current chapter's page, however far in the catalogue it lies; a locked
// card shakes and stays on the screen, and comes back to its place; a reached one opens its levels.
TEST_F(SelectionTest, ALockedChapterCardDoesNotOpenAndAReachedOneDoes) {
  world.ReachLevel(200);  // chapter 14
  world.Open();
  world.Tap("HomeChapterButton");
  world.RunFor(0.7);
  ASSERT_EQ(world.Screen(), "ChapterSelect");
  const auto corners = world.Get("ChapterPages").WorldCorners();
  const engine::Vec2 low = world.engine.ActiveScene()->Canvas().ToCanvas(corners[0]);
  const engine::Vec2 high = world.engine.ActiveScene()->Canvas().ToCanvas(corners[2]);
  const engine::Vec2 current = world.Centre(world.Get("ChapterItem14"));
  EXPECT_GT(current.x, std::min(low.x, high.x));
  EXPECT_LT(current.x, std::max(low.x, high.x));

  const engine::Vec2 rest = world.Centre(world.Get("ChapterItem15"));
  world.Tap("ChapterItem15");
  world.RunFor(0.1);
  EXPECT_NE(world.Centre(world.Get("ChapterItem15")).x, rest.x) << "a locked card shakes";
  world.Tap("ChapterItem15");  // again during the shake
  world.RunFor(0.7);
  EXPECT_EQ(world.Screen(), "ChapterSelect");
  EXPECT_FLOAT_EQ(world.Centre(world.Get("ChapterItem15")).x, rest.x);
  EXPECT_FLOAT_EQ(world.Centre(world.Get("ChapterItem15")).y, rest.y);

  world.Tap("ChapterItem13");
  world.RunFor(0.7);
  ASSERT_EQ(world.Screen(), "LevelSelect");
  EXPECT_EQ(world.TextOf("LevelScreenTitle"), "171 - 190");
}

// Two swipes to the left: the third page shows its cards, inside the view, locked.
TEST_F(SelectionTest, SwipingThroughTheChapterPagesShowsTheCardsOfEachPage) {
  world.ReachLevel(12);  // chapter 3, on the first page
  world.Open();
  world.Tap("HomeChapterButton");
  world.RunFor(0.7);
  engine::Node& view = world.Get("ChapterPages");
  const int perPage = static_cast<int>(world.Get("ChapterPage1").Child(0).ChildCount());
  ASSERT_GT(perPage, 0);
  const auto corners = view.WorldCorners();
  const engine::Vec2 low = world.engine.ActiveScene()->Canvas().ToCanvas(corners[0]);
  const engine::Vec2 high = world.engine.ActiveScene()->Canvas().ToCanvas(corners[2]);
  const float width = std::abs(high.x - low.x);
  const engine::Vec2 middle = world.Centre(view);
  for (int swipe = 0; swipe < 2; ++swipe) {
    for (int step = 0; step <= 20; ++step) {
      world.engine.GetInput().SetPointer(true, middle + engine::Vec2{width * 0.35f - width * 0.7f * step / 20.0f, 0});
      world.Frame();
    }
    world.engine.GetInput().SetPointer(false, middle + engine::Vec2{-width * 0.35f, 0});
    world.Frame();
    world.RunFor(0.7);
  }
  const std::string first = "ChapterItem" + std::to_string(2 * perPage + 1);
  ASSERT_NE(world.Find(first), nullptr) << first;
  const engine::Vec2 card = world.Centre(world.Get(first));
  EXPECT_GT(card.x, std::min(low.x, high.x));
  EXPECT_LT(card.x, std::max(low.x, high.x));
  EXPECT_NE(world.Get(first).FindByName("Lock"), nullptr);
  // With many pages the indicator is the page's number (the packaged catalogue has hundreds of chapters).
  const std::string page = world.TextOf("ChapterPageNumber");
  EXPECT_EQ(page.rfind("3 / ", 0), 0u) << page;
}

TEST_F(SelectionTest, TheLevelScreenListsTheChaptersLevelsWithTheUnreachedOnesLocked) {
  world.ReachLevel(13);
  world.Open();
  world.Tap("HomeChapterButton");
  world.RunFor(0.7);
  world.Tap("ChapterItem3");
  world.RunFor(0.7);
  ASSERT_EQ(world.Screen(), "LevelSelect");
  EXPECT_EQ(world.TextOf("LevelScreenTitle"), "11 - 20");
  for (int order = 11; order <= 20; ++order) {
    const engine::Node* item = world.Find("LevelItem" + std::to_string(order));
    ASSERT_NE(item, nullptr) << order;
    const engine::Button* button = item->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->interactable, order <= 13) << order;
  }
  EXPECT_EQ(world.Find("LevelItem10"), nullptr);
  world.Tap("LevelItem15");  // locked: nothing opens
  world.RunFor(0.7);
  EXPECT_EQ(world.Screen(), "LevelSelect");

  world.Tap("BackButton");  // back leads to the chapter screen
  world.RunFor(0.7);
  EXPECT_EQ(world.Screen(), "ChapterSelect");
}

std::string BackdropPicture() {
  const BackgroundControl* backgrounds = BackgroundControl::Instance();
  const engine::Image* image =
      backgrounds != nullptr && backgrounds->bgImage != nullptr ? backgrounds->bgImage->GetImage() : nullptr;
  return image != nullptr ? image->sprite : std::string("(none)");
}

// The catalogue ends inside its last chapter: the chapter's card and its level screen show the
// range to the catalogue's last level, and no level past it.
TEST_F(SelectionTest, TheLastChaptersRangeEndsAtTheCataloguesLastLevel) {
  world.ReachLevel(21851);
  world.Open();
  // The packaged English levels with their repeats: 21867, inside the chapter of 21851 - 21870.
  const int count = testing_support::Must(LevelData::Instance())->LevelCount();
  const ChapterRange last = ChapterRange::OfLevel(count);
  ASSERT_LT(count, last.lastLevel());
  const std::string shown = std::to_string(last.firstLevel) + " - " + std::to_string(count);
  world.Tap("HomeChapterButton");
  world.RunFor(0.7);
  const std::string card = "ChapterItem" + std::to_string(last.chapter);
  const engine::Node* range = world.Get(card).FindByName("Range");
  const engine::Text* rangeText = range != nullptr ? range->GetText() : nullptr;
  ASSERT_NE(rangeText, nullptr);
  EXPECT_EQ(rangeText->text, shown);
  world.Tap(card);
  world.RunFor(0.7);
  EXPECT_EQ(world.TextOf("LevelScreenTitle"), shown);
  EXPECT_NE(world.Find("LevelItem" + std::to_string(count)), nullptr);
  EXPECT_EQ(world.Find("LevelItem" + std::to_string(count + 1)), nullptr);
}

// The level screen draws over the shared backdrop: it shows the chosen chapter's picture, also
// when no level was played yet in the run (nothing had set one).
TEST_F(SelectionTest, TheLevelScreenShowsTheChosenChaptersPictureBehindIt) {
  world.ReachLevel(36);  // chapter 5
  world.Open();
  world.Tap("HomeChapterButton");
  world.RunFor(0.7);
  world.Tap("ChapterItem1");
  world.RunFor(0.7);
  ASSERT_EQ(world.Screen(), "LevelSelect");
  EXPECT_TRUE(world.Get("Backdrop").ActiveSelf());
  EXPECT_EQ(BackdropPicture(), BackgroundControl::BackgroundSprite(1));
  world.Tap("BackButton");
  world.RunFor(0.7);
  world.Tap("ChapterItem5");
  world.RunFor(0.7);
  EXPECT_EQ(BackdropPicture(), BackgroundControl::BackgroundSprite(31));
}

// A replay shows the replayed level's chapter (picture and colour) though the store keeps the
// level reached; back on the level reached, its own chapter shows again.
TEST_F(SelectionTest, AReplayShowsTheReplayedLevelsChapter) {
  world.ReachLevel(36);
  world.Open();
  ASSERT_NE(BackgroundControl::BackgroundSprite(3), BackgroundControl::BackgroundSprite(36));
  world.Tap("HomeChapterButton");
  world.RunFor(0.7);
  world.Tap("ChapterItem1");
  world.RunFor(0.7);
  world.Tap("LevelItem3");
  world.RunFor(0.8);
  ASSERT_EQ(world.Screen(), "GamePlay");
  ASSERT_EQ(world.store.GetInt(GameData::lastPlayingLevelOrderKey, 0), 36);
  EXPECT_EQ(BackdropPicture(), BackgroundControl::BackgroundSprite(3));
  EXPECT_EQ(ColorConfig::currentSeriesColor(), BackgroundControl::ColorByLevel(3));

  world.Tap("BackButton");
  world.RunFor(0.7);
  world.PlayFromHome();
  EXPECT_EQ(world.TextOf("LevelText"), "Level 36");
  EXPECT_EQ(BackdropPicture(), BackgroundControl::BackgroundSprite(36));
  EXPECT_EQ(ColorConfig::currentSeriesColor(), BackgroundControl::ColorByLevel(36));
}

TEST_F(SelectionTest, AReplayKeepsTheLevelReachedAndItsFoundWords) {
  world.ReachLevel(7);
  world.Open();
  world.PlayFromHome();
  ASSERT_TRUE(world.Swipe("ONCE"));
  world.RunFor(1.5);
  ASSERT_EQ(world.store.GetString(GameData::matchLevelWordKey, ""), "ONCE");

  world.Tap("ChapterButton");
  world.RunFor(0.7);
  world.Tap("ChapterItem1");
  world.RunFor(0.7);
  world.Tap("LevelItem3");
  world.RunFor(0.8);
  ASSERT_EQ(world.Screen(), "GamePlay");
  EXPECT_EQ(world.TextOf("LevelText"), "Level 3");
  EXPECT_EQ(world.store.GetInt(GameData::currentUnlockLevelKey, 0), 7);
  EXPECT_EQ(world.store.GetInt(GameData::lastPlayingLevelOrderKey, 0), 7);
  const UIViewAnimatableButton* bonus = world.Interface().BarButton(UIViewController::kBonusWordButton);
  ASSERT_NE(bonus, nullptr);
  EXPECT_FALSE(bonus->didEnter);

  // Level 3 (USE, SUE) to its end: an early completion that leaves the reached level alone.
  std::string error;
  ASSERT_TRUE(ScriptSupport::SolveLevel(world.engine, [this] { world.Frame(); }, error)) << error;
  world.RunFor(1.0);
  EXPECT_EQ(world.Screen(), "GameComplete");
  EXPECT_EQ(testing_support::Must(GameInfoHolder::Instance())->completedLevel.order, 3);
  EXPECT_EQ(testing_support::Must(GameInfoHolder::Instance())->lastUnlockLevel, 7);  // not a new completion
  EXPECT_EQ(world.store.GetInt(GameData::lastPlayingLevelOrderKey, 0), 7);
  EXPECT_EQ(world.store.GetInt(GameData::currentUnlockLevelKey, 0), 7);

  // Next: back at the level reached, with its word found before the replay.
  testing_support::Must(GameInfoHolder::Instance())->GoToNextLevel();
  EXPECT_EQ(testing_support::Must(GameInfoHolder::Instance())->currentLevel().order, 7);
  EXPECT_EQ(world.store.GetString(GameData::matchLevelWordKey, ""), "ONCE");
  EXPECT_FALSE(world.store.HasKey(LevelReplay::kStashLevelKey));
}

TEST_F(SelectionTest, AReplayInterruptedByClosingTheGameGivesTheReachedLevelItsWordsBack) {
  world.ReachLevel(7);
  world.Open();
  world.PlayFromHome();
  ASSERT_TRUE(world.Swipe("ONCE"));
  world.RunFor(1.5);
  world.Tap("BackButton");
  world.RunFor(0.7);
  world.Tap("HomeChapterButton");
  world.RunFor(0.7);
  world.Tap("ChapterItem1");
  world.RunFor(0.7);
  world.Tap("LevelItem3");
  world.RunFor(0.8);
  ASSERT_TRUE(world.Swipe("USE"));
  world.RunFor(1.5);
  ASSERT_EQ(world.store.GetString(GameData::matchLevelWordKey, ""), "USE");

  // The game is closed and started again: the scene goes, the store stays.
  world.engine.RegisterScene("Empty", [](engine::Scene&) {});
  ASSERT_TRUE(world.engine.LoadScene("Empty"));
  world.Frame();
  world.Open();
  EXPECT_EQ(testing_support::Must(GameInfoHolder::Instance())->currentLevel().order, 7);
  EXPECT_EQ(world.store.GetString(GameData::matchLevelWordKey, ""), "ONCE");
  world.PlayFromHome();
  EXPECT_EQ(world.Words().matchedLevelWord, (std::vector<std::string>{"ONCE"}));
}


// A node's rect on the canvas (y downwards).
struct Box {
  float left, top, right, bottom;
  bool Meets(const Box& o) const { return left < o.right - 0.5f && o.left < right - 0.5f && top < o.bottom - 0.5f && o.top < bottom - 0.5f; }
  float MidX() const { return (left + right) * 0.5f; }
};

Box BoxOf(const MainSceneWorld& world, const engine::Node& node) {
  Box box{1e9f, 1e9f, -1e9f, -1e9f};
  for (const engine::Vec2& corner : node.WorldCorners()) {
    const engine::Vec2 p = world.engine.ActiveScene()->Canvas().ToCanvas(corner);
    box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y)};
  }
  return box;
}

void SpeakArabic(MainSceneWorld& world) {
  world.platform.systemLanguage = "Arabic";
  world.platform.localeLanguageCode = "ar";
}

void ShowBanner(float height) {
  ServiceLinks::links().ShouldShowBannerAD = [] { return true; };
  ServiceLinks::links().UIBannerAdHeight = [height] { return height; };
}

// Cards or items laid out in rows: each row's boxes, top to bottom, in the order given.
std::vector<std::vector<Box>> Rows(const std::vector<Box>& boxes) {
  std::vector<std::vector<Box>> rows;
  for (const Box& box : boxes) {
    if (rows.empty() || std::abs(rows.back().front().top - box.top) > 1.0f) rows.emplace_back();
    rows.back().push_back(box);
  }
  return rows;
}

// Every row's middle, the short last one's too, is the middle of `across`.
void ExpectRowsCentred(const std::vector<std::vector<Box>>& rows, float middle) {
  for (const auto& row : rows) {
    float left = 1e9f, right = -1e9f;
    for (const Box& box : row) {
      left = std::min(left, box.left);
      right = std::max(right, box.right);
    }
    EXPECT_NEAR((left + right) * 0.5f, middle, 0.5f) << row.size() << " in the row";
  }
}

struct Shape {
  const char* name;
  engine::Vec2 canvas;
  float banner;
};
constexpr Shape kShapes[] = {{"9:16", {1080, 1920}, 0},
                             {"9:20", {1080, 2400}, 0},
                             {"3:4", {1440, 1920}, 0},
                             {"9:16 with a banner", {1080, 1920}, 150}};

// A game on `shape`, in Arabic or English, at `level`, opened on home (a banner up if the shape has one).
void OpenOn(MainSceneWorld& world, const Shape& shape, bool arabic, int level) {
  if (arabic) SpeakArabic(world);
  world.engine.SetCanvasSize(shape.canvas);
  world.ReachLevel(level);
  world.Open();
  if (shape.banner > 0) ShowBanner(shape.banner);
}

// A short, a middling and a long chapter on each screen shape in both reading directions: the
// levels lie in the room under the chapter's progress (above a banner), none on another, every row
// centred (the short last one too, mirrored or not), the grid halfway down its room; a short
// chapter's items grow to the cap where the screen is wide enough.
TEST(LevelGridTest, TheLevelsFillTheRoomUnderTheHeaderWithEveryRowCentred) {
  struct Chapter {
    int chapter, first, count;
  };
  for (const Shape& shape : kShapes) {
    for (const bool arabic : {false, true}) {
      SCOPED_TRACE(std::string(shape.name) + (arabic ? " ar" : " en"));
      MainSceneWorld world;
      OpenOn(world, shape, arabic, 8);
      for (const Chapter c : {Chapter{2, 6, 5}, Chapter{4, 21, 10}, Chapter{7, 51, 20}}) {
        SCOPED_TRACE("chapter " + std::to_string(c.chapter));
        LevelSelectList::ShowChapter(c.chapter);
        world.Scenes().SwitchToSelectLevelScene();
        world.RunFor(0.8);
        ASSERT_EQ(world.Screen(), "LevelSelect");
        const float header = BoxOf(world, world.Get("LevelProgressTrack")).bottom;
        const float foot = shape.canvas.y - shape.banner;
        std::vector<Box> items;
        for (int order = c.first; order < c.first + c.count; ++order) {
          items.push_back(BoxOf(world, world.Get("LevelItem" + std::to_string(order))));
        }
        float top = 1e9f, bottom = -1e9f;
        for (size_t i = 0; i < items.size(); ++i) {
          const Box& box = items[i];
          EXPECT_GE(box.left, 0.0f);
          EXPECT_LE(box.right, shape.canvas.x);
          EXPECT_GT(box.top, header);
          EXPECT_LT(box.bottom, foot);
          for (size_t j = i + 1; j < items.size(); ++j) EXPECT_FALSE(box.Meets(items[j])) << i << " meets " << j;
          top = std::min(top, box.top);
          bottom = std::max(bottom, box.bottom);
        }
        // Right to left the first level is the rightmost of its row.
        EXPECT_EQ(items[0].left > items[1].left, arabic);
        ExpectRowsCentred(Rows(items), shape.canvas.x * 0.5f);
        EXPECT_NEAR((top + bottom) * 0.5f, (header + foot) * 0.5f, 60.0f);
        if (c.count == 5 && shape.canvas.x > 1300) {
          EXPECT_NEAR(items[0].right - items[0].left, LevelSelectList::kItemCap, 0.5f);
        }
      }
    }
  }
}

// Moving, the page arrows: each turns one page (a second tap during the slide one page more),
// each shows only where there is a page that way, "next" points and sits the way the pages read,
// and neither covers a card, the pages' view or a banner's place.
TEST(ChapterPagesTest, TheArrowsTurnOnePageAndShowOnlyWhereThereIsOneThatWay) {
  for (const Shape& shape : kShapes) {
    for (const bool arabic : {false, true}) {
      SCOPED_TRACE(std::string(shape.name) + (arabic ? " ar" : " en"));
      MainSceneWorld world;
      OpenOn(world, shape, arabic, 7);
      world.Tap("HomeChapterButton");
      world.RunFor(0.8);
      ASSERT_EQ(world.Screen(), "ChapterSelect");
      ChapterSelectList& list = *testing_support::Must(world.Get("ChapterScreen").GetComponent<ChapterSelectList>());
      ASSERT_GE(list.PageCount(), 2);
      engine::Node& previous = world.Get("ChapterPagePrevious");
      engine::Node& next = world.Get("ChapterPageNext");
      const Box view = BoxOf(world, world.Get("ChapterPages"));
      const float middle = shape.canvas.x * 0.5f;

      const auto expectPage = [&](int page) {
        EXPECT_EQ(list.ShownPage(), page);
        EXPECT_EQ(previous.ActiveSelf(), page > 0);
        EXPECT_EQ(next.ActiveSelf(), page < list.PageCount() - 1);
        // The page shown is the one in the view, and its cards are whole in it.
        const engine::Node& grid = world.Get("ChapterPage" + std::to_string(page + 1)).Child(0);
        ASSERT_GT(grid.ChildCount(), 0u);
        std::vector<Box> cards;
        for (size_t i = 0; i < grid.ChildCount(); ++i) {
          if (grid.Child(i).ActiveSelf()) cards.push_back(BoxOf(world, grid.Child(i)));
        }
        for (const Box& card : cards) {
          EXPECT_GE(card.left, view.left - 0.5f);
          EXPECT_LE(card.right, view.right + 0.5f);
          EXPECT_LE(card.bottom, view.bottom + 0.5f);
        }
        ExpectRowsCentred(Rows(cards), middle);
        for (const engine::Node* arrow : {&previous, &next}) {
          if (!arrow->ActiveSelf()) continue;
          const Box box = BoxOf(world, *arrow);
          EXPECT_GE(box.top, view.bottom) << arrow->Name();
          EXPECT_LE(box.bottom, shape.canvas.y - shape.banner) << arrow->Name();
          EXPECT_GE(box.left, 0.0f);
          EXPECT_LE(box.right, shape.canvas.x);
          for (const Box& card : cards) EXPECT_FALSE(box.Meets(card)) << arrow->Name();
        }
      };

      expectPage(0);
      EXPECT_EQ(BoxOf(world, next).MidX() > middle, !arabic) << "next sits the way the pages read";
      EXPECT_NE(next.LaysOutRightToLeft(), arabic) << "and its picture points that way";
      world.Tap("ChapterPageNext");
      world.RunFor(0.1);
      ASSERT_TRUE(next.ActiveSelf() || list.PageCount() == 2);
      if (next.ActiveSelf()) world.Tap("ChapterPageNext");  // again, during the slide
      world.RunFor(0.7);
      const int turned = std::min(2, list.PageCount() - 1);
      expectPage(turned);
      EXPECT_EQ(BoxOf(world, previous).MidX() < middle, !arabic);
      world.Tap("ChapterPagePrevious");
      world.RunFor(0.7);
      expectPage(turned - 1);
      // The last page, the one that may have a short last row.
      list.TurnPage(list.PageCount());
      world.RunFor(0.7);
      expectPage(list.PageCount() - 1);
      EXPECT_EQ(world.Screen(), "ChapterSelect");
    }
  }
}

// A banner that comes while a selection screen shows: the screen moves above it at once, the
// chapter screen on the page it was on.
TEST(ChapterPagesTest, ABannerThatComesWhileTheScreensShowMovesThemAboveIt) {
  constexpr float kBanner = 150.0f;
  MainSceneWorld world;
  world.ReachLevel(7);
  world.Open();
  world.Tap("HomeChapterButton");
  world.RunFor(0.8);
  ChapterSelectList& list = *testing_support::Must(world.Get("ChapterScreen").GetComponent<ChapterSelectList>());
  world.Tap("ChapterPageNext");
  world.RunFor(0.7);
  ASSERT_EQ(list.ShownPage(), 1);
  const float foot = world.engine.ActiveScene()->Canvas().size.y;
  const float viewBottom = BoxOf(world, world.Get("ChapterPages")).bottom;
  ShowBanner(kBanner);
  testing_support::Must(GUIEventHandler::Instance())->BannerADAboutToShow();
  EXPECT_EQ(list.ShownPage(), 1);
  EXPECT_NEAR(BoxOf(world, world.Get("ChapterPages")).bottom, viewBottom - kBanner, 0.5f);
  EXPECT_LE(BoxOf(world, world.Get("ChapterPageNext")).bottom, foot - kBanner);
  ServiceLinks::links().ShouldShowBannerAD = [] { return false; };

  LevelSelectList::ShowChapter(3);
  world.Scenes().SwitchToSelectLevelScene();
  world.RunFor(0.8);
  ASSERT_EQ(world.Screen(), "LevelSelect");
  EXPECT_GT(BoxOf(world, world.Get("LevelItem20")).bottom, foot - kBanner);  // ten levels reach down there
  ShowBanner(kBanner);
  testing_support::Must(GUIEventHandler::Instance())->BannerADAboutToShow();
  world.Frame();
  EXPECT_LE(BoxOf(world, world.Get("LevelItem20")).bottom, foot - kBanner);
}

TEST_F(SelectionTest, TheChapterScreenTurnsItselfOffAfterWakingUnlessItShows) {
  world.Open();
  // It woke with the scene's first switch to it; open it and stay beyond the 2 s.
  world.Tap("HomeChapterButton");
  world.RunFor(2.5);
  EXPECT_EQ(world.Screen(), "ChapterSelect");
  EXPECT_TRUE(world.Get("ChapterScreen").ActiveSelf());
  EXPECT_TRUE(testing_support::Must(SelectChapterViewController::Instance())->IsShown());
}

}  // namespace
}  // namespace Quillet::testing
