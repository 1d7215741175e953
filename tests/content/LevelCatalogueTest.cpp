/*
 * Checks how a level file's JSON becomes the list of playable levels and when repeat levels are
 * added behind it. Build parses the text and, when fewer than ten levels lie beyond the last
 * played one, appends copies of file levels in a fixed sequence given by LevelRepeatDraws. Copies
 * have their own records and placements but share the immutable texts, so the tests also cover
 * text lifetime and memory counting. Synthetic levels carry their number in their texts, L421 for
 * level 421, which lets a copy be traced to its source.
 */
#include "content/LevelCatalogue.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "content/LevelRepeatDraws.h"
#include "content/LevelTestFiles.h"
#include "engine/Log.h"

namespace Quillet {
namespace {

using testing::SyntheticLevels;

// Joins prefix and number, so Named("L", 421) gives "L421", the words text of synthetic level 421.
std::string Named(const char* prefix, int number) {
  std::string text(prefix);
  text += std::to_string(number);
  return text;
}

class LevelCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetConsole(false); }
  engine::LogCapture log;
};

TEST_F(LevelCatalogueTest, PlayerNearTheEndGetsTheSameRepeatLevelsEveryTime) {
  const std::string json = SyntheticLevels(1000);
  // 1000 levels with 995 as the last played leaves 5, below the limit of ten, so repeats are
  // appended.
  const LevelCatalogue catalogue = LevelCatalogue::Build(json, 995);
  EXPECT_EQ(catalogue.sourceCount, 1000);
  EXPECT_TRUE(catalogue.expanded);
  const int kept = LevelRepeatDraws::CountKept(1000);
  ASSERT_EQ(catalogue.levels.size(), 1000u + static_cast<size_t>(kept));

  // Orders 1001..1005 copy the file levels 421, 789, 929, 943 and 271.
  const int sources[] = {421, 789, 929, 943, 271};
  for (int k = 0; k < 5; ++k) {
    const WordLevel& repeat = catalogue.levels[static_cast<size_t>(1000 + k)];
    // Orders start at 1 and vector positions at 0, so source 421 sits at position 420.
    const WordLevel& source = catalogue.levels[static_cast<size_t>(sources[k] - 1)];
    EXPECT_EQ(repeat.order, 1001 + k);
    EXPECT_EQ(repeat.words, Named("L", sources[k]));
    EXPECT_EQ(repeat.rowLength, 4);
    EXPECT_EQ(repeat.columnLength, 5);
    ASSERT_EQ(repeat.puzzleItems.size(), 2u);
    EXPECT_EQ(repeat.puzzleItems[0].puzzle, Named("A", sources[k]));
    EXPECT_EQ(repeat.puzzleItems[1].puzzle, Named("B", sources[k]));
    EXPECT_EQ(repeat.puzzleItems[1].row, 1);
    EXPECT_EQ(repeat.puzzleItems[1].column, 2);
    EXPECT_EQ(repeat.puzzleItems[1].direction, PuzzleDirection::Vertical);
    // Separate objects, shared immutable texts.
    EXPECT_NE(&repeat.puzzleItems[0], &source.puzzleItems[0]);
    EXPECT_TRUE(repeat.words.SharesWith(source.words));
    EXPECT_TRUE(repeat.puzzleItems[0].puzzle.SharesWith(source.puzzleItems[0].puzzle));
  }
  // Every repeat copies a file level of order 101 or more, and orders run on without gaps.
  for (size_t i = 1000; i < catalogue.levels.size(); ++i) {
    const WordLevel& level = catalogue.levels[i];
    ASSERT_EQ(level.order, static_cast<int32_t>(i + 1));
    // Dropping the leading L leaves the source's number, which must be past the first 100 levels.
    ASSERT_GE(std::stoi(level.words.str().substr(1)), 101);
  }
  EXPECT_TRUE(log.Contains("<Admob src levels>1000"));
  EXPECT_TRUE(log.Contains(Named("<Admob levels>", 1000 + kept)));

  // The last played level decides whether repeats are added, not which ones: 991 leaves nine
  // levels and must give the same list as 995.
  const LevelCatalogue again = LevelCatalogue::Build(json, 991);
  ASSERT_EQ(again.levels.size(), catalogue.levels.size());
  for (size_t i = 0; i < again.levels.size(); ++i) ASSERT_EQ(again.levels[i].words, catalogue.levels[i].words);
}

TEST_F(LevelCatalogueTest, TenOrMoreLevelsLeftMeansNoRepeats) {
  // 1000 - 990 leaves exactly ten levels, the first value at which nothing is added; 991 in the
  // test above is the other side of that border.
  const LevelCatalogue catalogue = LevelCatalogue::Build(SyntheticLevels(1000), 990);
  EXPECT_EQ(catalogue.levels.size(), 1000u);
  EXPECT_EQ(catalogue.sourceCount, 1000);
  EXPECT_FALSE(catalogue.expanded);
  EXPECT_TRUE(log.Contains("<Admob src levels>1000"));
  EXPECT_FALSE(log.Contains("<Admob levels>"));
}

TEST_F(LevelCatalogueTest, SmallFilesExpandWithoutAppendingAnything) {
  // Repeats are copied from order 101 onwards, so a file of up to 100 levels has no source. The
  // step still counts as done: expanded is true and both log lines give the same number.
  for (const int count : {1, 40, 100}) {
    log.Clear();
    const LevelCatalogue catalogue = LevelCatalogue::Build(SyntheticLevels(count), count);
    EXPECT_TRUE(catalogue.expanded) << count;
    EXPECT_EQ(catalogue.levels.size(), static_cast<size_t>(count));
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u) << count;
    EXPECT_EQ(lines[0].text, Named("<Admob src levels>", count));
    EXPECT_EQ(lines[1].text, Named("<Admob levels>", count));
    EXPECT_EQ(lines[0].level, engine::LogLevel::Debug);
  }
}

