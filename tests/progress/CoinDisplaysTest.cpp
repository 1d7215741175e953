// The coin balance label, the brilliance count-up, the video caption and the play screen's coin
// shower.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Prefabs.h"
#include "progress/BrilliancePointText.h"
#include "progress/CoinFlight.h"
#include "progress/LabelText.h"
#include "progress/PlayerCoinManager.h"
#include "progress/PlayerCoinText.h"
#include "progress/RewardTestWorld.h"
#include "progress/VideoCoinText.h"

namespace Quillet {
namespace {

using testing::RewardWorld;

// Checks the displays that follow the player's coins and points: each test puts a label or a play
// screen on a RewardWorld, changes the balance or score through the world's data, and steps frames
// to see what the label shows. Configuration comes first, because the labels stay empty until it
// is applied and a frame has run. Text usually follows a change within the same call, while
// pulses, counting and coin flights need time to pass. With coins in flight the two part: the
// balance is credited at once and the label catches up as they land.
struct CoinLabel {
  engine::Node* pulse = nullptr;  // the parent rectangle
  engine::Node* label = nullptr;
  PlayerCoinText* text = nullptr;

  explicit CoinLabel(engine::Node& root) {
    pulse = &root.AddChild("CoinBar");
    label = &pulse->AddChild("CoinText");
    label->AddText();
    text = &label->AddComponent<PlayerCoinText>();
  }
  std::string Shown() const { return LabelOf(label); }
  // The pulse scales the parent, so that whatever sits beside the label on the counter swells with
  // it.
  float Scale() const { return pulse->Transform().localScale.x; }
};

TEST(PlayerCoinText, ShowsNothingUntilTheConfigurationIsAppliedThenTheBalance) {
  RewardWorld world;
  CoinLabel coins(world.Root());
  // Frames alone must not fill the label: the balance stays hidden until the configuration is
  // there.
  world.RunFor(0.2);
  EXPECT_EQ(coins.Shown(), "");
  world.ApplyConfig();
  world.Step();
  EXPECT_EQ(coins.Shown(), "200");
}

TEST(PlayerCoinText, SpendingChangesTheTextWithoutAPulseAndHalvesShowOneDecimal) {
  RewardWorld world;
  world.ApplyConfig();
  CoinLabel coins(world.Root());
  world.Step();
  world.data->SpendCoin(12.5f);
  // 200 - 12.5 = 187.5; whole balances are shown without a decimal part.
  EXPECT_EQ(coins.Shown(), "187.5");
  // The scale is checked after every frame, so that even a short or late pulse would be noticed.
  for (int i = 0; i < 30; ++i) {
    world.Step();
    EXPECT_FLOAT_EQ(coins.Scale(), 1.0f);
  }
}

TEST(PlayerCoinText, AGainPulsesAndASecondGainDuringThePulseRestartsIt) {
  RewardWorld world;
  world.ApplyConfig();
  CoinLabel coins(world.Root());
  world.Step();
  world.data->GetCoin(25);
  EXPECT_EQ(coins.Shown(), "225");
  // A change made between frames starts its tweens' clock at the next frame.
  world.RunFor(0.3 + RewardWorld::kFrame);
  EXPECT_NEAR(coins.Scale(), 1.2f, 1e-4);
  world.RunFor(0.1);  // on the way back down
  const float falling = coins.Scale();
  // Makes sure the second gain arrives while the first pulse is falling, which is the case under
  // test.
  EXPECT_LT(falling, 1.2f);
  world.data->GetCoin(5);
  EXPECT_EQ(coins.Shown(), "230");
  world.RunFor(0.3 + RewardWorld::kFrame);
  EXPECT_NEAR(coins.Scale(), 1.2f, 1e-4) << "the new pulse rises again";
  // The fall back to 1.0 is over within 0.25 s of the peak.
  world.RunFor(0.25);
  EXPECT_FLOAT_EQ(coins.Scale(), 1.0f);
}

struct BrillianceLabel {
  engine::Node* label = nullptr;
  BrilliancePointText* text = nullptr;
  explicit BrillianceLabel(engine::Node& root) {
    label = &root.AddChild("BrillianceText");
    label->AddText();
    text = &label->AddComponent<BrilliancePointText>();
  }
  std::string Shown() const { return LabelOf(label); }
};

TEST(BrilliancePointText, CountsUpOneStepAFrame) {
  struct Case {
    int start;
    int increase;
    std::vector<std::string> frames;  // the label from the frame of the change on
  };
  // The step is a tenth of the increase in whole numbers, but at least 1. For 37 it is 3: ten
  // steps reach 30 and the eleventh jumps to the total, so the remainder is not lost. For 4 it is
  // 1, and the count ends early after four steps. With no increase the label stays put.
  const Case cases[] = {
      {0, 37, {"3", "6", "9", "12", "15", "18", "21", "24", "27", "30", "37", "37"}},
      {100, 4, {"101", "102", "103", "104", "104"}},
      {0, 10, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "10"}},
      {50, 0, {"50", "50"}},
  };
  for (const Case& c : cases) {
    RewardWorld world;
    world.ApplyConfig();
    // Set before the label exists, so it opens on this value without counting up to it.
    world.data->SetBrilliancePoint(c.start);
    BrillianceLabel points(world.Root());
    world.Step();
    ASSERT_EQ(points.Shown(), std::to_string(c.start));
    world.data->SetBrilliancePoint(c.start + c.increase);
    // The first value is read without a frame in between, as the count takes its first step on the
    // change itself.
    std::vector<std::string> seen{points.Shown()};
    for (size_t i = 1; i < c.frames.size(); ++i) {
      world.Step();
      seen.push_back(points.Shown());
    }
    EXPECT_EQ(seen, c.frames) << "increase " << c.increase;
  }
}

TEST(BrilliancePointText, DisabledWhileCountingItStopsAndShowsTheTotalWhenBack) {
  RewardWorld world;
  world.ApplyConfig();
  BrillianceLabel points(world.Root());
  world.Step();
  world.data->SetBrilliancePoint(40);
  world.RunFor(3 * RewardWorld::kFrame);
  const std::string stopped = points.Shown();
  // An increase of 40 gives steps of 4: one at the change and three in the frames since, 4 x 4 =
  // 16.
  EXPECT_EQ(stopped, "16");
  points.label->SetActive(false);
  world.RunFor(0.2);
  EXPECT_EQ(points.Shown(), stopped);
  points.label->SetActive(true);
  // Coming back does not resume the count at 20; the label goes straight to the total.
  world.Step();
  EXPECT_EQ(points.Shown(), "40");
  // Enabled again, one change counts up once (not once per set-up).
  world.data->SetBrilliancePoint(45);
  world.Step();
  // The step for 5 is 1, so the label shows 41 at the change and 42 a frame later. A listener
  // registered twice would have taken it further.
  EXPECT_EQ(points.Shown(), "42");
}

TEST(VideoCoinText, ShowsAPlusAndTheConfiguredVideoReward) {
  const std::pair<float, const char*> cases[] = {{25.0f, "+25"}, {12.5f, "+12.5"}};
  for (const auto& [reward, expected] : cases) {
    RewardWorld world;
    engine::Node& caption = world.Root().AddChild("VideoCoins");
    caption.AddText();
    caption.AddComponent<VideoCoinText>();
    world.config->VideoRewardCoins = reward;
    world.Step();
    // The reward is already in the configuration object, but the caption waits for it to be
    // applied.
    EXPECT_EQ(LabelOf(&caption), "");
    world.ApplyConfig();
    world.Step();
    EXPECT_EQ(LabelOf(&caption), expected);
  }
}

// The play screen's shower: places as the scene manager fills them.
struct ShowerScreen {
  engine::Node* playView = nullptr;
  engine::Node* place = nullptr;
  engine::Node* target = nullptr;
  PlayerCoinManager* coins = nullptr;

