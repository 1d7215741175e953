/*
 * Checks how hints, star letters, bonus words, chapters and videos move the coin balance. The
 * fixture puts the game data, the configuration and the coin manager on one node, with an
 * in-memory store behind them. Each operation is called on the manager, and its effect is read
 * back from the game data.
 */
#include "progress/PlayerCoinManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/FakePlatform.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "shell/GameLinks.h"
#include "state/GameConfig.h"
#include "state/GameData.h"

namespace Quillet {
namespace {

class PlayerCoinManagerTest : public ::testing::Test {
 protected:
  PlayerCoinManagerTest() {
    WireGameLinks();
    engine::Node& node = scene.Root().AddChild("Managers");
    data = &node.AddComponent<GameData>();
    config = &node.AddComponent<GameConfig>();
    coins = &node.AddComponent<PlayerCoinManager>();
    config->HintRequiredCoins = 25;
    config->StarWordLetterRewardCoins = 2;
    config->BonusWordRewardCoins = 5;
    config->ChapterRewardCoins = 30;
    config->VideoRewardCoins = 25;
    changes = data->onCoinBalanceChange.Scoped([this] { ++changeCount; });
  }

  engine::MemorySettingsStore store;
  engine::FakePlatform platform;
  // Declared after the store and platform it points to and before the scene, so the services
  // outlive the scene's components on teardown.
  engine::ScopedServices services{{&store, &platform, nullptr, nullptr}};
  engine::Scene scene;
  GameData* data = nullptr;
  GameConfig* config = nullptr;
  PlayerCoinManager* coins = nullptr;
  // Declared after the scene, so it is released before the game data whose event it listens to.
  engine::Subscription changes;
  int changeCount = 0;
};

TEST_F(PlayerCoinManagerTest, EachOperationMovesTheBalanceByItsConfiguredAmount) {
  struct Case {
    const char* name;
    std::function<void(PlayerCoinManager&)> operation;
    float expected;  // from the starting 200
  };
  // From 200: 200 - 25, 200 + 3 * 2, 200 + 2 * 5, 200 + 30 and 200 + 25.
  const Case cases[] = {
      {"hint", [](PlayerCoinManager& c) { c.PlayerUseAHint(); }, 175.0f},
      {"three star letters", [](PlayerCoinManager& c) { c.PlayerRevealStarWord(3); }, 206.0f},
      {"two bonus words", [](PlayerCoinManager& c) { c.PlayerFindBonusWord(2); }, 210.0f},
      {"chapter", [](PlayerCoinManager& c) { c.PlayerFinishChapter(); }, 230.0f},
      {"video", [](PlayerCoinManager& c) { c.PlayerWatchRewardVideo(); }, 225.0f},
  };
  for (const Case& c : cases) {
    data->SetCoinBalance(200.0f);
    // Zeroed after the balance is reset, so only the operation's own notification counts.
    changeCount = 0;
    c.operation(*coins);
    EXPECT_FLOAT_EQ(data->CoinBalance(), c.expected) << c.name;
    EXPECT_FLOAT_EQ(store.GetFloat(GameData::playerCointKey, 0), c.expected) << c.name;
    EXPECT_EQ(changeCount, 1) << c.name;
  }
}

TEST_F(PlayerCoinManagerTest, HalfPriceHintsLeaveHalfCoins) {
  data->SetHintCostMultiply(0.5f);
  EXPECT_FLOAT_EQ(PlayerCoinManager::HintPrice(), 12.5f);
  coins->PlayerUseAHint();
  // No balance is set here: a fresh store starts at 200, and 200 - 25 * 0.5 leaves 187.5.
  EXPECT_FLOAT_EQ(data->CoinBalance(), 187.5f);
  data->SetHintCostMultiply(1.0f);
  coins->PlayerUseAHint();
  EXPECT_FLOAT_EQ(data->CoinBalance(), 162.5f);
}

}  // namespace
}  // namespace Quillet
