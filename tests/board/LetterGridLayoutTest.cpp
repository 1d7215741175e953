/*
 * Lays out small hand-made levels on a real board and checks the grid itself, then the way words,
 * stars, hints and taps act on its cells. A typical test adjusts the world, calls StartSession and
 * ShowPlayView, spells words and runs time forward to see the state at chosen moments. A found
 * word reserves its cells at once and fills them as its letters land, and many checks depend on
 * that gap. Crossing words hold the same cell object, so what one word does to a cell is visible
 * through the other.
 */
#include "board/LetterGridLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "engine/Button.h"
#include "engine/NodeTweens.h"
#include "uikit/ObjectPoolSimple.h"

namespace Quillet {
namespace {

using testing::BoardWorld;
using testing::H;
using testing::MakeLevel;
using testing::V;

constexpr double kFrame = 1.0 / 60.0;

// A 3-row, 5-column level.
WordLevel WideLevel(int order) {
  // TON runs down column 1, starting on the T of STONE and ending on the N of ONSET, so the level
  // has two crossings.
  return MakeLevel(order, "STONE", 3, 5, {{"STONE", 0, 0, H}, {"TON", 0, 1, V}, {"ONSET", 2, 0, H}});
}

// A 2 x 2 block in which two words cover all four cells:
//   A T
//   N O      AT and NO across, AN and TO down.
WordLevel BlockLevel(int order) {
  return MakeLevel(order, "ATNO", 2, 2, {{"AT", 0, 0, H}, {"TO", 0, 1, V}, {"AN", 0, 0, V}, {"NO", 1, 0, H}});
}

// Writes the board as text, one line per row, with a dot where there is no cell. Positions are
// given column first, then row.
std::string BoardLetters(const LetterGridLayout& board, int rows, int columns) {
  std::string text;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const GameLetterGridCell* cell = board.CellAt({column, row});
      text += cell != nullptr ? cell->Letter : ".";
    }
    text += '\n';
  }
  return text;
}

TEST(LetterGridLayoutTest, CellSideAndContainerFollowTheBoardRectangle) {
  struct Case {
    engine::Vec2 board;
    float side;
    engine::Vec2 container;
  };
  // The side is the smallest of three limits: 172, the width less four inner gaps of 5 shared by
  // five columns, and the height less 10 and two gaps shared by three rows. At 1000 x 700 these
  // are 172, 196 and about 226.7. The container also counts the outer gaps: 5 x 172 + 6 x 5 = 890
  // wide.
  const Case cases[] = {
      {{1000, 700}, 172.0f, {890, 536}},                 // capped by the largest cell side
      {{600, 700}, 116.0f, {5 * 6 + 116 * 5, 5 * 4 + 116 * 3}},  // (600 - 20) / 5
      {{1000, 300}, (290.0f - 10.0f) / 3.0f, {}},        // the height decides: (300 - 10 - 10) / 3
  };
  for (const Case& c : cases) {
    BoardWorld world({WideLevel(1)});
    world.boardSize = c.board;
    world.StartSession();
    world.ShowPlayView();
    const LetterGridLayout& board = *world.board;
    EXPECT_FLOAT_EQ(board.cellSide, c.side) << c.board.x << "x" << c.board.y;
    EXPECT_FLOAT_EQ(board.maxGridLayoutWidth, c.board.x);
    EXPECT_FLOAT_EQ(board.maxGridLayoutHeight, c.board.y - 10.0f);
    // The last case leaves the container at zero, which skips the size check.
    if (c.container.x > 0) {
      EXPECT_FLOAT_EQ(board.cellContainer->Width(), c.container.x);
      EXPECT_FLOAT_EQ(board.cellContainer->Height(), c.container.y);
    }
    // Every cell is the 158-unit template scaled to the side, placed from the top-left corner.
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 5; ++column) {
        const GameLetterGridCell* cell = world.Cell(column, row);
        // Row 1 of this level has a cell in column 1 and nowhere else.
        if (cell == nullptr) continue;
        const auto& t = cell->GetNode().Transform();
        EXPECT_FLOAT_EQ(t.localScale.x, c.side / 158.0f);
        // At a side of 116, column 2 starts at 232 + 15 = 247. Rows go downwards with negative y,
        // so row 1 starts at -(116 + 10) = -126.
        EXPECT_FLOAT_EQ(t.anchoredPosition.x, c.side * static_cast<float>(column) + 5.0f * static_cast<float>(column + 1));
        EXPECT_FLOAT_EQ(t.anchoredPosition.y, -(c.side * static_cast<float>(row) + 5.0f * static_cast<float>(row + 1)));
      }
    }
  }
}

