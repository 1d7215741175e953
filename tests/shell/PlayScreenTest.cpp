// The play screen: the split between board and wheel for the screen's shape and the banner, the
// caption, appearing again without a disappear step, and the chapter button's lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdController.h"
#include "ads/AdScreenMetrics.h"
#include "board/LetterGridLayout.h"
#include "content/LevelData.h"
#include "engine/Log.h"
#include "shell/MainSceneWorld.h"
#include "shell/PlayGameView.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/ScaleControl.h"
#include "support/Must.h"

namespace Quillet::testing {
namespace {

TEST(PlayGameViewSplitTest, BoardAndWheelShareTheScreenByShapeAndBanner) {
  struct Case {
    const char* name;
    float r;
    bool banner;
    float b;
    float canvasHeight;
    engine::Vec2 wheelPosition;
    float wheelScale;
    float completeScale;
  };
  const float h = (0.75f * 1920.0f - 140.0f) * 0.5494506f;          // 714.29: 3:4, no banner
  const float hb = (0.75f * 1920.0f - 140.0f - 150.0f) * 0.5494506f;  // with a 150-unit banner
  const Case cases[] = {
      {"9:16, no banner", 1.0f, false, 150.0f, 1920, {0, 0}, 0.975f, 1.0f},
      {"9:16, banner", 1.0f, true, 150.0f, 1920, {0, 150}, 0.975f, 0.9f},
      {"3:4, no banner", 0.75f, false, 150.0f, 1920, {0, 0}, h / 858.0f * 0.975f, 0.75f},
      {"3:4, banner", 0.75f, true, 150.0f, 1920, {0, 150}, hb / 858.0f * 0.975f, 0.75f * 0.9f},
      // Taller than 9:16 the wheel grows with the height above the banner, up to 1.1 at 9:20.
      {"9:18", 1.0f, false, 150.0f, 2160, {0, 0}, 0.975f * 1.05f, 1.0f},
      {"9:20", 1.0f, false, 150.0f, 2400, {0, 0}, 0.975f * 1.1f, 1.0f},
      {"9:22", 1.0f, false, 150.0f, 2640, {0, 0}, 0.975f * 1.1f, 1.0f},
      {"9:20, banner", 1.0f, true, 150.0f, 2400, {0, 150}, 0.975f * (1.0f + 0.1f * 330.0f / 480.0f), 0.9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlayGameView::Split split = PlayGameView::SplitFor(c.r, c.banner, c.b, c.canvasHeight);
    EXPECT_EQ(split.wheelPosition, c.wheelPosition);
    EXPECT_NEAR(split.wheelScale, c.wheelScale, 1e-5f);
    // The board keeps 20 units clear of the bar and of the spelled-word bubble, whose top is 884
    // units over the wheel area's foot (the tray's, 754).
    EXPECT_FLOAT_EQ(split.boardTop, 160.0f);
    EXPECT_NEAR(split.boardBottom, c.wheelPosition.y + 884.0f * c.wheelScale + 20.0f, 1e-3f);
    // The room the board may count below it, over the tray, on 9:20 and taller.
    const float tallness =
        c.r < 1.0f ? 0.0f : std::clamp((c.canvasHeight - c.wheelPosition.y - 1920.0f) / 480.0f, 0.0f, 1.0f);
    EXPECT_NEAR(split.roomOverTray, (130.0f * c.wheelScale + 20.0f) * tallness, 1e-3f);
    EXPECT_NEAR(split.completeScale, c.completeScale, 1e-6f);
  }
  EXPECT_NEAR(h, 714.3f, 0.05f);
  EXPECT_NEAR(PlayGameView::SplitFor(0.75f, false, 0).wheelScale, 0.812f, 0.0005f);
}

TEST(PlayGameViewSplitTest, CellsGrowOnTallPhonesWithTheBoardsRoomUpToTheirCap) {
  struct Case {
    const char* name;
    float canvasHeight;
    float boardHeight;
    float cap;
  };
  // A 9:16 board: 1920 less the bar and its gap (160) and the wheel up to the bubble's top and
  // its gap (884 x 0.975 + 20).
  constexpr float d = 1920.0f - 160.0f - (884.0f * 0.975f + 20.0f);
  const Case cases[] = {
      {"9:16", 1920, d, 172},
      {"9:18", 2160, d + 200, 172 * (d + 200) / d},
      {"9:20, past the growth's end", 2400, d + 400, 172 * PlayGameView::kTallCellGrowth},
      {"9:20 with a banner", 2400, d + 300, 172 * PlayGameView::kTallCellGrowth},
      {"9:18 with a banner", 2160, d + 90, 172 * (d + 90) / d},
      {"tall, but a banner leaves less room than 9:16", 2040, d - 30, 172},
      {"3:4, wider: the usual cap", 1920, d + 144, 172},
      {"no height yet", 0, 0, 172},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(PlayGameView::MaxCellSizeFor(c.canvasHeight, c.boardHeight, 172), c.cap, 0.01f) << c.name;
  }
  EXPECT_FLOAT_EQ(PlayGameView::kDesignBoardHeight, d);
}

TEST(PlayScreenTest, OnATallPhoneTheBoardsCellsGrowPastTheirUsualCap) {
  // Level 1 has three short words: on 9:16 its cells stop at the usual cap, on 9:20 they grow.
  struct Case {
    int width, height;
    float cellSide;
  };
  for (const Case c : {Case{1080, 1920, 172}, Case{1080, 2400, 172 * PlayGameView::kTallCellGrowth}}) {
    MainSceneWorld world;
    world.engine.SetCanvasSize({1080, static_cast<float>(c.height)});
    ScaleControl::SetScreenSize(c.width, c.height);
    world.Open();
    world.PlayFromHome();
    const auto* grid = testing_support::Must(LetterGridLayout::Instance());
    EXPECT_NEAR(grid->cellSide, c.cellSide, 0.01f) << c.width << "x" << c.height;
  }
}

TEST(PlayScreenTest, OnA3By4TabletTheWheelShrinksAndTheBoardEndsAboveIt) {
  MainSceneWorld world;
  ScaleControl::SetScreenSize(1536, 2048);
  world.Open();
  engine::LogCapture log;
  world.PlayFromHome();
  const engine::Node& wheel = world.Get("WheelArea");
  const engine::Node& board = world.Get("BoardArea");
  EXPECT_NEAR(wheel.Transform().localScale.x, 0.8117f, 0.0005f);
  EXPECT_EQ(wheel.Transform().anchoredPosition, (engine::Vec2{0, 0}));
  // The board ends 20 units above the spelled-word bubble, which reaches a little above the
  // bottom area.
  EXPECT_NEAR(board.Transform().OffsetMin().y, 884.0f * 0.8117f + 20.0f, 0.5f);
  EXPECT_FLOAT_EQ(board.Transform().OffsetMax().y, -160.0f);
  EXPECT_TRUE(log.Contains("<Admob ratio>0.75"));
  // The bottom area beside the wheel takes the same height.
  EXPECT_NEAR(world.Get("BottomArea").Height(), 714.29f, 0.05f);
}

TEST(PlayScreenTest, ABannerLiftsTheWheelAndTheBottomArea) {
  MainSceneWorld world;
  world.Open();
  ServiceLinks::links().ShouldShowBannerAD = [] { return true; };
  ServiceLinks::links().UIBannerAdHeight = [] { return 150.0f; };
  testing_support::Must(GUIEventHandler::Instance())->BannerADAboutToShow();
  world.PlayFromHome();
  EXPECT_EQ(world.Get("WheelArea").Transform().anchoredPosition, (engine::Vec2{0, 150}));
  EXPECT_NEAR(world.Get("BoardArea").Transform().OffsetMin().y, 150.0f + 884.0f * 0.975f + 20.0f, 0.01f);
  EXPECT_EQ(world.Get("BottomArea").Transform().anchoredPosition, (engine::Vec2{0, 150}));
}

// Above the banner level, in a build whose ad client has no banner to draw (no ad network), the
// play screen keeps no room for one: the board and the wheel have the whole height.
TEST(PlayScreenTest, WithNoBannerDrawnTheBoardAndTheWheelKeepTheBannersRoom) {
  MainSceneWorld world;
  world.platform.screen.width = 1080;
  world.platform.screen.height = 1920;
  struct BannerPixels {
    BannerPixels() { AdScreenMetrics::AdSizeHeightInPixel = 150.0f; }
    ~BannerPixels() { AdScreenMetrics::AdSizeHeightInPixel = 0.0f; }
  } measured;
  world.ReachLevel(7);  // past the banner level (3)
  world.Open();
  ASSERT_TRUE(AdController::Instance()->ShouldShowBannerAD());
  ASSERT_GT(ServiceLinks::links().UIBannerAdHeight(), 0.0f);
  GUIEventHandler::Instance()->BannerADAboutToShow();
  world.PlayFromHome();
  EXPECT_FALSE(ServiceLinks::links().ShouldShowBannerAD());
  EXPECT_EQ(world.Get("WheelArea").Transform().anchoredPosition, (engine::Vec2{0, 0}));
  EXPECT_FLOAT_EQ(world.Get("BoardArea").Transform().OffsetMin().y, 884.0f * 0.975f + 20.0f);
  EXPECT_EQ(world.Get("BottomArea").Transform().anchoredPosition, (engine::Vec2{0, 0}));
}

TEST(PlayScreenTest, ShowingThePlayScreenAgainPreparesItWithoutADisappearStep) {
  MainSceneWorld world;
  world.ReachLevel(7);
  world.Open();
  int entered = 0;
  const engine::Subscription keep = testing_support::Must(GUIEventHandler::Instance())->onEnterPlayGameView.Scoped([&entered] { ++entered; });
  engine::LogCapture log;
  world.PlayFromHome();
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(world.TextOf("LevelText"), "Level 7");
  EXPECT_EQ(log.Count("<Admob ratio>"), 1u);

  world.Scenes().SwitchToPlayGameScene();  // the next level starts on the same screen
  world.RunFor(0.3);
  EXPECT_EQ(log.Count("<Admob ratio>"), 2u);
  EXPECT_EQ(entered, 1);  // not disabled and enabled again
  EXPECT_EQ(world.Screen(), "GamePlay");
  EXPECT_FLOAT_EQ(world.Get("PlayScreen").Alpha(), 1.0f);
}

TEST(PlayScreenTest, TheChapterButtonIsLockedAfterTheLastWordAndDuringGuides) {
  MainSceneWorld world;
  world.Open();
  world.PlayFromHome();
  GuideViewController& guides = *GuideViewController::Instance();

  guides.GuideViewPresent("ShuffleHint");
  world.Tap("ChapterButton");
  world.RunFor(0.7);
  EXPECT_EQ(world.Screen(), "GamePlay");
  guides.GuideViewDismiss("ShuffleHint");
  // The first play guide's dismissal leaves it locked (the second guide follows).
  guides.GuideViewPresent(std::string(GuideViewController::kFirstEnterGame1));
  guides.GuideViewDismiss(std::string(GuideViewController::kFirstEnterGame1));
  world.Tap("ChapterButton");
  world.RunFor(0.7);
  EXPECT_EQ(world.Screen(), "GamePlay");

  // Enabled again (after leaving and coming back), it is free.
  world.Tap("BackButton");
  world.RunFor(1.0);
  ASSERT_EQ(world.Screen(), "Home");
  world.PlayFromHome();
  testing_support::Must(GameEventController::Instance())->WordCollectCompleted();  // all words found: locked again
  world.RunFor(1.5);
  world.Tap("ChapterButton");
  world.RunFor(0.7);
  EXPECT_EQ(world.Screen(), "GamePlay");

  world.Tap("BackButton");
  world.RunFor(1.0);
  world.PlayFromHome();
  world.Tap("ChapterButton");
  world.RunFor(0.7);
  EXPECT_EQ(world.Screen(), "ChapterSelect");
}

TEST(PlayScreenTest, EnteringThePlayScreenClearsTheLevelCompletedFlag) {
  MainSceneWorld world;
  world.Open();
  world.Scenes().OnLevelCompleted();
  world.PlayFromHome();
  EXPECT_FALSE(world.Scenes().isLevelCompleted);
}

struct LocalBox {
  float left, right, bottom, top;
  bool Meets(const LocalBox& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

LocalBox BoxIn(const engine::Node& node, const engine::Node& space) {
  LocalBox box{1e9f, -1e9f, 1e9f, -1e9f};
  for (const engine::Vec2& corner : node.WorldCorners()) {
    const engine::Vec2 p = space.InverseTransformPoint(corner);
    box = {std::min(box.left, p.x), std::max(box.right, p.x), std::min(box.bottom, p.y), std::max(box.top, p.y)};
  }
  return box;
}

// The notice of a word no board word has the length of: fully in view below the top bar on a
// 9:16 phone, a tall phone and a 3:4 tablet, and saying what is true of the word spelled.
TEST(PlayScreenTest, TheWrongLengthNoticeShowsBelowTheBarAndNamesTheLengthSpelled) {
  struct Shape {
    int width, height;
    engine::Vec2 canvas;
  };
  const std::vector<Shape> shapes = {{1080, 1920, {1080, 1920}}, {1080, 2400, {1080, 2400}}, {1536, 2048, {1440, 1920}}};
  struct Word {
    int level;
    const char* word;
    const char* notice;
  };
  // Level 25 has words of 4 and 5 letters, level 3 of 3 letters.
  const std::vector<Word> words = {{25, "CAR", "This board has no 3-letter words"}, {3, "US", "This board has no 2-letter words"}};
  for (const Shape& shape : shapes) {
    for (const Word& word : words) {
      SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + " " + word.word);
      MainSceneWorld world;
      world.engine.SetCanvasSize(shape.canvas);
      ScaleControl::SetScreenSize(static_cast<float>(shape.width), static_cast<float>(shape.height));
      world.ReachLevel(word.level);
      world.Open();
      world.PlayFromHome();
      ASSERT_TRUE(world.Swipe(word.word));
      world.RunFor(0.6);
      const engine::Node& screen = world.Get("PlayScreen");
      const engine::Node& notice = world.Get("GameNotification");
      EXPECT_EQ(world.TextOf("Content"), word.notice);
      const LocalBox box = BoxIn(notice, screen);
      const LocalBox whole = BoxIn(screen, screen);
      EXPECT_LE(box.top, whole.top);
      EXPECT_GE(box.left, whole.left);
      EXPECT_LE(box.right, whole.right);
      for (const char* bar : {"BackButton", "SettingsButton", "CoinButton", "ChapterButton"}) {
        EXPECT_FALSE(box.Meets(BoxIn(world.Get(bar), screen))) << bar;
      }
    }
  }
}


// The widest board the player's language ships (the most columns, the first of them).
int WidestBoard(bool arabic) {
  MainSceneWorld world;
  if (arabic) {
    world.platform.systemLanguage = "Arabic";
    world.platform.localeLanguageCode = "ar";
  }
  world.Open();
  const auto& levels = testing_support::Must(LevelData::Instance())->allLevelsData;
  const auto widest = std::max_element(levels.begin(), levels.end(), [](const WordLevel& a, const WordLevel& b) {
    return a.columnLength < b.columnLength;
  });
  return widest != levels.end() ? widest->order : 1;
}

// The level caption's pill and the coin counter's coin sit side by side in the top bar with a
// visible gap, in both directions (mirrored, the counter comes from the other side), on the
// narrowest canvas and on a tablet's.
TEST(PlayScreenTest, TheLevelCaptionAndTheCoinCounterKeepAGap) {
  constexpr float kGap = 8.0f;
  for (const engine::Vec2 canvas : {engine::Vec2{1080, 1920}, engine::Vec2{1440, 1920}}) {
    for (const bool arabic : {false, true}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(canvas.x)) + (arabic ? " ar" : " en"));
      MainSceneWorld world;
      if (arabic) {
        world.platform.systemLanguage = "Arabic";
        world.platform.localeLanguageCode = "ar";
      }
      world.engine.SetCanvasSize(canvas);
      world.ReachLevel(12);
      world.Open();
      world.PlayFromHome();
      world.RunFor(1.5);  // the bar has slid in
      const engine::Node& screen = world.Get("PlayScreen");
      const LocalBox plate = BoxIn(world.Get("LevelTextPlate"), screen);
      const LocalBox coin = BoxIn(world.Get("CoinIcon"), screen);
      const LocalBox widened{coin.left - kGap, coin.right + kGap, coin.bottom, coin.top};
      EXPECT_FALSE(widened.Meets(plate)) << "coin " << coin.left << ".." << coin.right << ", caption " << plate.left
                                         << ".." << plate.right;
    }
  }
}

// Every board at every screen shape, in both directions: its cells keep a clear gap to the bar
// (a wider one to the bar's buttons and the caption), to the buttons beside it (dictionary, bonus
// words, shuffle, hint) and to the wheel and the spelled-word bubble, and stay on the board's
// area; a board with height to spare sits centred between what lies above it and the wheel,
// leaving no large bare stretch on a tall phone.
TEST(PlayScreenTest, EveryBoardKeepsClearOfWhatIsAroundItAndSitsCentredInItsRoom) {
  constexpr float kBarGap = 40.0f;   // to the bar's buttons and the caption
  constexpr float kSideGap = 20.0f;  // to everything else
  struct Shape {
    int width, height;
    engine::Vec2 canvas;
  };
  const std::vector<Shape> shapes = {{540, 960, {1080, 1920}},   {1080, 1920, {1080, 1920}}, {1080, 2400, {1080, 2400}},
                                     {1080, 2640, {1080, 2640}}, {1536, 2048, {1440, 1920}}};
  struct Board {
    const char* language;  // "" for English
    int level;
  };
  // Level 7: a small 4 x 3 board; 300: 8 rows, its top cell under the caption; 618: a cell in its
  // top row's last column, under the dictionary button when centred.
  const std::vector<Board> boards = {{"", 7}, {"", 300}, {"", 618}, {"", WidestBoard(false)},
                                     {"Arabic", 7}, {"Arabic", WidestBoard(true)}, {"French", 7}};
  const char* const bar[] = {"BackButton", "SettingsButton", "CoinButton", "ChapterButton", "LevelTextPlate"};
  const char* const around[] = {"DictionaryButton", "BonusWordButton", "ShuffleButton", "HintButton",
                                "LetterTray", "PickupLetterTray"};
  for (const Shape& shape : shapes) {
    for (const Board& board : boards) {
      SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + " " + board.language + " level " +
                   std::to_string(board.level));
      MainSceneWorld world;
      if (std::string(board.language) == "Arabic") {
        world.platform.systemLanguage = "Arabic";
        world.platform.localeLanguageCode = "ar";
      } else if (std::string(board.language) == "French") {
        world.platform.systemLanguage = "French";
        world.platform.localeLanguageCode = "fr";
      }
      world.engine.SetCanvasSize(shape.canvas);
      ScaleControl::SetScreenSize(static_cast<float>(shape.width), static_cast<float>(shape.height));
      world.ReachLevel(board.level);
      world.Open();
      world.PlayFromHome();
      world.RunFor(1.5);  // the bar has slid in and the cells have appeared
      const engine::Node& screen = world.Get("PlayScreen");
      const auto* grid = testing_support::Must(LetterGridLayout::Instance());
      ASSERT_EQ(grid->LevelData.order, board.level);
      ASSERT_FALSE(grid->levelCellDic.empty());
      const LocalBox area = BoxIn(world.Get("BoardArea"), screen);
      const LocalBox tray = BoxIn(world.Get("LetterTray"), screen);
      std::vector<LocalBox> above;  // what a board's top keeps its distance to
      for (const char* name : bar) above.push_back(BoxIn(world.Get(name), screen));
      above.push_back(BoxIn(world.Get("DictionaryButton"), screen));
      float top = -1e9f, bottom = 1e9f, gapAbove = 1e9f;
      for (const auto& [position, cell] : grid->levelCellDic) {
        const LocalBox box = BoxIn(*cell, screen);
        const std::string where = "cell " + std::to_string(position.x) + "," + std::to_string(position.y);
        auto widened = [&box](float gap) {
          return LocalBox{box.left - gap, box.right + gap, box.bottom - gap, box.top + gap};
        };
        for (const char* button : bar) {
          EXPECT_FALSE(widened(kBarGap).Meets(BoxIn(world.Get(button), screen))) << where << " by " << button;
        }
        for (const char* part : around) {
          EXPECT_FALSE(widened(kSideGap).Meets(BoxIn(world.Get(part), screen))) << where << " by " << part;
        }
        EXPECT_GE(box.left, area.left - 0.5f) << where;
        EXPECT_LE(box.right, area.right + 0.5f) << where;
        EXPECT_GE(box.bottom, area.bottom - 0.5f) << where;
        EXPECT_LE(box.top, area.top + 0.5f) << where;
        top = std::max(top, box.top);
        bottom = std::min(bottom, box.bottom);
        // The bare height over this cell: up to the lowest button over it (near it, as the board
        // keeps its gap to buttons beside it too), or to the board area's top.
        float ceiling = area.top;
        for (const LocalBox& button : above) {
          if (button.left < box.right + kSideGap && box.left - kSideGap < button.right && button.bottom >= box.top) {
            ceiling = std::min(ceiling, button.bottom);
          }
        }
        gapAbove = std::min(gapAbove, ceiling - box.top);
      }
      const float gapBelow = bottom - tray.top;
      // A board pinned to its area's foot (a tall board, or one held up by the bubble) has no
      // height to spare; any other is centred between its ceiling and the wheel on a tall phone,
      // and above the spelled-word bubble's room (a little higher) elsewhere.
      if (bottom > area.bottom + 10.0f) {
        const float floor = shape.canvas.y >= 2400.0f ? tray.top : area.bottom;
        EXPECT_NEAR(gapAbove, bottom - floor, shape.canvas.y * 0.02f) << "board " << bottom << ".." << top;
      }
      // No bare stretch of a quarter of the screen over or under the board (the widest boards'
      // cells are as wide as the screen allows, so a 9:22 phone keeps a fifth above and below).
      EXPECT_LT(gapAbove, shape.canvas.y * 0.25f);
      EXPECT_LT(gapBelow, shape.canvas.y * 0.25f);
    }
  }
}

}  // namespace
}  // namespace Quillet::testing
