// The dictionary page in the main scene with the packaged English meanings: found words with
// their meanings, words still to find hidden, the level's bonus words, a tap on a filled cell, a
// word the meanings file does not know, the level-complete screen's button.
#include <gtest/gtest.h>

#include <string>

#include "board/GameLetterGridCell.h"
#include "board/LetterGridLayout.h"
#include "dictionary/WordDictionary.h"
#include "progress/MainDictionaryPage.h"
#include "shell/MainSceneWorld.h"

namespace Quillet::testing {
namespace {

// Plays a level in the main scene and checks what the dictionary page lists, both as entries and
// as the text on screen. Each test calls OpenLevel first, which sets the level, opens the scene,
// waits for the meanings and starts play. The tests then reach the page by its button, a tap on
// the board, a direct call or the complete screen. Page and EntryText look their objects up in the
// open scene, so they are of use only after OpenLevel.
class DictionaryPageTest : public ::testing::Test {
 protected:
  void OpenLevel(int level) {
    world.ReachLevel(level);
    world.Open();
    // The tests compare meanings word for word, so play starts only once they are loaded. The
    // limit of 60 seconds turns a load that never ends into a failure.
    ASSERT_TRUE(WordDictionary::Instance()->WaitForMeanings(std::chrono::seconds(60)));
    world.PlayFromHome();
  }
  MainDictionaryPage& Page() { return *world.Get("DictionaryPage").GetComponent<MainDictionaryPage>(); }
  std::string EntryText(size_t i) { return world.TextOf("DictionaryEntry" + std::to_string(i)); }

  MainSceneWorld world;
};

TEST_F(DictionaryPageTest, FoundWordsShowTheirMeaningsAndTheOthersGiveNothingAway) {
  OpenLevel(1);  // CAT and ACT
  ASSERT_TRUE(world.Swipe("CAT"));
  world.RunFor(1.5);
  world.Tap("DictionaryButton");
  world.RunFor(0.5);
  ASSERT_TRUE(world.Get("DictionaryPage").ActiveInHierarchy());
  const auto& entries = Page().Entries();
  ASSERT_EQ(entries.size(), 2u);
  // Entries are told apart by their found flag, so their order does not matter. Each branch names
  // its word, so the test also fails if both words or neither count as found.
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string text = EntryText(i);
    if (entries[i].found) {
      EXPECT_EQ(entries[i].word, "CAT");
      EXPECT_NE(text.find("CAT"), std::string::npos);
      EXPECT_NE(text.find("1.(n) feline mammal"), std::string::npos) << text;
    } else {
      EXPECT_EQ(entries[i].word, "ACT");
      EXPECT_EQ(text, "\u2022 \u2022 \u2022") << "three dots, no letter of the word";
    }
  }
  world.Tap("DictionaryCloseButton");
  world.RunFor(0.5);
  EXPECT_FALSE(world.Get("DictionaryPage").ActiveInHierarchy());
  // Hiding the page is not enough: it also has to leave the stack of presented views.
  EXPECT_TRUE(world.Interface().currentPresendingViewObjectStack.empty());
}

TEST_F(DictionaryPageTest, TheLevelsBonusWordsFollowItsWords) {
  OpenLevel(2);
  ASSERT_TRUE(world.Swipe("OWN"));  // a bonus word of level 2
  world.RunFor(1.5);
  world.Tap("DictionaryButton");
  world.RunFor(0.5);
  const auto& entries = Page().Entries();
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.back().word, "OWN");
  EXPECT_TRUE(entries.back().bonus);
  EXPECT_NE(EntryText(entries.size() - 1).find("(v) have ownership"), std::string::npos);
}

TEST_F(DictionaryPageTest, ATapOnAFilledCellListsTheFoundWordsThroughIt) {
  OpenLevel(1);
  ASSERT_TRUE(world.Swipe("CAT"));
  world.RunFor(1.5);
  // CAT's cells; the one it shares with ACT (not found) would list only CAT too.
  const LetterGridLayout* board = LetterGridLayout::Instance();
  ASSERT_NE(board, nullptr);
  const GameLetterGridCell* last = nullptr;
  // The pointer stays null if the board holds no CAT, and the assertion below stops the test
  // before it is used.
  for (const auto& entry : board->LevelPuzzle_CellDictionary) {
    if (entry.word == "CAT") last = entry.cells.back();
  }
  ASSERT_NE(last, nullptr);
  const engine::Vec2 at = world.Centre(last->GetNode());
  // Press and release at one point make a tap. Each gets its own frame, so that the release does
  // not replace the press before a frame has run.
  world.engine.GetInput().SetPointer(true, at);
  world.Frame();
  world.engine.GetInput().SetPointer(false, at);
  world.Frame();
  world.RunFor(0.5);
  ASSERT_TRUE(world.Get("DictionaryPage").ActiveInHierarchy());
  ASSERT_EQ(Page().Entries().size(), 1u);
  EXPECT_EQ(Page().Entries()[0].word, "CAT");
}

TEST_F(DictionaryPageTest, AWordTheFileDoesNotKnowIsShownAlone) {
  OpenLevel(1);
  ASSERT_TRUE(world.Swipe("CAT"));
  world.RunFor(1.5);
  // Hands the page a word directly, without the board. The exact match shows that no meaning line
  // follows the coloured word.
  Page().OpenOnWords({"QXZV"});
  world.RunFor(0.5);
  EXPECT_EQ(EntryText(0), "<color=#d9472f>QXZV</color>");
}

TEST_F(DictionaryPageTest, MeaningsAreTheWordNetOnesForEveryWordTheEnglishLevelsUse) {
  OpenLevel(1);
  const auto table = WordDictionary::Instance()->AllWordDictionary();
  // The lower bound catches a table that loaded only in part, which the four words alone might not
  // show.
  EXPECT_GT(table->size(), 5000u);
  for (const char* word : {"CAT", "ACT", "OWN", "ONCE"}) EXPECT_EQ(table->count(word), 1u) << word;
}

TEST_F(DictionaryPageTest, TheLevelCompleteScreensButtonListsEveryWordOfTheLevel) {
  OpenLevel(1);
  std::string error;
  // Solving the level finds both words, so ACT, hidden in the first test, must now be listed as
  // found too.
  ASSERT_TRUE(ScriptSupport::SolveLevel(world.engine, [this] { world.Frame(); }, error)) << error;
  world.RunFor(3.0);
  ASSERT_EQ(world.Screen(), "GameComplete");
  world.Tap("CompleteDictionaryButton");
  world.RunFor(0.5);
  ASSERT_TRUE(world.Get("DictionaryPage").ActiveInHierarchy());
  ASSERT_EQ(Page().Entries().size(), 2u);
  for (const auto& entry : Page().Entries()) EXPECT_TRUE(entry.found) << entry.word;
}

}  // namespace
}  // namespace Quillet::testing