TEST(LetterGridLayoutTest, CrossingWordsShareOneCell) {
  BoardWorld world({WideLevel(1)});
  world.StartSession();
  world.ShowPlayView();
  EXPECT_EQ(BoardLetters(*world.board, 3, 5), "STONE\n.O...\nONSET\n");
  // 5 + 3 + 5 letters less the two shared ones.
  EXPECT_EQ(world.board->levelCellDic.size(), 11u);
  const auto& stone = world.CellsOf("STONE");
  const auto& ton = world.CellsOf("TON");
  const auto& onset = world.CellsOf("ONSET");
  ASSERT_EQ(ton.size(), 3u);
  // Compares pointers: crossing words must hold the very same cell, not two cells with equal
  // letters.
  EXPECT_EQ(ton[0], stone[1]);
  EXPECT_EQ(ton[2], onset[1]);
  std::vector<std::string> order;
  for (const auto& entry : world.board->LevelPuzzle_CellDictionary) order.push_back(entry.word);
  // The words stay in the order in which the level lists them.
  EXPECT_EQ(order, (std::vector<std::string>{"STONE", "TON", "ONSET"}));
}

TEST(LetterGridLayoutTest, RightToLeftMirrorsTheColumns) {
  BoardWorld world({WideLevel(1)});
  world.StartSession();
  BackgroundControl::is_ar_language = true;  // an Arabic device (the language check sets it)
  world.ShowPlayView();
  EXPECT_EQ(BoardLetters(*world.board, 3, 5), "ENOTS\n...O.\nTESNO\n");
  const auto& stone = world.CellsOf("STONE");
  // Mirroring moves the cells, not the spelling: the first letter of STONE is still the word's
  // first cell but sits in column 4.
  for (int j = 0; j < 5; ++j) EXPECT_EQ(stone[static_cast<size_t>(j)], world.Cell(4 - j, 0)) << j;
}

TEST(LetterGridLayoutTest, ANewLayoutReusesThePooledCells) {
  BoardWorld world({WideLevel(1), BlockLevel(2)});
  world.StartSession();
  world.ShowPlayView();
  // Dirties a cell of the first layout, so that the checks below show reused cells come back
  // hidden.
  world.CellsOf("STONE")[0]->SetViewToFillLetter();
  world.board->SetSubviewLayout(world.catalogue[1]);
  EXPECT_EQ(BoardLetters(*world.board, 2, 2), "AT\nNO\n");
  for (const auto& [position, node] : world.board->levelCellDic) {
    const GameLetterGridCell* cell = world.board->CellAt(position);
    EXPECT_FALSE(cell->isReveal);
    EXPECT_FALSE(cell->StarBonusImage->ActiveSelf());
  }
  // The first level needed 11 cells; 4 in use means the old ones went back to the pool.
  EXPECT_EQ(world.board->objectPool->used().size(), 4u);
}

TEST(LetterGridLayoutTest, StarsFollowTheSpecialWordsCaseOnTheNewestLevelOnly) {
  struct Case {
    const char* special;
    int unlocked;
    std::vector<bool> starred;  // cells of TON
  };
  // TON in capitals stars its three letters, while ton and Ton star just the first. Nothing is
  // starred once a newer level is unlocked or when the word is not on the board.
  const Case cases[] = {
      {"TON", 1, {true, true, true}},
      {"ton", 1, {true, false, false}},
      {"Ton", 1, {true, false, false}},
      {"TON", 2, {false, false, false}},  // not the newest unlocked level
      {"SEA", 1, {false, false, false}},  // not on the board
  };
  for (const Case& c : cases) {
    BoardWorld world({WideLevel(1), BlockLevel(2)});
    world.specialWords[1] = c.special;
    world.store.SetInt(GameData::currentUnlockLevelKey, c.unlocked);
    world.StartSession();
    world.ShowPlayView();
    const auto& ton = world.CellsOf("TON");
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(ton[i]->isStarWord, c.starred[i]) << c.special << " " << c.unlocked << " letter " << i;
      EXPECT_EQ(ton[i]->StarBonusImage->ActiveSelf(), c.starred[i]);
    }
    EXPECT_FALSE(world.CellsOf("STONE")[0]->isStarWord);
  }
}

