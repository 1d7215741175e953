// Arabic screens are the mirror image of the English ones: the bar's buttons, the coins and the
// popups' rows change sides, while the board keeps its own right-to-left columns and the wheel its
// letter order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "board/FlyWordController.h"
#include "board/GameLetterGridCell.h"
#include "board/LetterGridLayout.h"
#include "content/BackgroundControl.h"
#include "engine/Node.h"
#include "input/LetterTray.h"
#include "shell/MainSceneWorld.h"
#include "uikit/SafeSetActive.h"

namespace Quillet::testing {
namespace {

void SpeakArabic(MainSceneWorld& world) {
  world.platform.systemLanguage = "Arabic";
  world.platform.localeLanguageCode = "ar";
}

struct Screen {
  const char* name;
  std::function<void(MainSceneWorld&)> open;
  std::vector<const char*> nodes;  // each one's centre is mirrored in Arabic
};

const Screen kScreens[] = {
    {"home", [](MainSceneWorld&) {},
     {"SettingsButton", "CoinButton", "CoinIcon", "CoinText", "HomeChapterButton", "HomeChapterFrame",
      "HomeChapterTitle", "HomeChapterTrack", "HomeChapterArrow", "HomeStar"}},
    {"play", [](MainSceneWorld& w) { w.PlayFromHome(); },
     {"BackButton", "ChapterButton", "CoinButton", "CoinIcon", "DictionaryButton", "HintButton", "Price",
      "ShuffleButton", "BonusWordButton"}},
    {"levels",
     [](MainSceneWorld& w) {
       w.ReachLevel(3);  // two levels of chapter 1 done: its bar is partly filled
       w.Scenes().SwitchToSelectChapterScene();
       w.RunFor(0.8);
       w.Tap("ChapterItem1");
       w.RunFor(0.8);
     },
     {"LevelProgressFill", "LevelItem1", "LevelItem3"}},
    {"settings",
     [](MainSceneWorld& w) {
       w.Tap("SettingsButton");
       w.RunFor(1.0);
     },
     {"SoundSwitch", "MusicSwitch", "SettingsCloseButton"}},
};

// Every node named in `names`, by name, in the order given.
std::vector<engine::Vec2> Centres(MainSceneWorld& world, const std::vector<const char*>& names) {
  std::vector<engine::Vec2> centres;
  for (const char* name : names) centres.push_back(world.Centre(world.Get(name)));
  return centres;
}

TEST(RightToLeftTest, ArabicScreensAreTheMirrorImageOfTheEnglishOnes) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    std::vector<engine::Vec2> english, arabic;
    float width = 0;
    for (const bool rightToLeft : {false, true}) {
      MainSceneWorld world;
      if (rightToLeft) SpeakArabic(world);
      world.Open();
      screen.open(world);
      width = world.engine.ActiveScene()->Canvas().size.x;
      (rightToLeft ? arabic : english) = Centres(world, screen.nodes);
    }
    for (size_t i = 0; i < screen.nodes.size(); ++i) {
      SCOPED_TRACE(screen.nodes[i]);
      EXPECT_NEAR(arabic[i].x, width - english[i].x, 0.5f);
      EXPECT_NEAR(arabic[i].y, english[i].y, 0.5f);
    }
  }
}

TEST(RightToLeftTest, TheBoardAndTheWheelKeepTheirOwnOrder) {
  std::vector<engine::Vec2> wheel[2];
  for (const bool rightToLeft : {false, true}) {
    SCOPED_TRACE(rightToLeft ? "Arabic" : "English");
    MainSceneWorld world;
    if (rightToLeft) SpeakArabic(world);
    world.Open();
    world.PlayFromHome();
    ASSERT_EQ(BackgroundControl::is_ar_language, rightToLeft);
    // A horizontal word reads from its first letter: rightwards in English, leftwards in Arabic.
    const LetterGridLayout& board = *testing_support::Must(LetterGridLayout::Instance());
    bool checked = false;
    for (const LetterGridLayout::WordCells& entry : board.LevelPuzzle_CellDictionary) {
      if (entry.cells.size() < 2) continue;
      const engine::Vec2 first = world.Centre(entry.cells.front()->GetNode());
      const engine::Vec2 second = world.Centre(entry.cells[1]->GetNode());
      if (std::fabs(first.y - second.y) > 1.0f) continue;  // vertical
      EXPECT_EQ(second.x > first.x, !rightToLeft) << entry.word;
      checked = true;
    }
    EXPECT_TRUE(checked) << "no horizontal word on level 1";
    const LetterTray& tray = *testing_support::Must(world.Get("LetterTray").GetComponent<LetterTray>());
    for (const engine::Node* letter : tray.letterSlots) wheel[rightToLeft].push_back(world.Centre(*letter));
  }
  // Level 1 has three letters in both languages: slot i sits at the same place.
  ASSERT_EQ(wheel[0].size(), wheel[1].size());
  for (size_t i = 0; i < wheel[0].size(); ++i) {
    EXPECT_NEAR(wheel[1][i].x, wheel[0][i].x, 0.5f) << "slot " << i;
    EXPECT_NEAR(wheel[1][i].y, wheel[0][i].y, 0.5f) << "slot " << i;
  }
}


// A found word's tiles leave the bubble in the order it shows the word: the first letter's tile at
// the left end in English, at the right end in Arabic.
TEST(RightToLeftTest, AFoundWordsTilesLeaveTheBubbleInItsReadingOrder) {
  for (const bool rightToLeft : {false, true}) {
    SCOPED_TRACE(rightToLeft ? "Arabic" : "English");
    MainSceneWorld world;
    if (rightToLeft) SpeakArabic(world);
    world.ReachLevel(12);  // past the guides
    world.Open();
    world.PlayFromHome();
    const LetterGridLayout& board = *testing_support::Must(LetterGridLayout::Instance());
    const auto longest = std::max_element(board.LevelPuzzle_CellDictionary.begin(), board.LevelPuzzle_CellDictionary.end(),
                                          [](const auto& a, const auto& b) { return a.cells.size() < b.cells.size(); });
    ASSERT_NE(longest, board.LevelPuzzle_CellDictionary.end());
    ASSERT_GE(longest->cells.size(), 3u);
    const engine::Vec2 bubble = world.Centre(world.Get("PickupLetterTray"));
    ASSERT_TRUE(world.Swipe(longest->word)) << longest->word;
    world.Frame();
    const FlyWordController& flight = *testing_support::Must(FlyWordController::Instance());
    ASSERT_TRUE(flight.IsFlying());
    std::vector<float> xs;
    for (size_t i = 0; i < longest->cells.size(); ++i) xs.push_back(world.Centre(*flight.wordContainers[i]).x);
    // The first letter's tile at the reading order's start, each next one a step further on.
    EXPECT_EQ(xs.front() > bubble.x, rightToLeft);
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_EQ(xs[i] < xs[i - 1], rightToLeft) << "tile " << i;
  }
}

}  // namespace
}  // namespace Quillet::testing
