/*
 * Checks how the current level is restored, replaced and advanced, and what each step does to the
 * store. Saved values are seeded before StartSession, because the level is restored there. After
 * that a test either calls SetCurrentLevel directly or raises LevelCompleted on the hub and then
 * calls GoToNextLevel. Completion moves the saved order on, but the current level stays until that
 * second call.
 */
#include "board/GameInfoHolder.h"

#include <gtest/gtest.h>

#include "BoardTestSupport.h"

namespace Quillet {
namespace {

using testing::BoardWorld;

TEST(GameInfoHolderTest, StartRestoresTheLastPlayedLevelAndKeepsItsFoundWords) {
  BoardWorld world;
  world.store.SetInt(GameData::lastPlayingLevelOrderKey, 2);
  world.store.SetInt(GameData::currentUnlockLevelKey, 2);
  world.store.SetString(GameData::matchLevelWordKey, "TEN");
  world.StartSession();
  ASSERT_TRUE(world.holder->HasCurrentLevel());
  EXPECT_EQ(world.holder->currentLevel().order, 2);
  EXPECT_EQ(world.store.GetString(GameData::matchLevelWordKey, ""), "TEN");
}

// A change is judged by the level's order: passing level 1 again raises no event and keeps its
// words, while level 3 does the full switch.
TEST(GameInfoHolderTest, ChangingTheLevelRecordsItAndDropsTheOldLevelsWords) {
  BoardWorld world;
  world.StartSession();
  int changes = 0;
  auto s = world.holder->onCurrentLevelChange.Scoped([&] { ++changes; });
  world.store.SetString(GameData::matchLevelWordKey, "CAT");
  world.store.SetString(GameData::HintWordSaveKey, "CAR");
  world.store.SetString(GameData::bonusDictionaryWordKey, "TAR");

  world.holder->SetCurrentLevel(world.catalogue[0]);  // the same order: stored only
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(world.store.HasKey(GameData::matchLevelWordKey));

  // Index 2 holds order 3, so this jumps over level 2, and the unlocked level follows straight to
  // 3.
  world.holder->SetCurrentLevel(world.catalogue[2]);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(world.holder->currentLevel().order, 3);
  EXPECT_EQ(world.data->LastPlayingLevelOrder(), 3);
  EXPECT_EQ(world.data->UnlockLevel(), 3);
  EXPECT_FALSE(world.store.HasKey(GameData::matchLevelWordKey));
  EXPECT_FALSE(world.store.HasKey(GameData::HintWordSaveKey));
  EXPECT_FALSE(world.store.HasKey(GameData::bonusDictionaryWordKey));
}

TEST(GameInfoHolderTest, NextLevelAfterCompletion) {
  BoardWorld world;
  world.StartSession();
  int before = 0;
  auto s = world.hub->onBeforeGotoNextLevel.Scoped([&] { ++before; });
  world.hub->LevelCompleted();
  EXPECT_EQ(world.holder->currentLevel().order, 1) << "completion alone does not move the board on";
  world.holder->GoToNextLevel();
  // The handler was attached before completion, so a count of 1 covers both steps together.
  EXPECT_EQ(before, 1);
  EXPECT_EQ(world.holder->currentLevel().order, 2);
}

TEST(GameInfoHolderTest, CompletingTheLastLevelOfTheCatalogueKeepsIt) {
  BoardWorld world;
  world.store.SetInt(GameData::lastPlayingLevelOrderKey, 3);
  world.store.SetInt(GameData::currentUnlockLevelKey, 3);
  world.StartSession();
  ASSERT_EQ(world.holder->currentLevel().order, 3) << "the last level of the catalogue is playable";
  world.hub->LevelCompleted();
  EXPECT_EQ(world.holder->lastUnlockLevel, 3);
  // The saved order must not run on to 4, which would restore no level at the next start.
  EXPECT_EQ(world.data->LastPlayingLevelOrder(), 3);
  world.holder->GoToNextLevel();
  EXPECT_EQ(world.holder->currentLevel().order, 3);
}

TEST(GameInfoHolderTest, AnOrderOutsideTheCatalogueRestoresNothing) {
  // The catalogue has three levels, so 4 is the first order past its end and 99 is far beyond it.
  for (const int stored : {4, 99}) {
    BoardWorld world;
    world.store.SetInt(GameData::lastPlayingLevelOrderKey, stored);
    world.StartSession();
    EXPECT_FALSE(world.holder->HasCurrentLevel()) << stored;
  }
  // An order of 0 or below never reaches the holder: the store's check at launch repairs it.
  for (const int stored : {0, -4}) {
    BoardWorld world;
    world.store.SetInt(GameData::lastPlayingLevelOrderKey, stored);
    world.StartSession();
    // Stops here if no level was restored, since the next line reads it.
    ASSERT_TRUE(world.holder->HasCurrentLevel()) << stored;
    EXPECT_EQ(world.holder->currentLevel().order, 1) << stored;
  }
}

}  // namespace
}  // namespace Quillet