TEST(LetterGridLayoutTest, FoundWordsAreShownAgainWhenTheLevelReturns) {
  BoardWorld world({WideLevel(1)});
  // STONES is not in the level and must be ignored; above all it must not open STONE, which it
  // merely contains.
  world.store.SetString(GameData::matchLevelWordKey, "TON,STONES");
  world.StartSession();
  world.ShowPlayView();
  for (const GameLetterGridCell* cell : world.CellsOf("TON")) {
    EXPECT_TRUE(cell->isReveal);
    EXPECT_TRUE(cell->btn->interactable) << "a filled cell takes taps";
  }
  EXPECT_FALSE(world.CellsOf("STONE")[0]->isReveal);
  EXPECT_FALSE(world.CellsOf("STONE")[0]->btn->interactable);
  EXPECT_TRUE(world.CellsOf("STONE")[1]->isReveal) << "shared with TON";
  EXPECT_TRUE(world.CellsOf("STONE")[1]->LetterText->ActiveSelf());
}

TEST(LetterGridLayoutTest, ANewWordFliesInAndCrossingsCompleteWithoutTheirOwnFlight) {
  BoardWorld world({BlockLevel(1)});
  world.StartSession();
  world.ShowPlayView();
  std::vector<double>& landed = world.Record(world.hub->afterAddWordAnimation);
  std::vector<double>& reveals = world.Record(world.hub->onWordReveal);
  // Lets the cells finish appearing before a word is spelled.
  world.RunFor(0.5);

  world.SpellNewWord("AT");
  for (const GameLetterGridCell* cell : world.CellsOf("AT")) {
    EXPECT_TRUE(cell->isAboutToReveal);
    EXPECT_FALSE(cell->isReveal) << "filled when its letter lands";
  }
  EXPECT_TRUE(world.fly->IsFlying());
  // Two letters take 0.4 + 0.03 s, so the flight has landed by now.
  world.RunFor(0.6);
  ASSERT_EQ(landed.size(), 1u);
  for (const GameLetterGridCell* cell : world.CellsOf("AT")) EXPECT_TRUE(cell->isReveal);

  const double foundAt = world.Now();
  world.SpellNewWord("NO");
  // NO reserved N and O: AN and TO are covered now and are recorded at once.
  EXPECT_EQ(world.handler->matchedLevelWord, (std::vector<std::string>{"AT", "NO", "TO", "AN"}));
  EXPECT_EQ(reveals.size(), 4u);
  // The level already counts as completed here, although N and O are still in the air. The
  // completion event waits for the landing, which is why it can be recorded from the next line on.
  EXPECT_TRUE(world.handler->levelCompleted());
  std::vector<double>& completed = world.Record(world.hub->onLevelCompleted);
  world.RunFor(1.5);
  ASSERT_EQ(landed.size(), 2u) << "only the spelled word flies";
  // The second of two letters starts 0.03 s after the first, and a flight lasts 0.4 s.
  EXPECT_NEAR(landed[1] - foundAt, 0.4 + 0.03, kFrame * 1.5);
  ASSERT_EQ(completed.size(), 1u);
  // Completion is raised at the same moment as the landing, and the scene switch follows 0.5 s
  // later.
  EXPECT_NEAR(completed[0], landed[1], 1e-9);
  ASSERT_EQ(world.completeSceneAt.size(), 1u);
  EXPECT_NEAR(world.completeSceneAt[0] - completed[0], 0.5, kFrame * 1.5);
}

TEST(LetterGridLayoutTest, ASixLetterWordLandsItsLastLetterAfterPoint55Seconds) {
  // PLAN sits in a row of its own and stays unfound, so landing PLANET does not finish the level.
  BoardWorld world({MakeLevel(1, "PLANET", 2, 6, {{"PLANET", 0, 0, H}, {"PLAN", 1, 0, H}})});
  world.StartSession();
  world.ShowPlayView();
  std::vector<double>& landed = world.Record(world.hub->afterAddWordAnimation);
  world.RunFor(0.5);
  const double foundAt = world.Now();
  world.SpellNewWord("PLANET");
  const auto& cells = world.CellsOf("PLANET");
  // The fifth letter lands at 0.4 + 4 x 0.03 = 0.52 s and the sixth at 0.55 s. Half a frame past
  // the fifth separates the two.
  world.RunFor(0.4 + 4 * 0.03 + kFrame * 0.5);
  EXPECT_TRUE(cells[4]->isReveal);
  EXPECT_FALSE(cells[5]->isReveal);
  EXPECT_TRUE(landed.empty());
  world.RunFor(0.2);
  ASSERT_EQ(landed.size(), 1u);
  EXPECT_NEAR(landed[0] - foundAt, 0.55, kFrame * 1.5);
  EXPECT_TRUE(cells[5]->isReveal);
  EXPECT_FALSE(world.fly->IsFlying());
}

