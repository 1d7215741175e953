// Every way coins are paid, in the main scene, frame by frame on the engine clock: one payment
// makes one coin shower, each coin that lands is heard, and the counter on the bar steps up only
// as the coins land, ending on the new balance.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "audio/SoundKey.h"
#include "board/GameInfoHolder.h"
#include "dictionary/WordDictionary.h"
#include "engine/Node.h"
#include "progress/CoinFlight.h"
#include "progress/DailyRewardViewController.h"
#include "shell/MainSceneWorld.h"
#include "state/GUIDateTime.h"
#include "state/GameConfig.h"
#include "state/GameData.h"
#include "support/Must.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/ServiceLinks.h"

namespace Quillet::testing {
namespace {

// A rewarded video is always ready and plays at once; the test says when it was watched. (The
// next main scene wires its own again.)
void MakeVideosReady() {
  ServiceLinks::links().showRewardAd = [] {};
  ServiceLinks::links().isRewardADReady = [] { return true; };
}

void Watched() { GUIEventHandler::Instance()->onRewardVideoCompleted.Raise(); }

void Solve(MainSceneWorld& world) {
  std::string error;
  ASSERT_TRUE(ScriptSupport::SolveLevel(world.engine, [&] { world.Frame(); }, error)) << error;
}

// Home's gift button opens the day's gift, a 30-coin gift.
void OpenThirtyCoinGift(MainSceneWorld& w) {
  w.Tap("HomeGiftButton");
  w.RunFor(0.5);
  ASSERT_TRUE(w.Get("DailyRewardPanel").ActiveInHierarchy());
  auto* daily = w.Get("DailyRewardPanel").GetComponent<DailyRewardViewController>();
  ASSERT_NE(daily, nullptr);
  daily->dailyReward = {"coins", 30, 1};
}

// The day's gift closed unopened at launch, so that home's gift button brings it back later.
void PutTheGiftAside(MainSceneWorld& w) {
  w.RunFor(2.0);
  ASSERT_TRUE(w.Get("DailyRewardPanel").ActiveInHierarchy());
  w.Interface().TryHidePresendingView();
  w.RunFor(0.5);
}

void RefuseAHintForWantOfCoins(MainSceneWorld& w) {
  w.PlayFromHome();
  w.Tap("HintButton");
  w.RunFor(0.8);
  ASSERT_TRUE(w.Get("FreeCoinsPanel").ActiveInHierarchy());
}

// From home, the first `count` bonus words of the reached level (level 7 has 2, level 11 has 8).
void FindBonusWords(MainSceneWorld& w, size_t count) {
  w.PlayFromHome();
  const WordDictionary& dictionary = *testing_support::Must(WordDictionary::Instance());
  const auto level = dictionary.AllLevelBonusWord().find(testing_support::Must(GameInfoHolder::Instance())->currentLevel().order);
  ASSERT_NE(level, dictionary.AllLevelBonusWord().end());
  ASSERT_GE(level->second.size(), count);
  for (size_t i = 0; i < count; ++i) {
    const std::string word(level->second[i]);
    ASSERT_TRUE(w.Swipe(word)) << word;
    w.RunFor(1.5);
  }
  ASSERT_EQ(dictionary.playerDiscoveredBonusWord.size(), count);
}

void SolveUntilThePayoutLeaves(MainSceneWorld& w) {
  bool launched = false;
  auto watch = CoinFlight::onCoinsLaunched.Scoped([&launched](const engine::Node*, int, double) { launched = true; });
  Solve(w);
  for (int frame = 0; frame < 600 && !launched; ++frame) w.Frame();
  ASSERT_TRUE(launched) << "no payout after the level";
}

struct Payment {
  const char* name;
  float paid;                                   // coins the payment brings, all told
  int coins;                                    // coins its one shower flies (0: no shower)
  std::function<void(MainSceneWorld&)> before;  // the store before the launch
  std::function<void(MainSceneWorld&)> setUp;   // up to the moment of paying
  std::function<void(MainSceneWorld&)> pay;     // the coins are paid during this
};

const Payment kPayments[] = {
    {"the free-coins video", 25.0f, 5, [](MainSceneWorld& w) { w.store.SetFloat(GameData::playerCointKey, 0.0f); },
     RefuseAHintForWantOfCoins, [](MainSceneWorld&) { Watched(); }},
    {"a free-coins video that pays nothing", 0.0f, 0,
     [](MainSceneWorld& w) { w.store.SetFloat(GameData::playerCointKey, 0.0f); },
     [](MainSceneWorld& w) {
       testing_support::Must(GameConfig::Instance())->VideoRewardCoins = 0.0f;
       RefuseAHintForWantOfCoins(w);
     },
     [](MainSceneWorld&) { Watched(); }},
    {"the play screen's video button", 25.0f, 5, nullptr, [](MainSceneWorld& w) { w.PlayFromHome(); },
     [](MainSceneWorld&) { Watched(); }},
    // The video's own 25 coins and the gift's extra 35 are one payment of twice the gift, even
    // after the play screen was visited (its coin places are known then).
    {"the daily gift's video, after playing", 60.0f, 10,
     [](MainSceneWorld& w) { w.store.DeleteKey(GUIDateTime::AnotherDayKey); },
     [](MainSceneWorld& w) {
       PutTheGiftAside(w);
       w.PlayFromHome();
       w.Tap("BackButton");
       w.RunFor(1.0);
       OpenThirtyCoinGift(w);
       w.Tap("WatchVideoButton");
     },
     [](MainSceneWorld&) { Watched(); }},
    {"the daily gift's video, straight from launch", 60.0f, 10,
     [](MainSceneWorld& w) { w.store.DeleteKey(GUIDateTime::AnotherDayKey); },
     [](MainSceneWorld& w) {
       PutTheGiftAside(w);
       OpenThirtyCoinGift(w);
       w.Tap("WatchVideoButton");
     },
     [](MainSceneWorld&) { Watched(); }},
    {"the daily gift collected", 30.0f, 6, [](MainSceneWorld& w) { w.store.DeleteKey(GUIDateTime::AnotherDayKey); },
     [](MainSceneWorld& w) {
       PutTheGiftAside(w);
       OpenThirtyCoinGift(w);
       w.Tap("GiftBox1");  // its middle box opens and shows the gift
       w.RunFor(2.0);
     },
     [](MainSceneWorld& w) { w.Tap("CollectButton"); }},
    {"the chapter reward", 50.0f, 10, [](MainSceneWorld& w) { w.ReachLevel(5); },
     [](MainSceneWorld& w) {
       w.PlayFromHome();
       Solve(w);
       w.RunFor(3.0);
       ASSERT_EQ(w.Screen(), "GameComplete");
     },
     [](MainSceneWorld& w) { w.Tap("NextButton"); }},
    // Credited when its last coin lands, but counted in coin by coin all the same; flown as
    // every payment is, however many words pay.
    {"the bonus words' payout", 4.0f, 1, [](MainSceneWorld& w) { w.ReachLevel(7); },
     [](MainSceneWorld& w) { FindBonusWords(w, 2); }, SolveUntilThePayoutLeaves},
    {"eight bonus words' payout", 40.0f, 8, [](MainSceneWorld& w) { w.ReachLevel(11); },
     [](MainSceneWorld& w) {
       testing_support::Must(GameConfig::Instance())->BonusWordRewardCoins = 5.0f;
       FindBonusWords(w, 8);
     },
     SolveUntilThePayoutLeaves},
};

TEST(CoinPayment, EachPaymentIsOneShowerHeardCoinByCoinAndCountedInAsItLands) {
  const std::string coinClip = SoundKey::ResourceName(SoundKey::coin);
  for (const Payment& payment : kPayments) {
    SCOPED_TRACE(payment.name);
    MainSceneWorld world;
    if (payment.before) payment.before(world);
    world.Open();
    MakeVideosReady();
    payment.setUp(world);
    if (::testing::Test::HasFatalFailure()) return;
    const GameData& data = *testing_support::Must(GameData::Instance());
    const float balanceBefore = data.CoinBalance();
    const auto counter = [&] { return std::stof(world.TextOf("CoinText")); };
    ASSERT_FLOAT_EQ(counter(), balanceBefore);

    std::vector<int> showers;
    int arrivals = 0;
    auto launched = CoinFlight::onCoinsLaunched.Scoped(
        [&showers](const engine::Node*, int coins, double) { showers.push_back(coins); });
    auto landed = CoinFlight::onCoinArrived.Scoped([&arrivals](const engine::Node*) { ++arrivals; });
    world.audio.ClearCalls();
    const auto coinSounds = [&] {
      const std::vector<std::string> played = world.audio.PlayedClips();
      return static_cast<int>(std::count(played.begin(), played.end(), coinClip));
    };

    payment.pay(world);
    EXPECT_EQ(arrivals, 0) << "a coin landed as it left";
    EXPECT_FLOAT_EQ(counter(), balanceBefore) << "the counter moved before any coin landed";
    int steps = 0;  // frames on which the counter moved
    for (int frame = 0; frame < 120; ++frame) {
      const int landedBefore = arrivals;
      const float shownBefore = counter();
      world.Frame();
      if (counter() != shownBefore) {
        ++steps;
        EXPECT_GT(arrivals, landedBefore) << "the counter moved on frame " << frame << " with no coin landing";
      }
    }
    // Counted in, not jumped to: several coins move it on more than one frame.
    EXPECT_GE(steps, std::min(payment.coins, 2)) << "the counter jumped";
    EXPECT_FLOAT_EQ(data.CoinBalance() - balanceBefore, payment.paid);
    EXPECT_FLOAT_EQ(counter(), data.CoinBalance()) << "the counter ends on the balance";
    if (payment.coins > 0) {
      EXPECT_EQ(showers.size(), 1u) << "one payment, one shower";
      if (!showers.empty()) {
        EXPECT_EQ(showers.front(), payment.coins);
      }
    } else {
      EXPECT_TRUE(showers.empty()) << "a shower for nothing paid";
    }
    const int flown = std::accumulate(showers.begin(), showers.end(), 0);
    EXPECT_EQ(arrivals, flown) << "every coin lands";
    EXPECT_EQ(coinSounds(), arrivals) << "every coin that lands is heard";
  }
}

}  // namespace
}  // namespace Quillet::testing
