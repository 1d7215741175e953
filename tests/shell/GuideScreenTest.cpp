// Guides in the running main scene: a guide belongs to the screen it opened on, the back key
// closes it first, and the first play guide cut short by a switch comes back on level 1 with the
// cells of the board laid out for that visit.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/GameLetterGridCell.h"
#include "board/LetterGridLayout.h"
#include "input/LetterTray.h"
#include "progress/LevelReplay.h"
#include "shell/MainSceneWorld.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/ScaleControl.h"
#include "support/Must.h"

namespace Quillet::testing {
namespace {

// The board cells drawn above a guide's shade.
std::set<const GameLetterGridCell*> RaisedCells() {
  std::set<const GameLetterGridCell*> raised;
  const LetterGridLayout* board = LetterGridLayout::Instance();
  if (board == nullptr) return raised;
  for (const LetterGridLayout::WordCells& entry : board->LevelPuzzle_CellDictionary) {
    for (const GameLetterGridCell* cell : entry.cells) {
      const engine::Canvas* canvas = cell->GetNode().GetCanvas();
      if (canvas != nullptr && canvas->sortingOrder == GameLetterGridCell::kGuideCellLayer) raised.insert(cell);
    }
  }
  return raised;
}

std::set<const GameLetterGridCell*> CellsOf(const std::string& word) {
  std::set<const GameLetterGridCell*> cells;
  for (const LetterGridLayout::WordCells& entry : testing_support::Must(LetterGridLayout::Instance())->LevelPuzzle_CellDictionary) {
    if (entry.word == word) cells.insert(entry.cells.begin(), entry.cells.end());
  }
  return cells;
}

bool GuideUp() { return testing_support::Must(GuideViewController::Instance())->GuideOnScreen(); }

TEST(GuideScreenTest, AFirstGuideCutShortByASwitchNeverShowsElsewhereAndComesBackOnLevelOne) {
  MainSceneWorld world;
  world.store.DeleteKey(GuideViewController::kFirstPlayLevel1Key);
  world.store.DeleteKey(GuideViewController::kSecondPlayGuideKey);
  world.Open();
  world.Tap("PlayButton");
  // The chapter button a moment before the guide's 0.6 s, within the switch lock: the switch is
  // held to the lock's end, which is when the guide was due.
  world.RunFor(0.45);
  world.Tap("ChapterButton");
  world.RunFor(1.0);
  ASSERT_EQ(world.Screen(), "ChapterSelect");
  EXPECT_FALSE(GuideUp());
  EXPECT_TRUE(world.Interface().buttonCanResponse);
  EXPECT_EQ(testing_support::Must(PickupedLetterHandler::Instance())->RequestMatchWord, "");

  world.Tap("BackButton");
  world.RunFor(1.0);
  ASSERT_EQ(world.Screen(), "Home");
  world.PlayFromHome();
  ASSERT_EQ(world.Screen(), "GamePlay");
  ASSERT_TRUE(GuideUp());
  EXPECT_EQ(world.Find("FirstEnterGame") != nullptr, true);
  EXPECT_EQ(RaisedCells(), CellsOf("CAT"));
  EXPECT_EQ(testing_support::Must(PickupedLetterHandler::Instance())->RequestMatchWord, "CAT");

  // Answered, it is owed no more: the next visit has none.
  ASSERT_TRUE(world.Swipe("CAT"));
  world.RunFor(1.0);
  world.Tap("BackButton");
  world.RunFor(1.0);
  world.PlayFromHome();
  world.RunFor(0.5);
  EXPECT_EQ(world.Find("FirstEnterGame"), nullptr);
}

// Each guide a player meets on the play screen: back closes it and nothing else, and the cells it
// lifted go back under the shade.
TEST(GuideScreenTest, BackClosesTheGuideUpAndLeavesThePlayerOnTheLevel) {
  struct Case {
    const char* name;
    std::string_view key;
    int level;
    const char* guideNode;
  };
  const std::vector<Case> cases = {
      {"first play guide", GuideViewController::kFirstPlayLevel1Key, 1, "FirstEnterGame"},
      {"first star", GuideViewController::kFirstStarWordKey, 3, "ChallengeWordFirstFoundGuide"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainSceneWorld world;
    world.store.DeleteKey(c.key);
    if (c.level > 1) world.ReachLevel(c.level);
    world.Open();
    world.PlayFromHome();
    world.RunFor(0.5);
    ASSERT_NE(world.Find(c.guideNode), nullptr);
    EXPECT_FALSE(RaisedCells().empty());

    world.engine.GetInput().PressBack();
    world.Frame();
    world.RunFor(0.5);
    EXPECT_EQ(world.Screen(), "GamePlay");
    EXPECT_FALSE(GuideUp());
    EXPECT_TRUE(RaisedCells().empty());
    EXPECT_TRUE(world.Interface().buttonCanResponse);
    EXPECT_EQ(testing_support::Must(PickupedLetterHandler::Instance())->RequestMatchWord, "");

    world.engine.GetInput().PressBack();
    world.Frame();
    world.RunFor(0.8);
    EXPECT_EQ(world.Screen(), "Home");
  }
}

// The series guide: the chapter screen shows it once the first series is finished, to a player
// still in the second chapter; it goes with the screen, and never shows again.
TEST(GuideScreenTest, TheChapterScreenShowsTheFirstFinishedSeriesGuide) {
  struct Case {
    int reached;
    bool raised;  // the key is written
    bool shown;
  };
  for (const Case c : {Case{5, false, false}, Case{6, true, true}, Case{30, true, false}}) {
    SCOPED_TRACE(c.reached);
    MainSceneWorld world;
    world.store.DeleteKey(GuideViewController::kFirstFinishSeriesKey);
    world.ReachLevel(c.reached);
    world.Open();
    world.Tap("HomeChapterButton");
    world.RunFor(0.7);
    ASSERT_EQ(world.Screen(), "ChapterSelect");
    EXPECT_EQ(world.store.HasKey(GuideViewController::kFirstFinishSeriesKey), c.raised);
    EXPECT_EQ(world.Find("FirstCompleteOneSeries") != nullptr, c.shown);
    if (!c.shown) continue;
    world.Tap("GotItButton");
    world.RunFor(0.2);
    EXPECT_FALSE(GuideUp());
    world.Tap("BackButton");
    world.RunFor(0.7);
    world.Tap("HomeChapterButton");
    world.RunFor(0.7);
    EXPECT_FALSE(GuideUp());
  }
}

struct Box {
  float left, right, bottom, top;
  bool Meets(const Box& other) const {
    return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
  }
};

Box WorldBox(const engine::Node& node) {
  const auto corners = node.WorldCorners();
  return {corners[0].x, corners[2].x, corners[0].y, corners[2].y};
}

// The star-word guide of level 3 (its star cells run down the board's right column) keeps its
// text and its button clear of the cells it lifts, on a phone and on a 3:4 tablet.
TEST(GuideScreenTest, TheStarGuidesPanelIsNeverUnderTheCellsItLifts) {
  for (const float height : {1920.0f, 1440.0f}) {
    SCOPED_TRACE(height);
    MainSceneWorld world;
    ScaleControl::SetScreenSize(1080, static_cast<int>(height));
    world.store.DeleteKey(GuideViewController::kFirstStarWordKey);
    world.ReachLevel(3);
    world.Open();
    world.PlayFromHome();
    world.RunFor(0.3);
    const engine::Node* guide = world.Find("ChallengeWordFirstFoundGuide");
    ASSERT_NE(guide, nullptr);
    const Box panel = WorldBox(*guide->FindByName("Container"));
    const std::set<const GameLetterGridCell*> raised = RaisedCells();
    ASSERT_FALSE(raised.empty());
    for (const GameLetterGridCell* cell : raised) EXPECT_FALSE(panel.Meets(WorldBox(cell->GetNode())));
    // Still on the screen, below the top bar.
    const Box screen = WorldBox(world.Get("PlayScreen"));
    EXPECT_GE(panel.bottom, screen.bottom);
    EXPECT_LE(panel.top, screen.top - 140.0f / 192.0f + 1e-4f);
  }
}

// Watches the guides frame by frame: in every frame a guide's shade is up, its message panel is
// up too, with its text, and the panel (and a play guide's wheel area) is already where it stays.
// A guide comes up from a timer, from a found word or from the first play guide's end, after the
// frame's start phase, so anything left to its first update would show a frame late.
class GuideWatch {
 public:
  explicit GuideWatch(MainSceneWorld& world) : world_(world) {}

  void Frame() {
    world_.Frame();
    const engine::Node& canvas = testing_support::Must(GuideViewController::Instance())->GuideCanvas();
    bool up = false;
    for (size_t i = 0; i < canvas.ChildCount(); ++i) {
      const engine::Node& guide = canvas.Child(i);
      if (guide.IsDestroying() || !guide.ActiveInHierarchy()) continue;
      const engine::Node* panel = guide.FindByName("MessageBox");
      if (panel == nullptr) panel = guide.FindByName("Container");
      if (panel == nullptr) continue;
      const engine::Node* wheel = guide.FindByName("WheelArea");
      up = true;
      const std::string at = guide.Name() + " at " + std::to_string(world_.Now()) + " s";
      EXPECT_TRUE(panel->ActiveInHierarchy()) << at;
      const engine::Node* message = panel->FindByName("Message");
      const engine::Text* text = message != nullptr ? message->GetText() : nullptr;
      EXPECT_FALSE(text == nullptr || text->text.empty()) << at;
      const Look now{WorldBox(*panel), wheel != nullptr ? WorldBox(*wheel) : Box{}};
      const auto [seen, first] = firstSeen_.try_emplace(guide.Name(), now);
      if (first) continue;
      EXPECT_TRUE(Same(seen->second.panel, now.panel)) << at << ": the panel jumped";
      EXPECT_TRUE(Same(seen->second.wheel, now.wheel)) << at << ": the wheel area jumped";
      seen->second = now;
    }
    // Between the first play guide and the second, not a frame without one.
    EXPECT_TRUE(up || !firstSeen_.contains("FirstEnterGame") || firstSeen_.contains("FirstEnterGame_2"))
        << "no guide at " << world_.Now() << " s";
  }
  void RunFor(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) Frame();
  }
  bool Swipe(const std::string& word) {
    std::string error;
    const bool spelled = !word.empty() && ScriptSupport::SpellWord(world_.engine, word, [this] { Frame(); }, error);
    EXPECT_TRUE(spelled) << "'" << word << "' " << error;
    return spelled;
  }
  bool SwipeGuideWord() { return Swipe(testing_support::Must(PickupedLetterHandler::Instance())->RequestMatchWord); }
  bool Saw(const std::string& guide) const { return firstSeen_.contains(guide); }

 private:
  struct Look {
    Box panel, wheel;
  };
  static bool Same(const Box& a, const Box& b) {
    constexpr float kEps = 1e-4f;
    return std::fabs(a.left - b.left) < kEps && std::fabs(a.right - b.right) < kEps &&
           std::fabs(a.bottom - b.bottom) < kEps && std::fabs(a.top - b.top) < kEps;
  }

  MainSceneWorld& world_;
  std::map<std::string, Look> firstSeen_;
};

// The two guides of the first level, on a phone, a tall phone, a 3:4 tablet and above a banner:
// no frame shows a guide's shade without its message, and the second guide takes over from the
// first in the frame the first one goes.
TEST(GuideScreenTest, EveryFrameOfThePlayGuidesShowsTheirMessageInItsPlace) {
  struct Shape {
    int width, height;
    engine::Vec2 canvas;
    bool banner;
  };
  const std::vector<Shape> shapes = {{1080, 1920, {1080, 1920}, false},
                                     {1080, 2400, {1080, 2400}, false},
                                     {1536, 2048, {1440, 1920}, false},
                                     {1080, 1920, {1080, 1920}, true}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + (shape.banner ? " banner" : ""));
    MainSceneWorld world;
    world.engine.SetCanvasSize(shape.canvas);
    ScaleControl::SetScreenSize(static_cast<float>(shape.width), static_cast<float>(shape.height));
    world.store.DeleteKey(GuideViewController::kFirstPlayLevel1Key);
    world.store.DeleteKey(GuideViewController::kSecondPlayGuideKey);
    world.Open();
    if (shape.banner) {
      ServiceLinks::links().ShouldShowBannerAD = [] { return true; };
      ServiceLinks::links().UIBannerAdHeight = [] { return 150.0f; };
      testing_support::Must(GUIEventHandler::Instance())->BannerADAboutToShow();
    }
    GuideWatch watch(world);
    world.Tap("PlayButton");
    watch.RunFor(0.8);
    ASSERT_NE(world.Find("FirstEnterGame"), nullptr);
    ASSERT_TRUE(watch.SwipeGuideWord());
    watch.RunFor(0.5);
    ASSERT_NE(world.Find("FirstEnterGame_2"), nullptr);
    ASSERT_TRUE(watch.SwipeGuideWord());
    watch.RunFor(0.2);
    EXPECT_FALSE(GuideUp());
    EXPECT_TRUE(watch.Saw("FirstEnterGame_2"));
  }
}

// The tips: the star guide comes up from its timer as level 3 opens (its panel steps aside from
// the star cells it lifts), the bonus guide from the first bonus word found on level 2 (its panel
// sits above the bonus button, its text from the language).
TEST(GuideScreenTest, EveryFrameOfATipGuideShowsItsPanelInItsPlace) {
  struct Case {
    int level;
    std::string_view key;
    const char* word;  // spelled once the level is up, or none
    const char* guide;
  };
  for (const Case& c : {Case{3, GuideViewController::kFirstStarWordKey, nullptr, "ChallengeWordFirstFoundGuide"},
                        Case{2, GuideViewController::kFirstBonusWordKey, "OWN", "BonusWordFirstFoundGuide"}}) {
    SCOPED_TRACE(c.guide);
    MainSceneWorld world;
    world.store.DeleteKey(c.key);
    world.ReachLevel(c.level);
    world.Open();
    GuideWatch watch(world);
    world.Tap("PlayButton");
    watch.RunFor(0.8);
    if (c.word != nullptr) {
      ASSERT_TRUE(watch.Swipe(c.word));
    }
    watch.RunFor(0.2);
    EXPECT_TRUE(watch.Saw(c.guide));
  }
}

// A player whose progress came back from the server replays level 1 above the banner level: the
// first guide's wheel lies on the real one, above the banner, and its message covers no letter.
TEST(GuideScreenTest, TheFirstGuideOfARestoredPlayerLiesOverTheWheelAboveTheBanner) {
  MainSceneWorld world;
  world.store.DeleteKey(GuideViewController::kFirstPlayLevel1Key);
  world.ReachLevel(30);
  world.Open();
  ServiceLinks::links().ShouldShowBannerAD = [] { return true; };
  ServiceLinks::links().UIBannerAdHeight = [] { return 150.0f; };
  testing_support::Must(GUIEventHandler::Instance())->BannerADAboutToShow();
  ASSERT_TRUE(testing_support::Must(LevelReplay::Instance())->PlayLevel(1));
  world.Scenes().SwitchToPlayGameScene();
  world.RunFor(0.8);
  const engine::Node* guide = world.Find("FirstEnterGame");
  ASSERT_NE(guide, nullptr);
  const engine::Node& wheel = *world.Get("PlayScreen").FindByName("WheelArea");
  const Box real = WorldBox(wheel);
  const Box copy = WorldBox(*guide->FindByName("WheelArea"));
  EXPECT_NEAR(copy.bottom, real.bottom, 1e-4f);
  EXPECT_NEAR(copy.top, real.top, 1e-4f);
  const Box message = WorldBox(*guide->FindByName("MessageBox"));
  EXPECT_GE(message.bottom, real.top);
  const LetterTray* tray = wheel.GetComponentInChildren<LetterTray>(true);
  ASSERT_NE(tray, nullptr);
  ASSERT_FALSE(tray->letterSlots.empty());
  for (const engine::Node* letter : tray->letterSlots) EXPECT_FALSE(message.Meets(WorldBox(*letter)));
}

}  // namespace
}  // namespace Quillet::testing
