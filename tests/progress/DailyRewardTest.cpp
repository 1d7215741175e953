// The daily gift (draw, reveal, the three ways to collect, half price) and the free-coins popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GameEventController.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/TextShaper.h"
#include "progress/DailyRewardBox.h"
#include "progress/DailyRewardViewController.h"
#include "progress/LabelText.h"
#include "progress/PlayerCoinManager.h"
#include "progress/RewardTestWorld.h"
#include "progress/RewardVideoFreeCoinView.h"
#include "state/GUIDateTime.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/ServiceLinks.h"
#include "uikit/ShellLinks.h"

namespace Quillet {
namespace {

using testing::RewardWorld;

TEST(DailyRewardDraw, TheFirstEntryWhoseThresholdIsAboveTheDraw) {
  const std::vector<DailyRewardItem> table{{"coins", 10, 60}, {"coins", 20, 30}, {"halfprice", 30, 10}};
  EXPECT_EQ(DailyRewardViewController::Thresholds(table), (std::vector<float>{600.0f, 900.0f, 1000.0f}));
  const std::pair<int, int> cases[] = {{0, 10}, {599, 10}, {600, 20}, {899, 20}, {900, 30}, {999, 30}};
  for (const auto& [draw, count] : cases) {
    EXPECT_EQ(DailyRewardViewController::Pick(table, draw).count, count) << "draw " << draw;
  }
  const std::vector<DailyRewardItem> zeros{{"coins", 10, 0}, {"coins", 20, 0}};
  for (int draw : {0, 500, 999}) EXPECT_EQ(DailyRewardViewController::Pick(zeros, draw).count, 10);
  const DailyRewardItem none = DailyRewardViewController::Pick({}, 3);
  EXPECT_EQ(none.type, "coins");
  EXPECT_EQ(none.count, 0);
}

// The daily panel on a home screen, with the interface hub, the coin manager, a coin balance
// target, a recording popup stack and an ad that plays when asked.
class DailyScreen {
 public:
  explicit DailyScreen(RewardWorld& world, std::vector<DailyRewardItem> table) : world_(world) {
    GameData::language_congratulation = "Congratulations!";
    engine::Node& managers = world.Root().Child(0);
    hub = &managers.AddComponent<GUIEventHandler>();
    coins = &managers.AddComponent<PlayerCoinManager>();
    engine::Node& home = world.Root().AddChild("Home");
    engine::Node& target = home.AddChild("CoinText");
    target.SetTag("CoinTarget");
    target.Transform().anchoredPosition = {-380, 860};
    world.config->DailyReward = std::move(table);
    world.ApplyConfig();
    ShellLinks::links().pushViewToPresendingStack = [this](engine::Node& node) { stack.push_back(&node); };
    ShellLinks::links().popPresendingViewMatchObject = [this](engine::Node& node) {
      if (!stack.empty() && stack.back() == &node) stack.pop_back();
    };
    ServiceLinks::links().showRewardAd = [this] { ++videoRequests; };
    ServiceLinks::links().isRewardADReady = [] { return true; };
    panel = &DailyRewardViewController::Build(home);
    daily = panel->GetComponent<DailyRewardViewController>();
    free = &RewardVideoFreeCoinView::Build(home);
    coins->freeCoinsPanel = free;
    world.Step();
  }
  // The world's scene outlives this screen: its popups pop themselves while it is torn down, and
  // must not reach this screen's stack then.
  ~DailyScreen() {
    ShellLinks::links().pushViewToPresendingStack = [](engine::Node&) {};
    ShellLinks::links().popPresendingViewMatchObject = [](engine::Node&) {};
  }
  DailyScreen(const DailyScreen&) = delete;
  DailyScreen& operator=(const DailyScreen&) = delete;

  void Open() {
    panel->SetActive(true);
    world_.Step();
  }
  engine::Node* Find(const char* name) const { return world_.Root().FindByName(name); }
  // Picks a box and waits for the collect button.
  void PickAndReveal(const char* box = "GiftBox1") {
    world_.Tap(*Find(box));
    world_.RunFor(2.0);
  }
  float Balance() const { return world_.data->CoinBalance(); }

  GUIEventHandler* hub = nullptr;
  PlayerCoinManager* coins = nullptr;
  engine::Node* panel = nullptr;
  DailyRewardViewController* daily = nullptr;
  engine::Node* free = nullptr;
  std::vector<engine::Node*> stack;
  int videoRequests = 0;