// The letters fly as tiles of the cell's colour that grow to the cell's size on the way; each
// cell pops and sparkles as its letter lands, and is back at rest shortly after.
TEST(LetterGridLayoutTest, FlyingLettersAreTilesThatLandAsTheirCellsWithAPopAndASparkle) {
  BoardWorld world({WideLevel(1)});
  world.StartSession();
  world.ShowPlayView();
  world.RunFor(0.5);
  world.SpellNewWord("STONE");
  const auto& cells = world.CellsOf("STONE");
  ASSERT_EQ(cells.size(), 5u);
  // Measures a width after the scales of all parents, since tile and cell sit under different
  // nodes and their local scales cannot be compared.
  const auto worldWidth = [](const engine::Node& node, float width) {
    return (node.TransformPoint({width, 0}) - node.TransformPoint({0, 0})).Length();
  };
  // Slot 0 carries the S, the first letter to leave.
  engine::Node& tile = *world.fly->wordTextRect[0];
  const engine::Image& tileImage = tile.AddImage();  // the slot's own image
  EXPECT_EQ(tileImage.sprite, "ui/cell");
  EXPECT_EQ(tileImage.color, cells[0]->filledColor);
  const float cellWidth = worldWidth(cells[0]->GetNode(), GameLetterGridCell::kTemplateSide);
  EXPECT_LT(worldWidth(tile, FlyWordController::kSlotSide), cellWidth * 0.95f) << "smaller while leaving";
  // Stops one and a half frames before the S lands, when the tile has almost reached full size but
  // the cell is still empty.
  world.RunFor(FlyWordController::kFlightDuration - kFrame * 1.5);
  EXPECT_FALSE(cells[0]->isReveal);
  EXPECT_NEAR(worldWidth(tile, FlyWordController::kSlotSide), cellWidth, cellWidth * 0.05f) << "as wide as its cell";

  // Moves about two and a half frames past the landing, while the pop is still enlarging the cell.
  world.RunFor(kFrame * 4);
  ASSERT_TRUE(cells[0]->isReveal);
  const engine::Node* sparkle = cells[0]->GetNode().Find("Sparkle");
  ASSERT_NE(sparkle, nullptr);
  EXPECT_TRUE(sparkle->ActiveSelf());
  EXPECT_GT(cells[0]->viewRect->Transform().localScale.x, 1.05f);
  // Also covers the last letter, which lands at 0.4 + 4 x 0.03 = 0.52 s, so that the five cells
  // can be checked at rest.
  world.RunFor(0.6);
  EXPECT_FALSE(sparkle->ActiveSelf());
  for (const GameLetterGridCell* cell : cells) EXPECT_FLOAT_EQ(cell->viewRect->Transform().localScale.x, 1.0f);
}

TEST(LetterGridLayoutTest, StarLettersPayOnceWhenTheirWordIsFound) {
  struct Case {
    int unlocked;
    float balance;
  };
  // Each of TON's three starred letters pays 2 coins on top of the starting 200. With level 2
  // unlocked, level 1 carries no stars and the balance stays the same.
  for (const Case c : {Case{1, 200.0f + 3 * 2.0f}, Case{2, 200.0f}}) {
    BoardWorld world({WideLevel(1), BlockLevel(2)});
    world.specialWords[1] = "TON";
    world.store.SetInt(GameData::currentUnlockLevelKey, c.unlocked);
    world.StartSession();
    world.ShowPlayView();
    world.RunFor(0.5);
    world.SpellNewWord("TON");
    // The flag is set as soon as the word is found and falls once the star's flight is over.
    EXPECT_EQ(world.CellsOf("TON")[2]->starDurateAnimation, c.unlocked == 1);
    world.RunFor(1.5);
    EXPECT_FLOAT_EQ(world.data->CoinBalance(), c.balance) << c.unlocked;
    for (const GameLetterGridCell* cell : world.CellsOf("TON")) {
      EXPECT_FALSE(cell->starDurateAnimation);
      EXPECT_FALSE(cell->StarBonusImage->ActiveSelf()) << "the star is collected";
    }
    // Finding STONE later pays nothing more: its starred letter is already shown.
    world.SpellNewWord("STONE");
    world.RunFor(1.0);
    EXPECT_FLOAT_EQ(world.data->CoinBalance(), c.balance);
  }
}

