/*
 * Tests the tables of callable slots through which the game's parts reach each other. Wiring alone
 * must fill the required slots, and with no scene open they must answer with quiet defaults. Once
 * the main scene is open, the same slots must return values from its live objects. Gaps show up as
 * a list of missing links or as captured log text.
 */
#include "shell/GameLinks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainSceneWorld.h"
#include "board/BoardLinks.h"
#include "content/LevelData.h"
#include "engine/Link.h"
#include "engine/Log.h"
#include "state/GameConfig.h"
#include "state/GameData.h"
#include "uikit/ServiceLinks.h"
#include "uikit/ShellLinks.h"
#include "support/Must.h"

namespace Quillet {
namespace {

using testing::MainSceneWorld;

TEST(GameLinksTest, TheWiringFillsEveryRequiredSlot) {
  WireGameLinks();
  EXPECT_EQ(engine::MissingRequiredLinks(), std::vector<std::string>{});
}

TEST(GameLinksTest, WithoutTheirPartsTheSlotsDoNothingAndAnswerNothing) {
  WireGameLinks();
  engine::LogCapture log;
  // Returns nothing to compare, so the log expectation at the end is what covers this call.
  ShellLinks::links().switchToHomeScene();
  EXPECT_FALSE(ShellLinks::links().isPopupViewAboutToShow());
  EXPECT_EQ(ServiceLinks::links().UIBannerAdHeight(), 0.0f);
  EXPECT_FALSE(BoardLinks::links().canChargeHint());
  EXPECT_EQ(BoardLinks::links().pickupNewLevelWordEvent(), nullptr);
  EXPECT_EQ(GameData::links().levelCount(), 0);
  EXPECT_EQ(GameData::links().rateCompletedEvent(), nullptr);
  EXPECT_FALSE(log.Contains("is not set"));
}

TEST(GameLinksTest, TheMainSceneWakesWithEverySlotFilledAndReachingItsPart) {
  MainSceneWorld world;
  // Must exist before Open(), because the check it listens for runs as the scene wakes.
  engine::LogCapture log;
  world.Open();
  EXPECT_FALSE(log.Contains("is not set")) << "the check after the main scene woke found a gap";
  // The progress store checks levels against the catalogue and prices hints by the configuration.
  ASSERT_NE(LevelData::Instance(), nullptr);
  EXPECT_EQ(GameData::links().levelCount(), testing_support::Must(LevelData::Instance())->LevelCount());
  ASSERT_NE(GameConfig::Instance(), nullptr);
  EXPECT_EQ(GameData::links().hintRequiredCoins(), testing_support::Must(GameConfig::Instance())->HintRequiredCoins);
  // The same slot answers false without its parts, so true here shows it reaches a live one.
  EXPECT_TRUE(BoardLinks::links().canChargeHint());
}

TEST(GameLinksTest, ASlotLeftEmptyIsNamedAfterTheMainSceneWakes) {
  MainSceneWorld world;
  engine::LogCapture log;
  world.Open();
  // A part that forgot its slot: the same check the main scene runs names it.
  ShellLinks::links().openMainDictionary = nullptr;
  // Called by hand because the scene's own check ran inside Open(), before the slot was emptied.
  EXPECT_FALSE(engine::CheckRequiredLinks("after the main scene woke"));
  EXPECT_TRUE(log.Contains("Link ShellLinks.openMainDictionary is not set after the main scene woke"));
}

}  // namespace
}  // namespace Quillet
