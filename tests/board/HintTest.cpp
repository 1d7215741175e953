// Letter hints: price and refusal, the position-by-position choice, completion after a hint, the
// saved hint letters, the last-word pointer and the price label.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "board/HintPriceObject.h"
#include "engine/Random.h"

namespace Quillet {
namespace {

using testing::BoardWorld;
using testing::FourWordLevel;
using testing::H;
using testing::MakeLevel;
using testing::V;

// Events land on frame boundaries, so times are compared with a tolerance of one and a half
// frames.
constexpr double kFrame = 1.0 / 60.0;

// Builds the block A T over N O. Each cell belongs to one across and one down word, so a single
// letter can finish two words at once.
WordLevel BlockLevel(int order) {
  return MakeLevel(order, "ATNO", 2, 2, {{"AT", 0, 0, H}, {"TO", 0, 1, V}, {"AN", 0, 0, V}, {"NO", 1, 0, H}});
}

// The words lie in separate rows and share no cell, so a letter opened in one never shows up in
// the other's saved positions.
WordLevel CatActLevel(int order) { return MakeLevel(order, "CAT", 2, 3, {{"CAT", 0, 0, H}, {"ACT", 1, 0, H}}); }

// Walks the cells by position rather than by word, so a letter shared by two words counts once.
int RevealedCells(const LetterGridLayout& board) {
  int count = 0;
  for (const auto& [position, node] : board.levelCellDic) count += board.CellAt(position)->isReveal ? 1 : 0;
  return count;
}

// A missing node or text yields a marker instead of an empty string; otherwise the check for an
// empty label would also pass when there is no label.
std::string TextOf(engine::Node* node) {
  const engine::Text* text = node != nullptr ? node->GetText() : nullptr;
  return text != nullptr ? text->text : "<no text>";
}

// Takes a copy, so the handler's own list keeps its order. It is used where the random draw
// decides which word is finished first.
std::vector<std::string> Sorted(std::vector<std::string> words) {
  std::sort(words.begin(), words.end());
  return words;
}

void Hint(BoardWorld& world) {
  world.InFrame([&world] { world.board->RandomRevealOneLetter(); });
}

TEST(HintTest, APriceIsPaidWhenTheBalanceCoversItExactly) {
  struct Case {
    float balance;
    float multiply;
    bool allowed;
    float after;
  };
  // The price is 50 times the multiplier and the balance may fall to exactly zero. At 0.5 the
  // price is 25, so 24.5 is refused and stays untouched, while 30 leaves 5.
  const Case cases[] = {
      {49.0f, 1.0f, false, 49.0f},
      {50.0f, 1.0f, true, 0.0f},
      {24.5f, 0.5f, false, 24.5f},
      {30.0f, 0.5f, true, 5.0f},
  };
  for (const Case& c : cases) {
    BoardWorld world({FourWordLevel(1)});
    world.StartSession();
    world.data->SetCoinBalance(c.balance);
    world.data->SetHintCostMultiply(c.multiply);
    world.ShowPlayView();
    std::vector<double>& refused = world.Record(world.hub->OnFailToHint);
    std::vector<double>& used = world.Record(world.hub->onPlayerUseHint);
    Hint(world);
    EXPECT_EQ(refused.size(), c.allowed ? 0u : 1u) << c.balance;
    EXPECT_EQ(used.size(), c.allowed ? 1u : 0u) << c.balance;
    EXPECT_EQ(RevealedCells(*world.board), c.allowed ? 1 : 0) << c.balance;
    EXPECT_FLOAT_EQ(world.data->CoinBalance(), c.after) << c.balance;
    EXPECT_EQ(world.data->HintTimes(), c.allowed ? 1 : 0) << "counted under player_Hint_time";
  }
}

TEST(HintTest, FirstLettersAreRevealedBeforeSecondLetters) {
  std::set<std::string> firstPicks;
  for (const uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    // Fixed seeds make the draws repeatable from run to run.
    engine::Random::Global().Seed(seed);
    BoardWorld world({FourWordLevel(1)});
    world.StartSession();
    world.data->SetCoinBalance(1000.0f);
    world.ShowPlayView();
    for (int i = 0; i < 4; ++i) {
      Hint(world);
      if (i == 0) {
        // After the first hint one cell is open; the word that starts in it is the one that was
        // drawn.
        for (const auto& entry : world.board->LevelPuzzle_CellDictionary) {
          if (entry.cells[0]->isReveal) firstPicks.insert(entry.word);
        }
      }
    }
    for (const auto& entry : world.board->LevelPuzzle_CellDictionary) {
      EXPECT_TRUE(entry.cells[0]->isReveal) << entry.word;
      // Four hints on four words must open the four first letters and nothing else, whatever order
      // the words were drawn in.
      for (size_t p = 1; p < entry.cells.size(); ++p) EXPECT_FALSE(entry.cells[p]->isReveal) << entry.word << p;
    }
    Hint(world);
    int second = 0;
    for (const auto& entry : world.board->LevelPuzzle_CellDictionary) second += entry.cells[1]->isReveal ? 1 : 0;
    // With the first letters used up, the fifth hint moves on to position 1 of one word, which
    // makes five open cells.
    EXPECT_EQ(second, 1);
    EXPECT_EQ(RevealedCells(*world.board), 5);
  }
  // At least three different words must have come first over the eight seeds.
  EXPECT_GT(firstPicks.size(), 2u) << "the word is drawn at random";
}

TEST(HintTest, AHintThatFinishesTheLastWordCompletesTheLevel) {
  struct Case {
    const char* special;
    double switchDelay;
    float coins;  // 1000 - 4 hints + star letters
  };
  // Four hints cost 4 x 50, leaving 800. With TO as the special word its two letters add 2 coins
  // each, giving 804, and the scene switch comes after 1.0 s instead of 0.5 s.
  for (const Case& c : {Case{"", 0.5, 800.0f}, Case{"TO", 1.0, 804.0f}}) {
    BoardWorld world({BlockLevel(1), FourWordLevel(2)});
    world.specialWords[1] = c.special;
    world.StartSession();
    world.data->SetCoinBalance(1000.0f);
    world.ShowPlayView();
    std::vector<double>& reveals = world.Record(world.hub->onWordReveal);
    std::vector<double>& collected = world.Record(world.hub->onWordCollectCompleted);
    std::vector<double>& completed = world.Record(world.hub->onLevelCompleted);
    // Three hints uncover A, T and N (the first letters; AT and AN share their A): AT and AN
    // are complete.
    for (int i = 0; i < 3; ++i) Hint(world);
    EXPECT_EQ(Sorted(world.handler->matchedLevelWord), (std::vector<std::string>{"AN", "AT"}));
    // The event counts words, not letters: three hints, but two finished words.
    EXPECT_EQ(reveals.size(), 2u);
    EXPECT_TRUE(completed.empty());
    // The fourth uncovers the shared O, finishing TO and NO in both words at once.
    Hint(world);
    // The level ends inside the hint itself, with no flight to wait for, so the delay to the scene
    // switch is measured from here.
    const double hintAt = world.Now();
    EXPECT_TRUE(world.Cell(1, 1)->isReveal);
    EXPECT_EQ(Sorted(world.handler->matchedLevelWord), (std::vector<std::string>{"AN", "AT", "NO", "TO"}));
    EXPECT_EQ(reveals.size(), 4u);
    EXPECT_EQ(collected.size(), 1u);
    ASSERT_EQ(completed.size(), 1u);
    // The saved order and words are already those of a finished level before the scene changes.
    EXPECT_EQ(world.data->LastPlayingLevelOrder(), 2);
    EXPECT_FALSE(world.store.HasKey(GameData::matchLevelWordKey));
    EXPECT_FALSE(world.store.HasKey(GameData::HintWordSaveKey));
    // Long enough for the slower of the two switch delays.
    world.RunFor(1.5);
    ASSERT_EQ(world.completeSceneAt.size(), 1u) << c.special;
    EXPECT_NEAR(world.completeSceneAt[0] - hintAt, c.switchDelay, kFrame * 1.5) << c.special;
    EXPECT_FLOAT_EQ(world.data->CoinBalance(), c.coins) << c.special;
    // Nothing more happens on a finished level.
    Hint(world);
    EXPECT_FLOAT_EQ(world.data->CoinBalance(), c.coins);
    EXPECT_EQ(completed.size(), 1u);
  }
}

// Two things can finish this level: the hint that opens the last cell and the landing of AT, which
// comes later. The third level lets a double count show, since with two levels the saved order
// would stop at 2 either way.
TEST(HintTest, AFlightLandingAfterAHintFinishedTheLevelDoesNotCompleteItTwice) {
  BoardWorld world({BlockLevel(1), FourWordLevel(2), BlockLevel(3)});
  world.StartSession();
  world.data->SetCoinBalance(1000.0f);
  world.ShowPlayView();
  std::vector<double>& completed = world.Record(world.hub->onLevelCompleted);
  world.SpellNewWord("AT");  // flies for 0.43 s
  // While AT's letters are in the air, four hints uncover the board (a letter that is only
  // reserved by a flight counts as hidden): AN, NO and TO are done.
  for (int i = 0; i < 4; ++i) Hint(world);
  // Confirms that the hints really overtook the flight; if it had already landed, the rest would
  // prove nothing.
  EXPECT_TRUE(world.fly->IsFlying());
  ASSERT_TRUE(world.handler->levelCompleted());
  EXPECT_EQ(completed.size(), 1u);
  // AT lands during this second, and the completion count must stay at one.
  world.RunFor(1.0);
  EXPECT_EQ(completed.size(), 1u);
  EXPECT_EQ(world.completeSceneAt.size(), 1u);
  EXPECT_EQ(world.data->LastPlayingLevelOrder(), 2) << "the level is counted once";
  for (const GameLetterGridCell* cell : world.CellsOf("AT")) EXPECT_TRUE(cell->isReveal);
}

TEST(HintTest, HintLettersAreSavedAsCatActAndComeBackAfterARelaunch) {
  BoardWorld world({CatActLevel(1)});
  world.StartSession();
  world.ShowPlayView();
  const auto& cat = world.CellsOf("CAT");
  const auto& act = world.CellsOf("ACT");
  // The cells are filled directly instead of through hints, which pick a word at random, so the
  // saved positions are known.
  cat[0]->SetViewToFillLetter();
  cat[2]->SetViewToFillLetter();
  act[1]->SetViewToFillLetter();
  world.board->SaveHintWordPiece();
  EXPECT_EQ(world.store.GetString(GameData::HintWordSaveKey, ""), "CAT,ACT");
  // Words are separated by commas and their position groups by bars, in the same order: 0 and 2
  // belong to CAT, 1 to ACT.
  EXPECT_EQ(world.store.GetString(GameData::HintWordIndexSaveKey, ""), "0,2|1");

  world.Restart();
  world.ShowPlayView();
  std::vector<bool> shown;
  // The cells are looked up again, because the restart builds a new board and the earlier
  // references belong to the old one.
  for (const auto* cells : {&world.CellsOf("CAT"), &world.CellsOf("ACT")}) {
    for (const GameLetterGridCell* cell : *cells) shown.push_back(cell->isReveal);
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST(HintTest, SavingSkipsFoundWordsAndKeepsEarlierValuesWhenNothingIsLeft) {
  BoardWorld world({CatActLevel(1)});
  world.StartSession();
  world.ShowPlayView();
  world.CellsOf("ACT")[2]->SetViewToFillLetter();
  world.board->SaveHintWordPiece();
  EXPECT_EQ(world.store.GetString(GameData::HintWordIndexSaveKey, ""), "2");
  world.SpellNewWord("ACT");
  // Lets the flight land, so that ACT is fully shown and no hinted letter remains to be saved.
  world.RunFor(1.0);
  world.board->SaveHintWordPiece();
  // With nothing to save, the method leaves both keys alone instead of emptying them, so the store
  // can still name a word that has since been found.
  EXPECT_EQ(world.store.GetString(GameData::HintWordSaveKey, ""), "ACT") << "nothing new to write";
}

TEST(HintTest, DamagedSavedLettersAreSkipped) {
  BoardWorld world({CatActLevel(1)});
  world.store.SetString(GameData::HintWordSaveKey, "DOG,CAT,ACT");
  // Groups pair with words by place. 0 goes to DOG, which is not in the level. For CAT, x is no
  // number and 9 and -1 lie outside its three letters, which leaves 1. ACT gets 2, and the empty
  // piece after the comma is dropped. Two cells open in all.
  world.store.SetString(GameData::HintWordIndexSaveKey, "0|x,9,-1,1|2,");
  world.StartSession();
  world.ShowPlayView();
  EXPECT_EQ(RevealedCells(*world.board), 2);
  EXPECT_TRUE(world.CellsOf("CAT")[1]->isReveal);
  EXPECT_TRUE(world.CellsOf("ACT")[2]->isReveal);
}

TEST(HintTest, TheMarkerShowsOnTheHintedCellForOneAndAHalfSeconds) {
  BoardWorld world({FourWordLevel(1)});
  world.StartSession();
  world.ShowPlayView();
  Hint(world);
  ASSERT_TRUE(world.board->hintMarker->ActiveSelf());
  const GameLetterGridCell* hinted = nullptr;
  // One hint opens one cell, so the loop finds exactly the hinted one.
  for (const auto& [position, node] : world.board->levelCellDic) {
    if (world.board->CellAt(position)->isReveal) hinted = world.board->CellAt(position);
  }
  ASSERT_NE(hinted, nullptr);
  const engine::Vec2 marker = world.board->hintMarker->WorldPosition();
  const engine::Vec2 cell = hinted->viewRect->WorldPosition();
  EXPECT_NEAR(marker.x, cell.x, 1e-4f);
  EXPECT_NEAR(marker.y, cell.y, 1e-4f);
  // The checks at 1.4 s and 1.6 s bracket the 1.5 s for which the marker stays.
  world.RunFor(1.4);
  EXPECT_TRUE(world.board->hintMarker->ActiveSelf());
  world.RunFor(0.2);
  EXPECT_FALSE(world.board->hintMarker->ActiveSelf());
}

TEST(HintTest, OneWordToGoPointsAtTheLastWordLetterByLetter) {
  BoardWorld world({FourWordLevel(1)});
  world.StartSession();
  world.ShowPlayView();
  world.RunFor(0.5);
  // Leaves NEST as the single word still to be found.
  for (const char* w : {"TEN", "NET", "SENT"}) world.SpellNewWord(w);
  world.RunFor(1.0);
  const auto& nest = world.CellsOf("NEST");
  // With the second already run this makes 3.05 s since SENT, just past the pointer's start, so
  // the first letter is framed and the second is not yet.
  world.RunFor(2.0 + 0.05);  // one-word-to-go 3 s after SENT, and the first letter at once
  EXPECT_TRUE(nest[0]->IsShowingFrame());
  EXPECT_FALSE(nest[1]->IsShowingFrame());
  world.RunFor(0.3);
  for (const GameLetterGridCell* cell : nest) EXPECT_TRUE(cell->IsShowingFrame());
  // The last letter is caught in the middle of its pulse; half a second later it is back at its
  // normal size while the frame stays.
  EXPECT_GT(nest[3]->viewRect->Transform().localScale.x, 1.0f) << "pulsing";
  world.RunFor(0.5);
  EXPECT_FLOAT_EQ(nest[3]->viewRect->Transform().localScale.x, 1.0f);
  world.SpellNewWord("NEST");
  world.RunFor(1.0);
  for (const GameLetterGridCell* cell : nest) EXPECT_FALSE(cell->IsShowingFrame()) << "filled cells drop the frame";
}

TEST(HintTest, ThePriceLabelFollowsTheHalfPriceOffer) {
  BoardWorld world({FourWordLevel(1)});
  world.StartSession();
  // Switched off before the label is created, so that the label starts out waiting for the
  // configuration.
  world.config->Ready = false;
  engine::Node& button = world.NewNode("HintButton");
  HintPriceObject& price = button.AddComponent<HintPriceObject>();
  world.RunFor(0.1);
  EXPECT_EQ(TextOf(price.priceText), "") << "nothing until the configuration is applied";
  world.config->Ready = true;
  world.RunFor(0.05);
  EXPECT_EQ(TextOf(price.priceText), "50");
  EXPECT_FALSE(price.coundDownObject->ActiveSelf());
  EXPECT_EQ(TextOf(price.coundDownText), "--:--");

  // 245 seconds are 4 minutes and 5 seconds, shown as 04:05, and the offer halves the price of 50
  // to 25.
  world.data->StartHalfPriceCountdown(245);
  world.RunFor(0.2);
  EXPECT_EQ(TextOf(price.priceText), "25");
  EXPECT_TRUE(price.coundDownObject->ActiveSelf());
  EXPECT_EQ(TextOf(price.coundDownText), "04:05");
  world.RunFor(248.0);  // past the last second (the store's resume check re-aligns the ticks)
  EXPECT_EQ(TextOf(price.priceText), "50");
  EXPECT_FALSE(price.coundDownObject->ActiveSelf());
  EXPECT_EQ(TextOf(price.coundDownText), "--:--");

  world.config->HintRequiredCoins = 25.0f;
  // Sets the multiplier without a countdown. 25 x 0.5 gives 12.5, so a fraction is kept, while
  // whole prices appear without a decimal point.
  world.data->SetHintCostMultiply(0.5f);
  world.RunFor(0.05);
  EXPECT_EQ(TextOf(price.priceText), "12.5");
  // Minutes and seconds are each padded to two digits.
  EXPECT_EQ(HintPriceObject::CountDownText(4, 7), "04:07");
}

}  // namespace
}  // namespace Quillet
