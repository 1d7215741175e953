// The bonus button (count, pulse, payout), the flying word, the notice banner and the bonus word
// list popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GameEventController.h"
#include "board/SceneManagerLinks.h"
#include "dictionary/WordDictionary.h"
#include "engine/Node.h"
#include "input/PickupedLetterHandler.h"
#include "input/WordInputHooks.h"
#include "progress/BonusDictionaryItem.h"
#include "progress/BonusDictionaryViewController.h"
#include "progress/BonusWordBtn.h"
#include "progress/FlyBonusWordController.h"
#include "progress/GameNofitication.h"
#include "progress/LabelText.h"
#include "progress/PlayerCoinManager.h"
#include "progress/RewardTestWorld.h"
#include "uikit/ShellLinks.h"

namespace Quillet {
namespace {

using testing::RewardWorld;

// Plays the bonus word features through a small play screen: a test builds a RewardWorld, puts a
// BonusScreen on it, acts as the game would by adding a word, spelling one again or raising a
// guide event, and then runs time forward to read labels, positions and the coin balance. The
// dictionary holds the found words, the button counts them and pays for them, and the flying word
// and the banner react to the same managers. Coins are counted among a node's direct children,
// leaving out those already being destroyed, since they stay in the tree for a while. The screen
// must go before its world, because it hooks itself into links shared by all tests.
int CoinsUnder(const engine::Node& node) {
  int coins = 0;
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    if (node.Child(i).Name() == "coinPrefab" && !node.Child(i).IsDestroying()) ++coins;
  }
  return coins;
}

// A play screen with the bonus button, the flying word and the notice banner, over the session
// managers the bonus words need.
class BonusScreen {
 public:
  explicit BonusScreen(RewardWorld& world) : world_(world) {
    GameData::language_bonus_word_already_found = "Bonus word already found";
    GameData::language_wrong_word_length = "Words need at least 3 letters";
    // The world's first child carries the session managers; the components the bonus words rely on
    // are added there before any part of the screen is built.
    engine::Node& managers = world.Root().Child(0);
    dictionary = &managers.AddComponent<WordDictionary>();
    hub = &managers.AddComponent<GameEventController>();
    coins = &managers.AddComponent<PlayerCoinManager>();
    evaluator = &managers.AddComponent<PickupedLetterHandler>();
    engine::Node& play = world.Root().AddChild("PlayView");
    // Made before the button, which is handed this node as the place its coins fly to.
    coinTarget = &play.AddChild("CoinTarget");
    coinTarget->Transform().anchoredPosition = {-400, 850};
    bar = &play.AddChild("ButtonBar");
    bar->Transform().anchoredPosition = {380, -700};
    button = &BonusWordBtn::Build(*bar, coinTarget);
    bonus = button->GetComponent<BonusWordBtn>();
    engine::Node& wordPlace = play.AddChild("WordPlace");
    wordPlace.Transform().anchoredPosition = {0, -100};
    flyLabel = &FlyBonusWordController::Build(wordPlace);
    fly = flyLabel->GetComponent<FlyBonusWordController>();
    banner = &GameNofitication::Build(play);
    // These slots are global and the lambdas hold this screen's address, so they must not stay in
    // place after it is gone; the destructor rewires them.
    SceneManagerLinks::links().onWordFlying = [this] { ++flyingStarts; };
    SceneManagerLinks::links().onWordStopFlying = [this] { ++flyingStops; };
    // The configuration is applied once every component exists, and one frame then lets them
    // start, so tests begin with a settled screen and a balance of 200.
    world.ApplyConfig();
    world.Step();
  }
  // The fakes above point at this screen, which goes before the world's scene: the slots lead
  // back to the game's targets (none left by then) for the scene's teardown.
  ~BonusScreen() { WireGameLinks(); }

  // Replaces the found words directly and refreshes the label. Going round AddWord means that no
  // word flies and no flight delays the count.
  void Found(std::vector<std::string> words) {
    dictionary->playerDiscoveredBonusWord = std::move(words);
    bonus->UpdateText();
  }
  // With no words to count the label is an empty string, not "0".
  std::string Count() const { return LabelOf(button->FindByName("BonusWordNumber")); }

  WordDictionary* dictionary = nullptr;
  GameEventController* hub = nullptr;
  PlayerCoinManager* coins = nullptr;
  PickupedLetterHandler* evaluator = nullptr;
  engine::Node* coinTarget = nullptr;
  engine::Node* bar = nullptr;
  engine::Node* button = nullptr;
  BonusWordBtn* bonus = nullptr;
  engine::Node* flyLabel = nullptr;
  FlyBonusWordController* fly = nullptr;
  engine::Node* banner = nullptr;
  int flyingStarts = 0;
  int flyingStops = 0;

