/*
 * Calls the hub's raising methods and checks what subscribers and linked functions receive, in
 * which order, and what the calls leave in the saved state. The first test puts a hub of its own
 * on a bare node, while the others use the one a BoardWorld owns after StartSession. Observers
 * come in two kinds: Scoped handlers on the hub's events, whose handles stay in locals until the
 * test ends, and plain functions stored in the static links(). Several tests append to a shared
 * list, so that one comparison covers both the set of calls and their order.
 */
#include "board/GameEventController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "state/GUITypedStore.h"

namespace Quillet {
namespace {

using testing::BoardWorld;

TEST(GameEventControllerTest, RaisingWithoutSubscribersDoesNothing) {
  BoardWorld world;
  // Comparing the number of entries before and after catches a key being added or removed by any
  // of the calls below.
  const auto before = world.store.Entries().size();
  engine::Node& node = world.NewNode("Hub");
  GameEventController& hub = node.AddComponent<GameEventController>();
  // Not started yet: no wiring, no subscriber anywhere.
  hub.WordCollectCompleted();
  hub.PickupStarWord(4);
  // Even a null argument has to pass through without harm when nobody is subscribed.
  hub.AddWord(nullptr);
  hub.AddAnchorPoint({1, 2, 3}, true);
  hub.UpdateLastAnchorPoint({1, 2, 3});
  hub.RemoveAnchorPoint(true);
  hub.RemoveAnchorPointAtIndex(2);
  hub.FingerLeftScreen();
  hub.OneWordToGo();
  EXPECT_EQ(world.store.Entries().size(), before);
}

TEST(GameEventControllerTest, LiftingTheFingerEvaluatesBeforeThePathIsCleared) {
  BoardWorld world;
  world.StartSession();
  std::vector<std::string> order;
  // The handlers are attached in the reverse of the expected order, so the result shows the order
  // in which the hub raises the events, not the order of subscription.
  auto a = world.hub->onCleanAllSelectWord.Scoped([&] { order.push_back("clean"); });
  auto b = world.hub->onFingerLeftScreen.Scoped([&] { order.push_back("finger"); });
  world.hub->FingerLeftScreen();
  EXPECT_EQ(order, (std::vector<std::string>{"finger", "clean"}));
  order.clear();
  // Clearing the path directly must not report a lifted finger as well.
  world.hub->CleanAllAnchorPoints();
  EXPECT_EQ(order, (std::vector<std::string>{"clean"}));
}

TEST(GameEventControllerTest, ArgumentsReachTheHandlers) {
  BoardWorld world;
  world.StartSession();
  Vector3 added;
  bool finger = false;
  // The flags and this index start at values the calls never pass, so a handler that was not
  // reached fails the checks.
  int index = -1;
  bool atLast = false;
  int animations = 0;
  auto s1 = world.hub->onAddAnchorPoint.Scoped([&](Vector3 p, bool f) { added = p; finger = f; });
  auto s2 = world.hub->onRemoveSelectWordAtIndex.Scoped([&](int32_t i) { index = i; });
  auto s3 = world.hub->onRemoveAnchorPoint.Scoped([&](bool last) { atLast = last; });
  auto s4 = world.hub->afterAddWordAnimation.Scoped([&] { ++animations; });
  world.hub->AddAnchorPoint({1.5f, -2.0f, 1.0f}, true);
  world.hub->RemoveAnchorPointAtIndex(3);
  world.hub->RemoveAnchorPoint(true);
  // The flight's end raises the event whatever delay it passes.
  for (const float delay : {0.0f, 0.3f, -1.0f}) world.hub->OnAddWordAnimationComplete(delay);
  // Three raises from the loop plus this one give the expected 4.
  world.hub->InvokeAfterAddWordAnimation();
  EXPECT_EQ(added, (Vector3{1.5f, -2.0f, 1.0f}));
  EXPECT_TRUE(finger);
  EXPECT_EQ(index, 3);
  EXPECT_TRUE(atLast);
  EXPECT_EQ(animations, 4);
}

TEST(GameEventControllerTest, StartWiringRunsInItsFixedOrder) {
  BoardWorld world;
  std::vector<std::string> calls;
  auto& links = GameEventController::links();
  links.showBonusWordBtn = [&] { calls.push_back("ShowBonusWordBtn"); };
  links.foundNewBonusWord = [&] { calls.push_back("FoundNewBonusWord"); };
  links.guideBonusWordReveal = [&] { calls.push_back("guide"); };
  links.failToHintReaction = [&] { calls.push_back("refused"); };
  links.disableButtonOnGameComplete = [&] { calls.push_back("disableButtons"); };
  links.sceneManagerLevelCompleted = [&] { calls.push_back("sceneManager"); };
  world.StartSession();
  // A link installed after the hub started is still called, in its place.
  links.reportHintUse = [&] { calls.push_back("ReportHintUse(" + std::to_string(world.data->HintTimes()) + ")"); };

  world.hub->BonusWordReveal();
  world.hub->FailToHint();
  world.hub->WordCollectCompleted();
  // The linked function reads the count when it is called, so the 1 in its entry shows that the
  // hint was counted before it was reported.
  world.hub->PlayerUseHint();
  EXPECT_EQ(calls, (std::vector<std::string>{"ShowBonusWordBtn", "FoundNewBonusWord", "guide", "refused",
                                              "disableButtons", "sceneManager", "ReportHintUse(1)"}));
  EXPECT_EQ(world.data->HintTimes(), 1);
}

TEST(GameEventControllerTest, LevelCompletionSavesTheLevelBeforeDeletingItsWords) {
  BoardWorld world;
  world.store.SetString(GameData::matchLevelWordKey, "CAT");
  world.store.SetString(GameData::HintWordSaveKey, "CAR");
  world.store.SetString(GameData::HintWordIndexSaveKey, "1");
  world.store.SetString(GameData::bonusDictionaryWordKey, "TAR");
  world.StartSession();
  // The orders checked below are relative to this start: completing level 1 leaves 1 as the
  // completed level while the saved order already says 2.
  ASSERT_EQ(world.holder->currentLevel().order, 1);

  world.hub->LevelCompleted();
  EXPECT_EQ(world.holder->completedLevel.order, 1);
  EXPECT_EQ(world.holder->lastUnlockLevel, 1);
  EXPECT_EQ(world.data->LastPlayingLevelOrder(), 2);
  for (const auto key : {GameData::matchLevelWordKey, GameData::HintWordSaveKey, GameData::HintWordIndexSaveKey,
                         GameData::bonusDictionaryWordKey}) {
    EXPECT_FALSE(world.store.HasKey(key)) << key;
  }

  // LevelCompleted has just removed these keys, so they are written again to show that
  // BeforeGoToNextLevel deletes them by itself.
  world.store.SetString(GameData::matchLevelWordKey, "NET");
  world.store.SetString(GameData::bonusDictionaryWordKey, "TEN");
  world.hub->BeforeGoToNextLevel();
  EXPECT_FALSE(world.store.HasKey(GameData::matchLevelWordKey));
  EXPECT_FALSE(world.store.HasKey(GameData::bonusDictionaryWordKey));
}

}  // namespace
}  // namespace Quillet