TEST(LetterGridLayoutTest, AStarAlreadyFlyingIsNotPaidAgainByACrossingWord) {
  BoardWorld world({WideLevel(1)});
  world.specialWords[1] = "TON";
  world.StartSession();
  world.ShowPlayView();
  world.RunFor(0.5);
  world.SpellNewWord("TON");
  // Spelled with no time in between. The T is reserved but not yet revealed, so a check on
  // revealed cells alone would pay its star twice.
  world.SpellNewWord("STONE");  // shares TON's T, whose letter and star are still in the air
  world.RunFor(1.5);
  EXPECT_FLOAT_EQ(world.data->CoinBalance(), 200.0f + 3 * 2.0f);
  for (const GameLetterGridCell* cell : world.CellsOf("STONE")) EXPECT_TRUE(cell->isReveal);
}

TEST(LetterGridLayoutTest, AHintOnALetterStillFlyingInDoesNotPayItsStarAgain) {
  BoardWorld world({WideLevel(1)});
  world.specialWords[1] = "TON";
  world.StartSession();
  world.ShowPlayView();
  world.RunFor(0.5);
  world.SpellNewWord("TON");
  // The first letters S, T (reserved, so still hidden) and O, all while TON is in the air.
  for (int i = 0; i < 3; ++i) world.InFrame([&world] { world.board->RandomRevealOneLetter(); });
  // The hint opens the T before its own letter has landed.
  EXPECT_TRUE(world.CellsOf("TON")[0]->isReveal);
  world.RunFor(1.5);
  // 200 + 6 - 150 = 56. The starting balance covers the three hints by itself, so the result does
  // not depend on when the star coins arrive.
  EXPECT_FLOAT_EQ(world.data->CoinBalance(), 200.0f + 3 * 2.0f - 3 * 50.0f);
}

TEST(LetterGridLayoutTest, AWordFoundAgainShakesItsCells) {
  BoardWorld world({WideLevel(1)});
  world.StartSession();
  world.ShowPlayView();
  for (const GameLetterGridCell* cell : world.CellsOf("TON")) EXPECT_FALSE(cell->shakeAnimationObject->ActiveSelf());
  // Raises the event for a repeated word directly; the word need not have been found first.
  world.existedLevelWord.Raise("TON");
  for (const GameLetterGridCell* cell : world.CellsOf("TON")) EXPECT_TRUE(cell->shakeAnimationObject->ActiveSelf());
  EXPECT_FALSE(world.CellsOf("STONE")[0]->shakeAnimationObject->ActiveSelf());
  world.RunFor(0.1);
  EXPECT_NE(world.CellsOf("TON")[0]->viewRect->Transform().localRotation, 0.0f);
  world.RunFor(0.5);
  // The swing must end at exactly zero, or the cell would stay tilted.
  EXPECT_FLOAT_EQ(world.CellsOf("TON")[0]->viewRect->Transform().localRotation, 0.0f);
}

TEST(LetterGridLayoutTest, CellsAppearWithinTheirRandomDelayAndFallAwayByColumn) {
  BoardWorld world({WideLevel(1)});
  world.StartSession();
  world.ShowPlayView();
  const GameLetterGridCell* any = world.Cell(0, 0);
  // Cells start at scale zero and grow in after a delay.
  EXPECT_FLOAT_EQ(any->viewRect->Transform().localScale.x, 0.0f);
  // Empty cells take the dark-on-light or light-on-dark background at the grid alpha.
  EXPECT_FLOAT_EQ(any->GridImage->GetImage()->color.a, GameConfig::grid_alpha);
  // The delay is random, so the check waits for the latest possible end plus two frames.
  world.RunFor(0.3 + 0.25 + 2 * kFrame);
  for (const auto& [position, node] : world.board->levelCellDic) {
    EXPECT_FLOAT_EQ(node->Find("View")->Transform().localScale.x, 1.0f);
  }

  world.viewWillDisappear.Raise();
  world.RunFor(0.1);
  // Every cell starts at once; the column routine starts them again from the rightmost column,
  // reaching the leftmost 4 x 0.06 s later.
  EXPECT_LT(world.Cell(0, 0)->GetNode().Alpha(), 1.0f);
  EXPECT_LT(world.Cell(0, 0)->viewRect->Transform().anchoredPosition.y, 0.0f);
  // The leftmost column restarts 0.24 s after the rightmost, and this leaves it time to finish.
  world.RunFor(0.6);
  for (const auto& [position, node] : world.board->levelCellDic) {
    EXPECT_FLOAT_EQ(node->Alpha(), 0.0f);
    // The offset returns to zero although the cell is faded out, so the next showing starts from
    // the right place.
    EXPECT_EQ(node->Find("View")->Transform().anchoredPosition, (engine::Vec2{0, 0}));
    EXPECT_FALSE(world.board->CellAt(position)->btn->interactable);
  }
}

