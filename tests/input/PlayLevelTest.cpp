// A level of the shipped English content played from the first stroke to the last word through
// the engine's pointer input alone, with the shipped bonus-word file: level words fly to the
// board, a bonus word is recorded, a repeat shakes its cells, a wrong word resets the combo, and
// the level completes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/GameLetterGridCell.h"
#include "content/LevelFileReader.h"
#include "engine/Resources.h"
#include "input/InputTestWorld.h"

namespace Quillet::testing {
namespace {

std::vector<WordLevel> ShippedEnglishLevels() {
  const std::string previous = engine::Resources::Root();
  engine::Resources::SetRoot(std::string(VERBOSA_SOURCE_DIR) + "/assets");
  const std::string text = SafetyUtils::Decompress("Data/usl");
  engine::Resources::SetRoot(previous);
  std::vector<WordLevel> levels;
  std::string error;
  if (!LevelFileReader::Parse(text, levels, error)) ADD_FAILURE() << error;
  return levels;
}


TEST(PlayLevel, TheSecondEnglishLevelFromFirstStrokeToLastWord) {
  std::vector<WordLevel> levels = ShippedEnglishLevels();
  ASSERT_GE(levels.size(), 3u);
  // Level 2 of the shipped content: the wheel W N O, the words WON and NOW, the bonus word OWN.
  const WordLevel& level = levels[1];
  ASSERT_EQ(level.words, "WNO");
  ASSERT_EQ(level.puzzleItems.size(), 2u);

  InputWorld world(levels, InputWorld::ShippedAssets{});
  world.store.SetInt(GameData::lastPlayingLevelOrderKey, 2);
  world.store.SetInt(GameData::currentUnlockLevelKey, 2);
  world.StartSession();
  ASSERT_TRUE(world.dictionary->TablesReady());
  ASSERT_TRUE(world.dictionary->Match("OWN"));
  world.ShowPlayView();
  world.RunFor(1.0);  // the board and the wheel appear
  ASSERT_EQ(world.views.tray->letterSlots.size(), 3u);
  world.Take();

  const auto cellsOf = [&world](const std::string& word) { return *world.board->CellsOf(word); };
  const auto revealed = [&](const std::string& word) {
    for (const GameLetterGridCell* cell : cellsOf(word)) {
      if (!cell->isReveal) return false;
    }
    return true;
  };

  // A level word: its letters fly to the board.
  world.Spell(u"WON");
  EXPECT_FALSE(revealed("WON"));  // still in the air
  world.RunFor(1.0);
  EXPECT_TRUE(revealed("WON"));
  EXPECT_EQ(world.Combo(), 1);

  // The same word again: its cells shake and the combo starts over.
  world.Spell(u"WON");
  world.RunFor(0.05);
  for (const GameLetterGridCell* cell : cellsOf("WON")) EXPECT_NE(cell->viewRect->Transform().localRotation, 0.0f);
  EXPECT_EQ(world.Combo(), 0);
  world.RunFor(1.0);

  // The shipped bonus word.
  world.Spell(u"OWN");
  EXPECT_EQ(world.dictionary->playerDiscoveredBonusWord, (std::vector<std::string>{"OWN"}));
  EXPECT_EQ(world.store.GetString(GameData::bonusDictionaryWordKey, ""), "OWN");
  EXPECT_EQ(world.Combo(), 1);

  // Letters that spell nothing.
  world.Spell(u"NWO");
  EXPECT_EQ(world.Combo(), 0);
  world.RunFor(1.0);

  // The last word: input stops at once, the level completes once its letters have landed.
  world.Spell(u"NOW");
  EXPECT_TRUE(world.views.gesture->disableGesture);
  world.Spell(u"OWN");  // ignored
  EXPECT_TRUE(world.views.evaluator->pickupedWords.empty());
  world.RunFor(1.5);
  EXPECT_TRUE(revealed("NOW"));
  EXPECT_EQ(world.completeSceneSwitches, 1);
  EXPECT_EQ(world.Combo(), 0);
  EXPECT_EQ(world.data->LastPlayingLevelOrder(), 3);
  EXPECT_FALSE(world.store.HasKey(GameData::matchLevelWordKey));

  EXPECT_EQ(world.TakeSounds(),
            (std::vector<std::string>{"slide1", "slide2", "slide3", "game_word_right",    //
                                      "slide1", "slide2", "slide3", "game_word_already",  //
                                      "slide1", "slide2", "slide3", "game_word_bonus",    //
                                      "slide1", "slide2", "slide3", "game_word_wrong",    //
                                      "slide1", "slide2", "slide3", "game_word_right"}));
}

}  // namespace
}  // namespace Quillet::testing