 private:
  RewardWorld& world_;
};

TEST(DailyRewardViewController, ThePickedBoxOpensAndTheOthersGo) {
  RewardWorld world;
  DailyScreen screen(world, {{"coins", 50, 1}});
  screen.Open();
  EXPECT_EQ(screen.stack, std::vector<engine::Node*>{screen.panel});
  EXPECT_EQ(world.TakeSounds(), std::vector<std::string>{"dailyreward"});
  world.Tap(*screen.Find("GiftBox2"));
  EXPECT_EQ(world.TakeSounds(), std::vector<std::string>{"click"});  // the box clicks as it is picked
  world.RunFor(0.4);
  EXPECT_EQ(screen.Find("GiftBox0"), nullptr);
  EXPECT_EQ(screen.Find("GiftBox1"), nullptr);
  EXPECT_NE(screen.Find("GiftBox2"), nullptr);
  EXPECT_EQ(LabelOf(screen.Find("Message")), "Congratulations!");
  // The box reaches the middle 0.65 s after the tap and opens.
  world.RunFor(0.3);
  EXPECT_EQ(world.TakeSounds(), std::vector<std::string>{"openbox"});
  EXPECT_TRUE(screen.Find("Sparkle0")->ActiveSelf());
  world.RunFor(0.2);
  EXPECT_TRUE(screen.Find("RewardCoins")->ActiveSelf());
  EXPECT_EQ(LabelOf(screen.Find("RewardText")), "+50");
  world.RunFor(1.2);
  EXPECT_FALSE(screen.Find("Sparkle0")->ActiveSelf());
  EXPECT_EQ(screen.Find("GiftBox2"), nullptr) << "the opened box gives way to the reward";
  EXPECT_FALSE(screen.Find("WatchVideoButton")->ActiveSelf());
  EXPECT_TRUE(screen.Find("CollectButton")->ActiveSelf());
  EXPECT_EQ(screen.Find("CollectButton")->Transform().anchoredPosition, (engine::Vec2{0, 60}));
  EXPECT_FLOAT_EQ(screen.Balance(), 200.0f) << "nothing paid before collecting";
}

TEST(DailyRewardViewController, AFiftyCoinRewardPaysByEachPathOnce) {
  enum class Path { Collect, VideoWatched, VideoCutShort };
  struct Case {
    Path path;
    float balance;  // from 200, the generic 25-coin video credit included
  };
  for (const Case c : {Case{Path::Collect, 250.0f}, Case{Path::VideoWatched, 300.0f}, Case{Path::VideoCutShort, 250.0f}}) {
    RewardWorld world;
    DailyScreen screen(world, {{"coins", 50, 1}});
    screen.Open();
    if (c.path == Path::Collect) {
      screen.PickAndReveal();
      world.Tap(*screen.Find("CollectButton"));
      world.Tap(*screen.Find("CollectButton"));  // a second tap does nothing
    } else {
      world.Tap(*screen.Find("WatchVideoButton"));
      world.Tap(*screen.Find("WatchVideoButton"));
      EXPECT_EQ(screen.videoRequests, 1);
      if (c.path == Path::VideoWatched) screen.hub->RewardVideoCompleted();
      else screen.hub->RewardVideoInterrupted();
    }
    EXPECT_FLOAT_EQ(screen.Balance(), c.balance);
    world.RunFor(1.1);
    EXPECT_FALSE(screen.panel->ActiveSelf()) << "the panel goes a second after paying";
    EXPECT_TRUE(screen.stack.empty());
    // A rewarded video watched later elsewhere pays only its own coins.
    screen.hub->RewardVideoCompleted();
    EXPECT_FLOAT_EQ(screen.Balance(), c.balance + 25.0f);
    EXPECT_FALSE(screen.daily->VideoHandlersSubscribed());
  }
}

TEST(DailyRewardViewController, WithNoVideoReadyTheVideoTapIsNotSpent) {
  RewardWorld world;
  DailyScreen screen(world, {{"coins", 50, 1}});
  ServiceLinks::links().showRewardAd = nullptr;
  screen.Open();
  world.Tap(*screen.Find("WatchVideoButton"));
  EXPECT_FALSE(screen.daily->didClickWatchVideo);
  EXPECT_FALSE(screen.daily->VideoHandlersSubscribed());
  screen.PickAndReveal();
  world.Tap(*screen.Find("CollectButton"));
  EXPECT_FLOAT_EQ(screen.Balance(), 250.0f);
}

TEST(DailyRewardViewController, AHalfPriceRewardStartsItsPeriod) {
  RewardWorld world;
  DailyScreen screen(world, {{"halfprice", 30, 1}});
  screen.Open();
  screen.PickAndReveal("GiftBox0");
  EXPECT_TRUE(screen.Find("HalfPrice")->ActiveSelf());
  EXPECT_FALSE(screen.Find("RewardCoins")->ActiveSelf());
  EXPECT_EQ(LabelOf(screen.Find("HalfPriceText")), "12.5");
  EXPECT_EQ(LabelOf(screen.Find("NormalPriceText")), "25");
  EXPECT_EQ(LabelOf(screen.Find("HalfPriceMessage")), "Half price hints for 30 minutes!");
  world.Tap(*screen.Find("CollectButton"));
  EXPECT_EQ(world.store.GetInt(GameData::coundDownTimeKey, 0), 1800);
  EXPECT_TRUE(world.store.HasKey(GameData::HalfPriceCountDownKey));
  EXPECT_FLOAT_EQ(world.data->HintCostMultiply(), 0.5f);
  EXPECT_FLOAT_EQ(screen.Balance(), 200.0f);
}

std::string SpriteOf(engine::Node* node) {
  const engine::Image* image = node != nullptr ? node->GetImage() : nullptr;
  return image != nullptr ? image->sprite : std::string();
}

// The picked box opens before the reward shows: the lid flies off the open box, the rays burst.
TEST(DailyRewardViewController, TheBoxOpensBeforeTheRewardShows) {
  RewardWorld world;
  DailyScreen screen(world, {{"coins", 50, 1}});
  screen.Open();
  engine::Node* box = screen.Find("GiftBox1");
  world.Tap(*box);
  world.RunFor(0.6);
  EXPECT_FALSE(box->FindByName("Lid")->ActiveSelf()) << "closed until it reaches the middle";
  EXPECT_EQ(SpriteOf(box->FindByName("Box")), "ui/giftbox1");
  world.RunFor(0.1);  // opened at 0.65 s; the reward comes 0.15 s later
  EXPECT_EQ(SpriteOf(box->FindByName("Box")), "ui/giftopen1");
  engine::Node* lid = box->FindByName("Lid");
  ASSERT_NE(lid, nullptr);
  EXPECT_TRUE(lid->ActiveSelf());
  EXPECT_GT(lid->Transform().anchoredPosition.y, 20.0f) << "the lid is on its way up";
  EXPECT_TRUE(box->FindByName("Rays")->ActiveSelf());
  EXPECT_FALSE(screen.Find("RewardCoins")->ActiveSelf());
  world.RunFor(0.15);
  EXPECT_TRUE(screen.Find("RewardCoins")->ActiveSelf());
}

// Taps while the box opens: other boxes, the same box again, the back key and a second pick in the
// same moment neither pay twice nor stop the reveal; a panel closed mid-way and opened again
// shows its reward and pays it once.
TEST(DailyRewardViewController, TapsDuringTheOpeningBreakNothing) {
  RewardWorld world;
  DailyScreen screen(world, {{"coins", 50, 1}});
  screen.Open();
  engine::Node* picked = screen.Find("GiftBox1");
  engine::Node* other = screen.Find("GiftBox2");
  world.Tap(*picked);
  world.Tap(*picked);
  world.Tap(*other);
  // A second box picked by other means in the same moment is given up, not opened.
  other->GetComponent<DailyRewardBox>()->Select();
  world.RunFor(0.5);
  EXPECT_EQ(screen.Find("GiftBox0"), nullptr);
  EXPECT_EQ(screen.Find("GiftBox2"), nullptr);
  EXPECT_EQ(world.TakeSounds().size(), 2u) << "the dailyreward sound and one click";
  screen.daily->CloseView();  // the back key while the box is still moving
  world.RunFor(2.0);
  EXPECT_FALSE(screen.panel->ActiveSelf());
  EXPECT_EQ(world.TakeSounds(), std::vector<std::string>{"openbox"}) << "opened once";
  screen.Open();
  EXPECT_TRUE(screen.Find("CollectButton")->ActiveSelf());
  EXPECT_TRUE(screen.Find("RewardCoins")->ActiveSelf());
  world.Tap(*screen.Find("CollectButton"));
  world.Tap(*screen.Find("CollectButton"));
  EXPECT_FLOAT_EQ(screen.Balance(), 250.0f);
  EXPECT_TRUE(GUIDateTime::GiftTakenToday());
}

// A video asked for while the box opens, then the collect button the reveal shows: the gift is
// paid by whichever comes first, never by both.
TEST(DailyRewardViewController, AVideoAndTheCollectButtonNeverBothPay) {
  struct Case {
    bool videoFirst;
    float balance;  // from 200; the generic 25-coin video credit comes with every finished video
  };
  for (const Case c : {Case{true, 300.0f}, Case{false, 250.0f + 25.0f}}) {
    SCOPED_TRACE(c.videoFirst);
    RewardWorld world;
    DailyScreen screen(world, {{"coins", 50, 1}});
    screen.Open();
    world.Tap(*screen.Find("GiftBox0"));
    world.RunFor(0.3);
    world.Tap(*screen.Find("WatchVideoButton"));
    world.RunFor(1.7);  // the reveal goes on and shows the collect button
    ASSERT_TRUE(screen.Find("CollectButton")->ActiveSelf());
    if (c.videoFirst) {
      screen.hub->RewardVideoCompleted();
      world.Tap(*screen.Find("CollectButton"));
    } else {
      world.Tap(*screen.Find("CollectButton"));
      screen.hub->RewardVideoCompleted();
    }
    EXPECT_FLOAT_EQ(screen.Balance(), c.balance);
    world.RunFor(1.1);
    EXPECT_FALSE(screen.panel->ActiveSelf());
  }
}

TEST(DailyRewardViewController, TheBackKeyClosesThePanel) {
  RewardWorld world;
  DailyScreen screen(world, {{"coins", 50, 1}});
  screen.Open();
  screen.daily->CloseView();
  world.Step();
  EXPECT_FALSE(screen.panel->ActiveSelf());
  EXPECT_TRUE(screen.stack.empty());
}

TEST(RewardVideoFreeCoinView, TheMessageCarriesTheRewardAndTheIconSitsByItsDigits) {
  GameData::language_video_coins = "Watch a video to get {0} coins";
  EXPECT_EQ(RewardVideoFreeCoinView::Message(25, false), "Watch a video to get 25 coins");
  GameData::language_video_coins = "شاهد فيديو واحصل على لعبلعبلعبلعب عملة";
  const std::string shaped = RewardVideoFreeCoinView::Message(25, true);
  EXPECT_NE(shaped.find("25"), std::string::npos);
  EXPECT_EQ(shaped.find(engine::ShapeRightToLeft(RewardVideoFreeCoinView::kRightToLeftPlaceholder)), std::string::npos);
  const std::pair<float, std::optional<float>> icons[] = {
      {5, -35.0f}, {25, -18.0f}, {100, 0.0f}, {5000, 16.0f}, {20000, 33.0f}, {500000, 51.0f}, {0, std::nullopt},
      {1000000, std::nullopt}};
  for (const auto& [reward, x] : icons) EXPECT_EQ(RewardVideoFreeCoinView::CoinIconX(reward), x) << reward;
}

TEST(RewardVideoFreeCoinView, ARefusedHintOffersItAndAWatchedVideoPaysAndCloses) {
  RewardWorld world;
  GameData::language_video_coins = "Watch a video to get {0} coins";
  GameEventController& hub = world.Root().Child(0).AddComponent<GameEventController>();
  DailyScreen screen(world, {{"coins", 50, 1}});
  engine::LogCapture log;
  hub.FailToHint();
  world.Step();
  ASSERT_TRUE(screen.free->ActiveSelf());
  EXPECT_EQ(screen.stack, std::vector<engine::Node*>{screen.free});
  EXPECT_EQ(LabelOf(screen.free->FindByName("Message")), "Watch a video to get 25 coins");
  world.Tap(*screen.free->FindByName("WatchButton"));
  EXPECT_EQ(screen.videoRequests, 1);
  world.Tap(*screen.free->FindByName("CloseButton"));
  EXPECT_TRUE(screen.free->ActiveSelf()) << "waiting for the video";
  screen.hub->RewardVideoCompleted();
  EXPECT_FLOAT_EQ(screen.Balance(), 225.0f);
  EXPECT_TRUE(log.Contains("Reward:findcoin"));
  world.RunFor(0.7);
  EXPECT_TRUE(screen.free->ActiveSelf());
  world.RunFor(0.1);
  EXPECT_FALSE(screen.free->ActiveSelf());
  EXPECT_TRUE(log.Contains("Reward:closedialog"));
  EXPECT_TRUE(screen.stack.empty());
  // Closed, it no longer hears videos.
  screen.hub->RewardVideoCompleted();
  world.RunFor(1.0);
  EXPECT_FLOAT_EQ(screen.Balance(), 250.0f);
}

TEST(RewardVideoFreeCoinView, ACutShortVideoClosesAtOnceAndNoVideoLeavesItClosable) {
  RewardWorld world;
  DailyScreen screen(world, {{"coins", 50, 1}});
  screen.free->SetActive(true);
  world.Step();
  world.Tap(*screen.free->FindByName("WatchButton"));
  screen.hub->RewardVideoInterrupted();
  EXPECT_FALSE(screen.free->ActiveSelf());
  EXPECT_FLOAT_EQ(screen.Balance(), 200.0f);

  ServiceLinks::links().showRewardAd = nullptr;
  screen.free->SetActive(true);
  world.Step();
  world.Tap(*screen.free->FindByName("WatchButton"));
  world.Tap(*screen.free->FindByName("CloseButton"));
  EXPECT_FALSE(screen.free->ActiveSelf());
}

}  // namespace
}  // namespace Quillet