TEST(LetterGridLayoutTest, TutorialHighlightsLiftTheirWordsAboveTheOverlay) {
  BoardWorld world({WideLevel(1)});
  world.StartSession();
  // The language's tutorial words (the dictionary fills them from the interface texts).
  GameData::language_first_word = "TON";
  GameData::language_second_word = "ONSET";
  world.ShowPlayView();
  // A cell counts as lifted when it has a canvas that overrides sorting at order 12. A cell
  // without a canvas is in its normal place.
  const auto raised = [](const GameLetterGridCell* cell) {
    const engine::Canvas* canvas = cell->GetNode().GetCanvas();
    return canvas != nullptr && canvas->overrideSorting && canvas->sortingOrder == 12;
  };

  world.guidePresent.Raise("FirstEnterGame1");
  for (const GameLetterGridCell* cell : world.CellsOf("TON")) EXPECT_TRUE(raised(cell));
  EXPECT_FALSE(raised(world.CellsOf("STONE")[0]));
  // Cell taps are off while a highlight is up; the check after the second dismissal expects them
  // back on.
  EXPECT_FALSE(world.board->buttonCanReSponse);
  world.guideDismiss.Raise("FirstEnterGame1");
  // Dismissing removes the canvas altogether rather than just lowering its order.
  for (const GameLetterGridCell* cell : world.CellsOf("TON")) EXPECT_EQ(cell->GetNode().GetCanvas(), nullptr);

  world.guidePresent.Raise("FirstEnterGame2");
  // The last T of ONSET belongs to no other word, so the first highlight cannot have touched it.
  EXPECT_FALSE(raised(world.CellsOf("ONSET")[4])) << "the second word lifts 0.1 s later";
  world.RunFor(0.15);
  for (const GameLetterGridCell* cell : world.CellsOf("ONSET")) EXPECT_TRUE(raised(cell));
  world.guideDismiss.Raise("FirstEnterGame2");
  EXPECT_TRUE(world.board->buttonCanReSponse);
  EXPECT_EQ(world.CellsOf("ONSET")[4]->GetNode().GetCanvas(), nullptr);

  // A guide with an unknown name must lift nothing.
  world.guidePresent.Raise("SomethingElse");
  for (const auto& [position, node] : world.board->levelCellDic) EXPECT_EQ(node->GetCanvas(), nullptr);
  // These words are static and outlive the world, so they are emptied for the tests that follow.
  GameData::language_first_word.clear();
  GameData::language_second_word.clear();
}

TEST(LetterGridLayoutTest, CollectingTheLastWordStopsCellTaps) {
  BoardWorld world({BlockLevel(1)});
  world.StartSession();
  world.ShowPlayView();
  EXPECT_TRUE(world.board->buttonCanReSponse);
  world.SpellNewWord("AT");
  world.RunFor(0.6);
  // The A also starts AN, but a tap lists just the words already found.
  EXPECT_EQ(world.board->ShowWordExplanationAcrossThisGrid(*world.Cell(0, 0)), (std::vector<std::string>{"AT"}));
  world.SpellNewWord("NO");
  // Taps stop as soon as the last words are recorded, while N and O are still flying, and the same
  // lookup now returns nothing.
  EXPECT_FALSE(world.board->buttonCanReSponse);
  EXPECT_TRUE(world.board->ShowWordExplanationAcrossThisGrid(*world.Cell(0, 0)).empty());
  world.HidePlayView();
  world.ShowPlayView();
  EXPECT_TRUE(world.board->buttonCanReSponse) << "enabling the board accepts taps again";
}

}  // namespace
}  // namespace Quillet