  explicit ShowerScreen(RewardWorld& world) {
    playView = &world.Root().AddChild("PlayView");
    place = &playView->AddChild("CoinGenerationPlace");
    // The place is 200 wide and high, which sets how far from its centre at (0, -300) a coin may
    // start.
    place->Transform().sizeDelta = {200, 200};
    place->Transform().anchoredPosition = {0, -300};
    target = &playView->AddChild("CoinTarget");
    target->Transform().anchoredPosition = {-400, 850};
    coins = &world.Root().Child(0).AddComponent<PlayerCoinManager>();
    coins->playViewPlace = playView;
    coins->coinGeneratePlace = place;
    coins->coinTarget = target;
  }
  // Gives the coins not yet being destroyed, in child order. The list is a copy of pointers, so a
  // caller may destroy coins while going through it, but must ask again after frames have run.
  std::vector<engine::Node*> Coins() const {
    std::vector<engine::Node*> out;
    for (size_t i = 0; i < playView->ChildCount(); ++i) {
      engine::Node& child = playView->Child(i);
      if (child.Name() == "coinPrefab" && !child.IsDestroying()) out.push_back(&child);
    }
    return out;
  }
};

TEST(PlayerCoinManager, TheShowerFliesFiveCoinsFromAroundThePlaceIntoTheTarget) {
  RewardWorld world;
  world.ApplyConfig();
  ShowerScreen screen(world);
  screen.coins->PlayCoinAnimation();
  const std::vector<engine::Node*> coins = screen.Coins();
  ASSERT_EQ(coins.size(), 5u);
  for (engine::Node* coin : coins) {
    const engine::Vec2 at = coin->Transform().anchoredPosition;
    // Half of 200 to each side: x lies between -100 and 100, and y between -400 and -200.
    EXPECT_LE(std::abs(at.x), 100.0f);
    EXPECT_LE(std::abs(at.y + 300.0f), 100.0f);
    EXPECT_GE(coin->Transform().localScale.x, 0.7692308f);
    EXPECT_LE(coin->Transform().localScale.x, 0.7769231f);
  }
  // The first coin lands after its 0.5 s flight; the last, 4 x 0.02 s later.
  world.RunFor(0.5 + RewardWorld::kFrame);
  // Compared in world space, so the check does not depend on which parent each node hangs from.
  const engine::Vec2 goal = screen.target->WorldPosition();
  EXPECT_NEAR(coins.front()->WorldPosition().x, goal.x, 1e-3);
  EXPECT_NEAR(coins.front()->WorldPosition().y, goal.y, 1e-3);
  EXPECT_FLOAT_EQ(coins.front()->GetImage()->color.a, 0.0f) << "faded out as it lands";
  // The last coin lands at 0.08 + 0.5 = 0.58 s and is gone at 0.68 s. The pointers taken earlier
  // may be dead by now, so the coins are looked up afresh.
  world.RunFor(0.1 + 0.08 + RewardWorld::kFrame);
  EXPECT_TRUE(screen.Coins().empty()) << "each coin goes 0.1 s after it landed";
}

// The reward is credited at once, but the label counts it in as the coins land: nothing before
// the first arrives, a step with each, the exact balance with the last.
TEST(PlayerCoinText, AGainWhileCoinsFlyIsCountedInAsTheyLand) {
  RewardWorld world;
  world.ApplyConfig();
  ShowerScreen screen(world);
  // As on the bar: the coins fly to the icon beside the label, both on the pulsing counter.
  CoinLabel label(*screen.playView);
  label.pulse->Transform().anchoredPosition = {-400, 850};
  // The target hangs on the counter that pulses, so it moves with the scale while coins are still
  // on their way to it.
  screen.coins->coinTarget = &label.pulse->AddChild("CoinIcon");
  world.Step();
  ASSERT_EQ(label.Shown(), "200");
  screen.coins->PlayerWatchRewardVideo();
  EXPECT_FLOAT_EQ(world.data->CoinBalance(), 225.0f);
  world.RunFor(0.4);
  EXPECT_EQ(label.Shown(), "200") << "no coin has landed yet";
  world.RunFor(0.1 + RewardWorld::kFrame);
  const int first = std::stoi(label.Shown());
  // The first of five coins adds a part of the 25 only. The exact share is left open; what matters
  // is that the label is strictly between the old and the new balance.
  EXPECT_GT(first, 200);
  EXPECT_LT(first, 225);
  // By now 0.6 s have passed and the last coin landed at 0.58 s, so the label must show the exact
  // balance.
  world.RunFor(0.1);
  EXPECT_EQ(label.Shown(), "225");
}

// Coins that go with their screen before they land: the label does not stay half-way.
TEST(PlayerCoinText, CoinsThatNeverLandLeaveTheLabelOnTheBalance) {
  RewardWorld world;
  world.ApplyConfig();
  ShowerScreen screen(world);
  CoinLabel label(*screen.playView);
  screen.coins->coinTarget = &label.pulse->AddChild("CoinIcon");
  world.Step();
  screen.coins->PlayerWatchRewardVideo();
  world.RunFor(0.5 + RewardWorld::kFrame);
  // Asserted, not merely expected: unless the label stands half-way at this point, the rest of the
  // test would prove nothing.
  ASSERT_NE(label.Shown(), "200") << "the first coin has landed";
  ASSERT_NE(label.Shown(), "225");
  // Removes the coins still in flight, whose landings would have brought the label up to 225.
  for (engine::Node* coin : screen.Coins()) coin->Destroy();
  world.RunFor(0.3);
  EXPECT_EQ(label.Shown(), "225");
}

TEST(PlayerCoinText, ASpendingFloatsItsAmountAwayFromTheCounter) {
  RewardWorld world;
  world.ApplyConfig();
  CoinLabel coins(world.Root());
  world.Step();
  world.data->SpendCoin(25.0f);
  EXPECT_EQ(coins.Shown(), "175") << "spending shows at once";
  const engine::Node* spend = coins.pulse->FindByName("SpendText");
  ASSERT_NE(spend, nullptr);
  EXPECT_TRUE(spend->ActiveSelf());
  EXPECT_EQ(LabelOf(spend->FindByName("Amount")), "-25");
  // Taken before any time passes, so the drift is measured from the very start.
  const float startY = spend->Transform().anchoredPosition.y;
  world.RunFor(PlayerCoinText::kSpendSeconds * 0.5);
  EXPECT_LT(spend->Transform().anchoredPosition.y, startY) << "drifting down, away from the counter";
  world.RunFor(PlayerCoinText::kSpendSeconds * 0.5 + RewardWorld::kFrame * 2);
  // The amount is hidden and not destroyed, which is why the same node can be looked at again
  // after the gain.
  EXPECT_FALSE(spend->ActiveSelf());
  world.data->GetCoin(10);
  EXPECT_FALSE(spend->ActiveSelf()) << "a gain shows no amount";
}

TEST(PlayerCoinManager, NoShowerWhileAPlaceIsMissingButTheVideoStillPays) {
  RewardWorld world;
  world.ApplyConfig();
  ShowerScreen screen(world);
  // With one place missing the shower is left out as a whole, but the reward does not depend on
  // it: 200 + 25 = 225, and 250 after the second video.
  screen.coins->coinTarget = nullptr;
  screen.coins->PlayerWatchRewardVideo();
  EXPECT_TRUE(screen.Coins().empty());
  EXPECT_FLOAT_EQ(world.data->CoinBalance(), 225.0f);
  screen.coins->coinTarget = screen.target;
  screen.coins->PlayerWatchRewardVideo();
  EXPECT_EQ(screen.Coins().size(), 5u);
  EXPECT_FLOAT_EQ(world.data->CoinBalance(), 250.0f) << "credited at once, before the coins land";
}

}  // namespace
}  // namespace Quillet