 private:
  RewardWorld& world_;
};

TEST(BonusWordBtn, PaysEachFoundWordWhenTheLastCoinLands) {
  struct Case {
    int words;
    int coins;  // one for every 5 paid, at most 10, as every payment flies
    float paid;
  };
  // Each word pays 5 and sends one coin up to the cap of ten: 13 words pay 65 with 10 coins, so
  // the amount must come from the words and not from the coins in flight.
  for (const Case c : {Case{1, 1, 5.0f}, Case{3, 3, 15.0f}, Case{7, 7, 35.0f}, Case{13, 10, 65.0f}}) {
    RewardWorld world;
    BonusScreen screen(world);
    std::vector<std::string> words;
    for (int i = 0; i < c.words; ++i) words.push_back("WORD" + std::to_string(i));
    screen.Found(words);
    EXPECT_EQ(screen.Count(), std::to_string(c.words));
    screen.bonus->DeliverBonusCredit();
    EXPECT_EQ(CoinsUnder(*screen.button), c.coins) << c.words << " words";
    // The last coin starts (coins - 1) x 0.1 s late and flies 0.5 s.
    const double lastLands = (c.coins - 1) * 0.1 + 0.5;
    world.RunFor(lastLands - 0.05);
    EXPECT_FLOAT_EQ(world.data->CoinBalance(), 200.0f) << "nothing paid before the last coin lands";
    // Passes the landing by two frames, as tweens begun between frames start their clock at the
    // next one.
    world.RunFor(0.05 + 2 * RewardWorld::kFrame);
    EXPECT_FLOAT_EQ(world.data->CoinBalance(), 200.0f + c.paid) << c.words << " words";
    EXPECT_EQ(screen.bonus->BonusWordNumber, 0);
    EXPECT_EQ(screen.Count(), "");
    // Landed coins linger briefly before they are removed, so they are looked for again a little
    // later.
    world.RunFor(0.2);
    EXPECT_EQ(CoinsUnder(*screen.button), 0);
    // Paid once: a second call finds nothing to pay.
    screen.bonus->DeliverBonusCredit();
    world.RunFor(1.0);
    EXPECT_FLOAT_EQ(world.data->CoinBalance(), 200.0f + c.paid);
  }
}

TEST(BonusWordBtn, WithNoBonusWordTheLabelIsEmptyAndNothingIsPaid) {
  RewardWorld world;
  BonusScreen screen(world);
  screen.Found({});
  EXPECT_EQ(screen.Count(), "");
  screen.bonus->DeliverBonusCredit();
  EXPECT_EQ(CoinsUnder(*screen.button), 0);
  world.RunFor(1.0);
  EXPECT_FLOAT_EQ(world.data->CoinBalance(), 200.0f);
}

TEST(BonusWordBtn, CoinsCutShortByTheButtonGoingAwayStillPay) {
  RewardWorld world;
  BonusScreen screen(world);
  screen.Found({"ARTS", "TSAR"});
  screen.bonus->DeliverBonusCredit();
  // Two coins would finish at 0.1 + 0.5 = 0.6 s, so at 0.2 s nothing has landed and the whole
  // payment is still owed.
  world.RunFor(0.2);
  screen.button->Destroy();
  // Destruction is carried out during the frame. The button must settle its debt as it goes: 200 +
  // 2 x 5 = 210.
  world.Step();
  EXPECT_FLOAT_EQ(world.data->CoinBalance(), 210.0f);
}

TEST(BonusWordBtn, ANewBonusWordFliesToTheButtonAndIsCounted) {
  RewardWorld world;
  BonusScreen screen(world);
  // Unlike Found, AddWord announces the word: the flying label takes it in capitals within the
  // same call, before any frame has run.
  screen.dictionary->AddWord("arts");
  EXPECT_EQ(LabelOf(screen.flyLabel), "ARTS");
  EXPECT_EQ(screen.flyingStarts, 1);
  EXPECT_EQ(screen.Count(), "") << "counted when it arrives";
  // 16 path points of 0.025 s.
  world.RunFor(0.4 - 2 * RewardWorld::kFrame);
  EXPECT_EQ(screen.Count(), "");
  EXPECT_EQ(screen.flyingStops, 0);
  // (The float 0.025 makes the whole a hair over 0.4 s: one frame more.)
  world.RunFor(4 * RewardWorld::kFrame);
  EXPECT_EQ(screen.Count(), "1");
  EXPECT_EQ(screen.flyingStops, 1);
  EXPECT_EQ(LabelOf(screen.flyLabel), "");
  // The label goes back to its starting place, ready for the next flight.
  EXPECT_EQ(screen.flyLabel->Transform().anchoredPosition, (engine::Vec2{0, 0}));
  // A word found while another still flies: the one in flight lands at once and the button
  // counts every word found so far; the flying flag is cleared for each flight.
  screen.dictionary->AddWord("tsar");
  world.RunFor(0.1);
  EXPECT_EQ(screen.Count(), "1");
  // Cutting "tsar" short counts as its landing, hence the second stop. The count jumps from 1 to 3
  // because the button reads the dictionary's list, which already holds "rats" although that word
  // is still in the air.
  screen.dictionary->AddWord("rats");
  EXPECT_EQ(screen.Count(), "3");
  EXPECT_EQ(LabelOf(screen.flyLabel), "RATS");
  EXPECT_EQ(screen.flyingStops, 2);
  world.RunFor(0.5);
  // The arrival of "rats" adds nothing, as it was counted when its flight began. Three starts and
  // three stops show that no flight leaves the flying flag set.
  EXPECT_EQ(screen.Count(), "3");
  EXPECT_EQ(screen.flyingStarts, 3);
  EXPECT_EQ(screen.flyingStops, 3);
}

TEST(BonusWordBtn, ABonusWordSpelledAgainPulsesTheButtonAndShowsTheNotice) {
  RewardWorld world;
  BonusScreen screen(world);
  screen.Found({"ARTS"});
  screen.evaluator->PickupExistedDictionaryWord("ARTS");
  // The button swells to 1.1 in 0.2 s and returns in 0.1 s; the extra frame is the one at which
  // the tween's clock starts.
  world.RunFor(0.2 + RewardWorld::kFrame);
  EXPECT_NEAR(screen.button->Transform().localScale.x, 1.1f, 1e-4);
  world.RunFor(0.1);
  EXPECT_FLOAT_EQ(screen.button->Transform().localScale.x, 1.0f);
  EXPECT_EQ(LabelOf(screen.banner->FindByName("Content")), "Bonus word already found");
  // Spelling a known word again is neither counted nor paid.
  EXPECT_EQ(screen.Count(), "1");
  EXPECT_FLOAT_EQ(world.data->CoinBalance(), 200.0f);
}

TEST(BonusWordBtn, TheFirstBonusWordGuideDrawsTheButtonAboveItsShade) {
  RewardWorld world;
  BonusScreen screen(world);
  // A different guide must leave the bar alone. The events carry the guide's name, and the bar
  // answers to "FirstFoundBonusWord".
  WordInputHooks::onGuideViewPresent.Raise("FirstEnterGame1");
  EXPECT_EQ(screen.bar->GetCanvas(), nullptr);
  WordInputHooks::onGuideViewPresent.Raise("FirstFoundBonusWord");
  EXPECT_NE(screen.bar->GetCanvas(), nullptr);
  // EXPECT_NE does not stop the test, so a default canvas stands in if the bar has none and the
  // checks below fail without following a null pointer.
  const engine::Canvas raised = screen.bar->GetCanvas() != nullptr ? *screen.bar->GetCanvas() : engine::Canvas{};
  EXPECT_TRUE(raised.overrideSorting);
  EXPECT_EQ(raised.sortingOrder, 12);
  // Dismissing the guide removes the canvas altogether, so the bar goes back to being sorted with
  // the rest of the screen.
  WordInputHooks::onGuideViewDismiss.Raise("FirstFoundBonusWord");
  EXPECT_EQ(screen.bar->GetCanvas(), nullptr);
}

TEST(GameNofitication, TwoNoticesWithinASecondSlideOnceWithTheSecondText) {
  RewardWorld world;
  BonusScreen screen(world);
  engine::Node& banner = *screen.banner;
  // The hidden position, the banner's own height plus 10 above the top edge; positions in view are
  // negative.
  const float rest = banner.Height() + 10.0f;
  // In view it rests below the top bar, not under it.
  EXPECT_FLOAT_EQ(GameNofitication::ShownY(), -170.0f);
  EXPECT_FLOAT_EQ(banner.Transform().anchoredPosition.y, rest);
  screen.evaluator->WordLengthWrong();
  EXPECT_EQ(LabelOf(banner.FindByName("Content")), GameNofitication::WrongLengthText(0));
  world.RunFor(0.5 + RewardWorld::kFrame);
  EXPECT_FLOAT_EQ(banner.Transform().anchoredPosition.y, GameNofitication::ShownY());
  // Arrives about 0.5 s after the first, while the banner is in view: the text is swapped at once,
  // but the slide under way keeps its own timing.
  screen.evaluator->PickupExistedDictionaryWord("ARTS");
  EXPECT_EQ(LabelOf(banner.FindByName("Content")), "Bonus word already found");
  world.RunFor(0.4);
  EXPECT_FLOAT_EQ(banner.Transform().anchoredPosition.y, GameNofitication::ShownY()) << "still resting in view";
  // About 1.5 s have now passed since the first notice, enough to slide in, rest and slide out. A
  // notice that restarted the slide would still be in view here.
  world.RunFor(0.6);
  EXPECT_FLOAT_EQ(banner.Transform().anchoredPosition.y, rest);
  world.RunFor(1.0);
  EXPECT_FLOAT_EQ(banner.Transform().anchoredPosition.y, rest) << "the second notice did not slide again";
  // Free again: the next notice slides.
  screen.evaluator->WordLengthWrong();
  world.RunFor(0.5 + RewardWorld::kFrame);
  EXPECT_FLOAT_EQ(banner.Transform().anchoredPosition.y, GameNofitication::ShownY());
}

TEST(BonusDictionaryViewController, ListsEachFoundWordOnceEveryTimeItOpens) {
  RewardWorld world;
  BonusScreen screen(world);
  std::vector<std::string> stack;
  // Stands in for the shell's stack of open views by recording node names. The pop removes a view
  // only if it is on top, so a second close of the same view changes nothing.
  ShellLinks::links().pushViewToPresendingStack = [&](engine::Node& node) { stack.push_back(node.Name()); };
  ShellLinks::links().popPresendingViewMatchObject = [&](engine::Node& node) {
    if (!stack.empty() && stack.back() == node.Name()) stack.pop_back();
  };
  engine::Node& view = BonusDictionaryViewController::Build(world.Root());
  auto* popup = view.GetComponent<BonusDictionaryViewController>();
  const auto listed = [&] {
    std::vector<std::string> words;
    for (auto* item : view.GetComponentsInChildren<BonusDictionaryItem>()) {
      // Items being destroyed are still found in the tree and would otherwise be listed as words.
      if (!item->GetNode().IsDestroying()) words.push_back(LabelOf(item->WordText));
    }
    return words;
  };
  const auto panelHeight = [&] { return view.FindByName("Panel")->Height(); };
  // None found yet: a short panel, its explanation still inside it.
  view.SetActive(true);
  EXPECT_TRUE(listed().empty());
  EXPECT_FLOAT_EQ(panelHeight(), BonusDictionaryViewController::kEmptyPanelHeight);
  const auto bottom = [](const engine::Node& node) { return node.WorldCorners()[0].y; };
  // Heights grow upwards, so the explanation's lower edge must lie above the panel's for the text
  // to fit inside the shortened panel.
  EXPECT_GT(bottom(*view.FindByName("Content")), bottom(*view.FindByName("Panel")));
  popup->CloseView();
  world.RunFor(0.3 + RewardWorld::kFrame);
  // The later checks expect the stack to hold exactly one entry, so nothing may remain from this
  // first opening.
  stack.clear();
  screen.Found({"ARTS", "TSAR", "RATS"});
  // Opened twice to catch items left over from the first time, which would list each word double.
  for (int opening = 0; opening < 2; ++opening) {
    view.SetActive(true);
    EXPECT_EQ(listed(), (std::vector<std::string>{"ARTS", "TSAR", "RATS"})) << "opening " << opening;
    EXPECT_FLOAT_EQ(panelHeight(), BonusDictionaryViewController::kPanelHeight);
    EXPECT_EQ(stack, std::vector<std::string>{"BonusDictionaryView"});
    world.RunFor(0.5 + RewardWorld::kFrame);
    EXPECT_NEAR(view.FindByName("Shadow")->GetImage()->color.a, 0.7f, 1e-4);
    popup->CloseView();
    popup->CloseView();  // the stack's own call while it closes
    world.RunFor(0.3 + RewardWorld::kFrame);
    EXPECT_FALSE(view.ActiveSelf());
    EXPECT_TRUE(stack.empty());
    // One more frame lets the destroyed items really leave the tree.
    world.Step();
    EXPECT_TRUE(listed().empty()) << "the items went with the closed popup";
  }
}

}  // namespace
}  // namespace Quillet