TEST_F(LevelCatalogueTest, OrderIsTakenAsReadButLevelsArePlacedByPosition) {
  // Two levels claim order 7 and the third has none, which reads as 0; all three stay in file
  // order. Only two levels remain after level 1, so the repeat step runs, but with three levels it
  // has nothing to copy.
  const LevelCatalogue catalogue =
      LevelCatalogue::Build(R"({"LevelItems":[{"o":7,"words":"AB"},{"o":7,"words":"CD"},{"words":"EF"}]})", 1);
  ASSERT_EQ(catalogue.levels.size(), 3u);
  EXPECT_EQ(catalogue.levels[1].words, "CD");
  EXPECT_EQ(catalogue.levels[1].order, 7);
  EXPECT_EQ(catalogue.levels[2].order, 0);
}

TEST_F(LevelCatalogueTest, UnreadableDocumentGivesAnEmptyCatalogueAndNoRepeats) {
  // The three inputs are an empty text, JSON cut off before its closing brackets, and a valid
  // object without LevelItems. Each gives the error line and a count of 0, and the missing second
  // count line shows that the repeat step was skipped.
  for (const std::string& json : {std::string(), std::string("{\"LevelItems\":[{\"o\":1}"), std::string("{}")}) {
    log.Clear();
    const LevelCatalogue catalogue = LevelCatalogue::Build(json, 1);
    EXPECT_TRUE(catalogue.levels.empty());
    EXPECT_EQ(catalogue.sourceCount, 0);
    EXPECT_FALSE(catalogue.expanded);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u) << json;
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
    EXPECT_NE(lines[0].text.find("level file cannot be read"), std::string::npos);
    EXPECT_EQ(lines[1].text, "<Admob src levels>0");
  }
}

// The repeat step counts its hold on the file's texts in bulk, per chunk of the reader's text
// pool; a file large enough for many chunks shows a miscount as repeat texts that change once
// the file levels are gone (and as a use after free or a leak under AddressSanitizer).
TEST_F(LevelCatalogueTest, RepeatLevelsKeepTheirTextsWhenTheFileLevelsGo) {
  constexpr int kFileLevels = 6000;
  std::vector<WordLevel> repeats;
  {
    LevelCatalogue catalogue = LevelCatalogue::Build(SyntheticLevels(kFileLevels), kFileLevels);
    ASSERT_GT(catalogue.levels.size(), static_cast<size_t>(kFileLevels));
    // The repeats are moved out, and the inner block then destroys the catalogue with its file
    // levels, so from here the repeats alone keep the shared texts alive.
    repeats.assign(std::make_move_iterator(catalogue.levels.begin() + kFileLevels),
                   std::make_move_iterator(catalogue.levels.end()));
  }
  size_t next = 0;
  // Replays the draw sequence to learn which file level each repeat came from; index counts from
  // 0, so the text number is index + 1. An ASSERT in the lambda leaves only that call, so the size
  // check guards each access separately.
  LevelRepeatDraws::ForEachSource(kFileLevels, [&](int32_t index) {
    ASSERT_LT(next, repeats.size());
    const WordLevel& repeat = repeats[next++];
    ASSERT_EQ(repeat.words, Named("L", index + 1));
    ASSERT_EQ(repeat.puzzleItems.size(), 2u);
    ASSERT_EQ(repeat.puzzleItems[0].puzzle, Named("A", index + 1));
    ASSERT_EQ(repeat.puzzleItems[1].puzzle, Named("B", index + 1));
  });
  // The callback notices too few repeats; this comparison also notices repeats that no draw
  // accounts for.
  EXPECT_EQ(next, repeats.size());
  // Dropped half at a time, from the middle: every chunk's count must reach zero exactly once.
  repeats.erase(repeats.begin() + static_cast<std::ptrdiff_t>(repeats.size() / 4),
                repeats.begin() + static_cast<std::ptrdiff_t>(3 * repeats.size() / 4));
  for (const WordLevel& repeat : repeats) ASSERT_EQ(repeat.words.str().front(), 'L');
}

TEST_F(LevelCatalogueTest, MemoryCountsSharedTextsOnce) {
  const LevelCatalogue small = LevelCatalogue::Build(SyntheticLevels(200), 1);
  // 195 of 200 leaves five levels and brings repeats, while 1 leaves 199 and brings none, so the
  // difference in size comes from the repeats.
  const LevelCatalogue expanded = LevelCatalogue::Build(SyntheticLevels(200), 195);
  ASSERT_GT(expanded.levels.size(), small.levels.size());
  const size_t base = LevelCatalogue::MemoryBytes(small.levels);
  const size_t grown = LevelCatalogue::MemoryBytes(expanded.levels);
  // The allowed growth is one level record and two placements per repeat, plus a margin of 200
  // level records. Counting the shared texts again for the copies would add to the total beyond
  // those parts.
  const size_t repeats = expanded.levels.size() - small.levels.size();
  // A repeat adds its own level record and placements, no text.
  EXPECT_LE(grown - base, repeats * (sizeof(WordLevel) + 2 * sizeof(WordPuzzleItem)) + 200 * sizeof(WordLevel));
}

}  // namespace
}  // namespace Quillet
