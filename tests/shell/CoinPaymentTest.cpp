// Every way coins are paid, in the main scene, frame by frame on the engine clock: one payment
// makes one coin shower, each coin that lands is heard, and the counter on the bar steps up only
// as the coins land, ending on the new balance.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "audio/SoundKey.h"
#include "board/GameInfoHolder.h"
#include "dictionary/WordDictionary.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "progress/CoinFlight.h"
#include "progress/DailyRewardViewController.h"
#include "progress/PlayerCoinText.h"
#include "shell/MainSceneWorld.h"
#include "shell/UIViewAnimatableButton.h"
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

namespace Quillet::testing {
namespace {

// --- the worst moments of each reward --------------------------------------------------------

void CollectCoins(const engine::Node& node, std::vector<const engine::Node*>& out) {
  if (node.IsDestroying()) return;
  if (node.Name() == "coinPrefab") out.push_back(&node);
  for (size_t i = 0; i < node.ChildCount(); ++i) CollectCoins(node.Child(i), out);
}

std::vector<const engine::Node*> LiveCoins(const MainSceneWorld& w) {
  std::vector<const engine::Node*> coins;
  if (engine::Scene* scene = w.engine.ActiveScene()) CollectCoins(scene->Root(), coins);
  return coins;
}

bool Under(const engine::Node& node, const engine::Node* ancestor) {
  for (const engine::Node* at = &node; at != nullptr; at = at->Parent()) {
    if (at == ancestor) return true;
  }
  return false;
}

// Why a coin still to be seen flying is out of place, or "" when it is where it should be: it
// flies under a hidden parent, under a screen that is no longer shown, or under a popup or
// page laid over it (the popup's own coins are in place).
std::string Stray(MainSceneWorld& w, const engine::Node& coin) {
  const engine::Image* image = coin.GetImage();
  if (image == nullptr || image->color.a <= 0.01f) return {};  // landed, about to go
  if (!coin.ActiveInHierarchy()) return "a hidden coin still flies";
  const std::vector<engine::Node*>& popups = w.Interface().currentPresendingViewObjectStack;
  if (!popups.empty() && !Under(coin, popups.back())) return "a coin flies under " + popups.back()->Name();
  const UISceneStateMachine* presenting = w.Scenes().PresentingSceneFSM();
  for (size_t slot = 0; slot < w.Scenes().SceneObjects.size(); ++slot) {
    const engine::Node* screen = w.Scenes().SceneObjects[slot];
    if (screen == nullptr || !Under(coin, screen)) continue;
    if (presenting == nullptr || SceneSlot(presenting->type) != slot) return "a coin flies under the screen " + screen->Name() + " that left";
  }
  return {};
}

void Back(MainSceneWorld& w) {
  w.engine.GetInput().PressBack();
  w.Frame();
  w.Frame();
}

void TapNode(MainSceneWorld& w, const engine::Node& node) {
  const engine::Vec2 at = w.Centre(node);
  w.engine.GetInput().SetPointer(true, at);
  w.Frame();
  w.engine.GetInput().SetPointer(false, at);
  w.Frame();
}

void RunUntil(MainSceneWorld& w, const std::function<bool()>& reached, const char* what) {
  for (int frame = 0; frame < 900 && !reached(); ++frame) w.Frame();
  ASSERT_TRUE(reached()) << "never reached: " << what;
}

// Level 11 with its eight bonus words at 5 coins each: a payout of 40 in 8 coins, starting
// 0.8 s after the screen is prepared and landing its last coin after the next button shows.
void FindLevelElevensBonusWords(MainSceneWorld& w) {
  testing_support::Must(GameConfig::Instance())->BonusWordRewardCoins = 5.0f;
  FindBonusWords(w, 8);
}

// From the last word to the level end's count-up of its brilliance.
void SolveIntoTheCountUp(MainSceneWorld& w) {
  bool counting = false;
  auto watch = testing_support::Must(GameData::Instance())->onBrilliancePointChange.Scoped([&counting] { counting = true; });
  Solve(w);
  RunUntil(w, [&] { return counting; }, "the brilliance count-up");
  w.Frame();
  ASSERT_LT(std::stoi(w.TextOf("CompleteBrillianceText")), testing_support::Must(GameData::Instance())->BrilliancePoint())
      << "the count-up ended already";
}

// ... into the bonus payout, at the moment the next button shows with coins still in the air.
void SolveIntoThePayout(MainSceneWorld& w) {
  bool launched = false;
  auto watch = CoinFlight::onCoinsLaunched.Scoped([&launched](const engine::Node*, int, double) { launched = true; });
  Solve(w);
  RunUntil(w, [&] { return launched; }, "the bonus payout");
  RunUntil(w, [&] { return w.Get("NextButton").ActiveInHierarchy(); }, "the next button");
  ASSERT_FALSE(LiveCoins(w).empty()) << "the payout ended before the next button showed";
}

void ToTheChapterEnd(MainSceneWorld& w) {
  w.PlayFromHome();
  Solve(w);
  RunUntil(w, [&] { return w.Screen() == "GameComplete" && w.Get("NextButton").ActiveInHierarchy(); },
           "the chapter end's collect button");
  w.RunFor(0.2);
}

void IntoTheChapterShower(MainSceneWorld& w) {
  w.Tap("NextButton");
  w.RunFor(0.15);
}

void IntoTheVideoShower(MainSceneWorld& w) {
  Watched();
  w.RunFor(0.15);
}

void IntoTheGiftsShower(MainSceneWorld& w) {
  w.Tap("GiftBox1");
  w.RunFor(2.0);
  w.Tap("CollectButton");
  w.RunFor(0.15);
}

engine::Node& FreeCoinsButton(MainSceneWorld& w, const char* name) {
  return *testing_support::Must(w.Get("FreeCoinsPanel").FindByName(name), name);
}

// The free-coins popup's watch button, then the video watched to its end.
void IntoTheFreeCoinsShower(MainSceneWorld& w) {
  TapNode(w, FreeCoinsButton(w, "WatchButton"));
  IntoTheVideoShower(w);
}

struct Moment {
  const char* name;
  float paid;                                     // what the moment pays, all told
  std::function<void(MainSceneWorld&)> before;    // the store before the launch
  std::function<void(MainSceneWorld&)> setUp;     // up to the reward moment
  std::function<void(MainSceneWorld&)> worst;     // into its worst moment
  std::function<void(MainSceneWorld&)> act;       // the tap or key then; nullptr: the game is killed
  std::function<void(MainSceneWorld&)> goOn;      // what the player does next, if anything
  const char* screen;                             // where the player ends up
};

const auto kReachLevel11 = [](MainSceneWorld& w) { w.ReachLevel(11); };
const auto kReachLevel5 = [](MainSceneWorld& w) { w.ReachLevel(5); };
const auto kNoCoins = [](MainSceneWorld& w) { w.store.SetFloat(GameData::playerCointKey, 0.0f); };
const auto kNewDay = [](MainSceneWorld& w) { w.store.DeleteKey(GUIDateTime::AnotherDayKey); };
const auto kTapNext = [](MainSceneWorld& w) { w.Tap("NextButton"); };
const auto kTapDictionary = [](MainSceneWorld& w) { w.Tap("CompleteDictionaryButton"); };
const auto kNextLater = [](MainSceneWorld& w) {
  RunUntil(w, [&] { return w.Get("NextButton").ActiveInHierarchy(); }, "the next button");
  w.Tap("NextButton");
};
const auto kBackThenNext = [](MainSceneWorld& w) {
  Back(w);
  kNextLater(w);
};
const auto kToTheGift = [](MainSceneWorld& w) {
  PutTheGiftAside(w);
  OpenThirtyCoinGift(w);
};
const auto kCollectLater = [](MainSceneWorld& w) {
  RunUntil(w, [&] { return w.Get("CollectButton").ActiveInHierarchy(); }, "the collect button");
  w.Tap("CollectButton");
};

const Moment kMoments[] = {
    {"next during the count-up", 40.0f, kReachLevel11, FindLevelElevensBonusWords, SolveIntoTheCountUp, kTapNext,
     kNextLater, "GamePlay"},
    {"the dictionary during the count-up", 40.0f, kReachLevel11, FindLevelElevensBonusWords, SolveIntoTheCountUp,
     kTapDictionary, kBackThenNext, "GamePlay"},
    {"back during the count-up", 40.0f, kReachLevel11, FindLevelElevensBonusWords, SolveIntoTheCountUp, Back,
     kNextLater, "GamePlay"},
    {"next during the bonus payout", 40.0f, kReachLevel11, FindLevelElevensBonusWords, SolveIntoThePayout, kTapNext,
     nullptr, "GamePlay"},
    {"the dictionary during the bonus payout", 40.0f, kReachLevel11, FindLevelElevensBonusWords, SolveIntoThePayout,
     kTapDictionary, kBackThenNext, "GamePlay"},
    {"back during the bonus payout", 40.0f, kReachLevel11, FindLevelElevensBonusWords, SolveIntoThePayout, Back,
     kNextLater, "GamePlay"},
    // Two showers at once: the chapter's reward leaves while the bonus words' coins still land.
    {"next at a chapter's end during the bonus payout", 75.0f + 50.0f, [](MainSceneWorld& w) { w.ReachLevel(10); },
     [](MainSceneWorld& w) {
       GameConfig& config = *testing_support::Must(GameConfig::Instance());
       config.BonusWordRewardCoins = 25.0f;   // 75 in ten coins, landing after the button shows
       config.StarWordLetterRewardCoins = 0;  // the level's special word pays nothing here
       FindBonusWords(w, 3);
     },
     SolveIntoThePayout, kTapNext, nullptr, "GamePlay"},
    {"a kill during the count-up", 40.0f, kReachLevel11, FindLevelElevensBonusWords, SolveIntoTheCountUp, nullptr,
     nullptr, "Home"},
    {"a kill during the bonus payout", 40.0f, kReachLevel11, FindLevelElevensBonusWords, SolveIntoThePayout, nullptr,
     nullptr, "Home"},
    {"back during the chapter's shower", 50.0f, kReachLevel5, ToTheChapterEnd, IntoTheChapterShower, Back, nullptr,
     "GamePlay"},
    {"next again during the chapter's shower", 50.0f, kReachLevel5, ToTheChapterEnd, IntoTheChapterShower, kTapNext,
     nullptr, "GamePlay"},
    {"a kill during the chapter's shower", 50.0f, kReachLevel5, ToTheChapterEnd, IntoTheChapterShower, nullptr, nullptr,
     "Home"},
    {"closing the free coins while the video pays", 25.0f, kNoCoins, RefuseAHintForWantOfCoins, IntoTheFreeCoinsShower,
     [](MainSceneWorld& w) { TapNode(w, FreeCoinsButton(w, "CloseButton")); }, nullptr, "GamePlay"},
    {"back while the free coins' video pays", 25.0f, kNoCoins, RefuseAHintForWantOfCoins, IntoTheFreeCoinsShower, Back,
     nullptr, "GamePlay"},
    {"a kill while the free coins' video pays", 25.0f, kNoCoins, RefuseAHintForWantOfCoins, IntoTheFreeCoinsShower,
     nullptr, nullptr, "Home"},
    {"a kill while the play screen's video pays", 25.0f, nullptr, [](MainSceneWorld& w) { w.PlayFromHome(); },
     IntoTheVideoShower, nullptr, nullptr, "Home"},
    {"a second tap on the gift while it opens", 30.0f, kNewDay, kToTheGift,
     [](MainSceneWorld& w) {
       w.Tap("GiftBox1");
       w.RunFor(0.2);
     },
     [](MainSceneWorld& w) { w.Tap("GiftBox1"); }, kCollectLater, "Home"},
    {"another gift tapped while the first opens", 30.0f, kNewDay, kToTheGift,
     [](MainSceneWorld& w) {
       w.Tap("GiftBox1");
       w.RunFor(0.1);
     },
     [](MainSceneWorld& w) { w.Tap("GiftBox0"); }, kCollectLater, "Home"},
    // The gift put aside half open and taken up again from home.
    {"back while the gift opens", 30.0f, kNewDay, kToTheGift,
     [](MainSceneWorld& w) {
       w.Tap("GiftBox1");
       w.RunFor(0.3);
     },
     Back,
     [](MainSceneWorld& w) {
       w.Tap("HomeGiftButton");
       kCollectLater(w);
     },
     "Home"},
    {"a kill while the gift's coins fly", 30.0f, kNewDay, kToTheGift, IntoTheGiftsShower, nullptr, nullptr, "Home"},
    {"a kill while the gift's video pays", 60.0f, kNewDay, kToTheGift,
     [](MainSceneWorld& w) {
       w.Tap("WatchVideoButton");
       IntoTheVideoShower(w);
     },
     nullptr, nullptr, "Home"},
};

// The game opened again on what the killed one had stored (nothing of the run is closed down:
// no component hears of its end).
std::unique_ptr<MainSceneWorld> Relaunch(std::unique_ptr<MainSceneWorld> killed) {
  const std::vector<engine::SettingEntry> stored = killed->store.Entries();
  killed.reset();
  auto world = std::make_unique<MainSceneWorld>();
  world->store.DeleteAll();
  for (const engine::SettingEntry& entry : stored) {
    switch (entry.type) {
      case engine::SettingType::Int: world->store.SetInt(entry.key, std::stoi(entry.value)); break;
      case engine::SettingType::Float: world->store.SetFloat(entry.key, std::stof(entry.value)); break;
      case engine::SettingType::String: world->store.SetString(entry.key, entry.value); break;
    }
  }
  world->Open();
  return world;
}

TEST(CoinPayment, AtTheWorstMomentOfEachRewardTheCoinsArePaidOnceAndNothingIsLeftFlying) {
  for (const Moment& moment : kMoments) {
    SCOPED_TRACE(moment.name);
    auto world = std::make_unique<MainSceneWorld>();
    if (moment.before) moment.before(*world);
    world->Open();
    MakeVideosReady();
    moment.setUp(*world);
    if (::testing::Test::HasFatalFailure()) return;
    const float balanceBefore = testing_support::Must(GameData::Instance())->CoinBalance();
    moment.worst(*world);
    if (::testing::Test::HasFatalFailure()) return;
    // The level's brilliance, added or still kept for the next launch: it is added once.
    const GameData& then = *testing_support::Must(GameData::Instance());
    const int brilliance = then.BrilliancePoint() + then.PendingPayoutBrilliance();
    if (moment.act) {
      moment.act(*world);
    } else {
      world = Relaunch(std::move(world));
    }
    MainSceneWorld& w = *world;
    std::string stray;
    float shown = 0.0f;
    bool steppedBack = false;  // nothing is spent here: the counter only counts up
    const auto watchCoins = [&](double seconds) {
      for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
        w.Frame();
        for (const engine::Node* coin : LiveCoins(w)) {
          if (stray.empty()) stray = Stray(w, *coin);
        }
        const std::string text = w.TextOf("CoinText");
        if (text.empty()) continue;
        const float now = std::stof(text);
        steppedBack = steppedBack || now < shown;
        shown = now;
      }
    };
    watchCoins(3.0);
    if (moment.goOn) {
      moment.goOn(w);
      if (::testing::Test::HasFatalFailure()) return;
      watchCoins(3.0);
    }
    EXPECT_EQ(stray, "");
    EXPECT_FALSE(steppedBack) << "the counter stepped back";
    EXPECT_TRUE(LiveCoins(w).empty()) << "coins left behind";
    const GameData& data = *testing_support::Must(GameData::Instance());
    EXPECT_FLOAT_EQ(data.CoinBalance() - balanceBefore, moment.paid) << "paid once, none lost";
    EXPECT_EQ(w.TextOf("CoinText"), CoinLabelText(data.CoinBalance())) << "the counter ends on the balance";
    EXPECT_FALSE(w.store.HasKey(GameData::pendingPayoutCoinsKey)) << "a payout left for the next launch";
    EXPECT_FALSE(w.store.HasKey(GameData::pendingPayoutBrillianceKey)) << "brilliance left for the next launch";
    EXPECT_EQ(data.BrilliancePoint(), brilliance) << "the level's brilliance added once";
    EXPECT_EQ(w.Screen(), moment.screen);
    EXPECT_TRUE(w.Interface().currentPresendingViewObjectStack.empty()) << "a popup stayed up";
    if (w.Screen() == "GamePlay") {
      const UIViewAnimatableButton* bonus = w.Interface().BarButton(UIViewController::kBonusWordButton);
      EXPECT_TRUE(bonus != nullptr && bonus->didEnter) << "the play screen lost its bonus button";
    }
  }
}

}  // namespace
}  // namespace Quillet::testing
