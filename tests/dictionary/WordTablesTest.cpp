#include "dictionary/WordTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/LevelCatalogue.h"
#include "content/LevelRepeatDraws.h"
#include "content/LevelTestFiles.h"
#include "dictionary/DictionaryTestFiles.h"
#include "engine/Log.h"

namespace Quillet {
namespace {

using Words = std::vector<std::string>;

Words AsStrings(const BonusWordList& list) { return Words(list.begin(), list.end()); }

TEST(WordTablesParse, BonusLineGivesTheWordsBetweenTheFirstAndSecondDash) {
  struct Case {
    const char* line;
    Words words;
  };
  const Case cases[] = {
      {"7-CAT;ACT;TAC", {"CAT", "ACT", "TAC"}},
      {"12-", {}},
      {"12", {}},
      {"", {}},
      {"3-CAT-DOG", {"CAT"}},
      {"3--DOG", {}},
      {"1-CAT", {"CAT"}},
      // Taken as they stand: empty words, spaces, case and duplicates are kept.
      {"1-CAT;;DOG", {"CAT", "", "DOG"}},
      {"1-CAT;", {"CAT", ""}},
      {"1- cat ;Cat;CAT;CAT", {" cat ", "Cat", "CAT", "CAT"}},
      {"1-;", {"", ""}},
  };
  for (const Case& c : cases) {
    BonusWordMap map;
    ASSERT_TRUE(WordTables::ParseBonusWords(c.line, map)) << c.line;
    ASSERT_EQ(map.size(), 1u) << c.line;
    EXPECT_EQ(AsStrings(map.at(1)), c.words) << c.line;
  }
}

TEST(WordTablesParse, EveryBonusLineIsAnEntryForTheLevelOfItsLineNumber) {
  // The label before the first dash is ignored: line 2 belongs to level 2 whatever it says.
  const std::string text = "1-CAT;ACT\n99-DOG\n\n4\n";
  BonusWordMap map;
  ASSERT_TRUE(WordTables::ParseBonusWords(text, map));
  ASSERT_EQ(map.size(), 5u);  // four lines and the empty piece after the final line feed
  EXPECT_EQ(AsStrings(map.at(1)), (Words{"CAT", "ACT"}));
  EXPECT_EQ(AsStrings(map.at(2)), (Words{"DOG"}));
  EXPECT_TRUE(map.at(3).empty());
  EXPECT_TRUE(map.at(4).empty());
  EXPECT_TRUE(map.at(5).empty());
  EXPECT_EQ(map.count(99), 0u);
}

TEST(WordTablesParse, SpecialLineIsOneWholeWordOrNone) {
  struct Case {
    const char* line;
    bool present;
    const char* word;
  };
  const Case cases[] = {
      {"5-STAR;LIGHT", true, "STAR;LIGHT"},
      {"5", false, ""},
      {"", false, ""},
      {"5-", true, ""},
      {"5-STAR-LIGHT", true, "STAR"},
      // Case is kept: the board stars every letter of an upper-case word, only the first of a
      // lower-case one.
      {"5-STAR", true, "STAR"},
      {"5-star", true, "star"},
      {"5-Star", true, "Star"},
  };
  for (const Case& c : cases) {
    SpecialWordMap map;
    ASSERT_TRUE(WordTables::ParseSpecialWords(c.line, map)) << c.line;
    ASSERT_EQ(map.count(1), c.present ? 1u : 0u) << c.line;
    if (c.present) {
      EXPECT_EQ(map.at(1), c.word) << c.line;
    }
  }
}

TEST(WordTablesParse, SpecialFileKeepsOnlyLinesWithADash) {
  SpecialWordMap map;
  ASSERT_TRUE(WordTables::ParseSpecialWords("1-SUN\n2\n3-moon\n", map));
  EXPECT_EQ(map.size(), 2u);
  EXPECT_EQ(map.at(1), "SUN");
  EXPECT_EQ(map.at(3), "moon");
}

TEST(WordTablesBuild, LogsTheSourceCountsAndNoRepeatLinesWithoutRepeats) {
  engine::LogCapture log;
  const auto tables = WordTables::Build("1-A\n2-B\n", "1-X", LevelRepeatSource{2, false});
  ASSERT_NE(tables, nullptr);
  EXPECT_EQ(tables->AllLevelBonusWord.size(), 3u);
  EXPECT_EQ(tables->AllLevelSpecialWord.size(), 1u);
  EXPECT_TRUE(log.Contains("<Admob src bonus>3"));
  EXPECT_TRUE(log.Contains("<Admob src special>1"));
  EXPECT_FALSE(log.Contains("<Admob bonus>"));
  EXPECT_FALSE(log.Contains("<Admob special>"));
}

// With 1000 file levels the catalogue's first repeats copy orders 421, 789, 929, 943 and 271;
// the tables give those repeats the same words.
TEST(WordTablesBuild, FirstRepeatLevelsGetTheWordsOfTheLevelsTheyCopy) {
  constexpr int32_t kLevels = 1000;
  engine::LogCapture log;
  const auto tables = WordTables::Build(testing::NumberedBonusFile(kLevels, 2), testing::NumberedSpecialFile(kLevels, 1),
                                        LevelRepeatSource{kLevels, true});
  ASSERT_NE(tables, nullptr);
  const int32_t firstSources[] = {421, 789, 929, 943, 271};
  for (int32_t k = 0; k < 5; ++k) {
    const int32_t order = kLevels + 1 + k;
    const int32_t source = firstSources[k];
    EXPECT_EQ(AsStrings(tables->AllLevelBonusWord.at(order)), AsStrings(tables->AllLevelBonusWord.at(source))) << order;
    ASSERT_NE(tables->SpecialWord(order), nullptr) << order;
    EXPECT_EQ(*tables->SpecialWord(order), testing::SpecialWordOf(source));
  }
  const int kept = LevelRepeatDraws::CountKept(kLevels);
  EXPECT_EQ(tables->AllLevelBonusWord.size(), static_cast<size_t>(kLevels + kept));
  EXPECT_TRUE(log.Contains("<Admob src bonus>1000"));
  EXPECT_TRUE(log.Contains("<Admob bonus>" + std::to_string(kLevels + kept)));
  EXPECT_TRUE(log.Contains("<Admob src special>1000"));
  EXPECT_TRUE(log.Contains("<Admob special>" + std::to_string(kLevels + kept)));
}

// The tables must follow the level catalogue's own repeats: build both from 120 file levels for a
// player near their end and compare every repeat level with the level it copies.
TEST(WordTablesBuild, RepeatLevelsMatchTheCatalogueRepeats) {
  constexpr int32_t kLevels = 120;
  const LevelCatalogue catalogue = LevelCatalogue::Build(testing::SyntheticLevels(kLevels), /*lastPlayingOrder=*/115);
  ASSERT_TRUE(catalogue.expanded);
  ASSERT_GT(catalogue.levels.size(), static_cast<size_t>(kLevels));

  // Every third level has no special word; line 121 (beyond the file's levels) has one that the
  // first repeat level must not inherit unless its source has one.
  std::string special;
  for (int32_t i = 1; i <= kLevels + 1; ++i) {
    special += std::to_string(i);
    if (i % 3 != 0) {
      special += '-';
      special += testing::SpecialWordOf(i);
    }
    special += '\n';
  }
  const auto tables =
      WordTables::Build(testing::NumberedBonusFile(kLevels, 3), special, LevelRepeatSource{catalogue.sourceCount, catalogue.expanded});
  ASSERT_NE(tables, nullptr);
  ASSERT_EQ(tables->AllLevelBonusWord.size(), catalogue.levels.size());

  for (size_t i = kLevels; i < catalogue.levels.size(); ++i) {
    const WordLevel& repeat = catalogue.levels[i];
    // Synthetic levels spell their own order in their wheel letters: "L<order>".
    const int32_t source = std::stoi(std::string(repeat.words.view().substr(1)));
    ASSERT_GE(source, 101);
    EXPECT_EQ(AsStrings(tables->AllLevelBonusWord.at(repeat.order)), AsStrings(tables->AllLevelBonusWord.at(source)))
        << "repeat " << repeat.order << " of " << source;
    const std::string_view* word = tables->SpecialWord(repeat.order);
    if (source % 3 == 0) {
      EXPECT_EQ(word, nullptr) << "repeat " << repeat.order << " of " << source;
    } else {
      ASSERT_NE(word, nullptr) << "repeat " << repeat.order << " of " << source;
      EXPECT_EQ(*word, testing::SpecialWordOf(source));
    }
  }
}

TEST(WordTablesBuild, RepeatOfALevelWithoutABonusLineGetsNoBonusWords) {
  // The bonus file is 200 lines short of the level file.
  constexpr int32_t kLevels = 1000;
  engine::LogCapture log;
  const auto tables =
      WordTables::Build(testing::NumberedBonusFile(800, 1), "", LevelRepeatSource{kLevels, true});
  ASSERT_NE(tables, nullptr);
  EXPECT_FALSE(tables->AllLevelBonusWord.at(1002).empty());  // copies order 789
  EXPECT_FALSE(tables->AllLevelBonusWord.at(1001).empty());  // copies order 421
  EXPECT_TRUE(tables->AllLevelBonusWord.at(1003).empty());   // copies order 929: no line
  EXPECT_TRUE(log.Contains("copy a level that has no bonus-word line"));
}

TEST(WordTablesBuild, TooFewFileLevelsForRepeatsAddNothing) {
  engine::LogCapture log;
  const auto tables = WordTables::Build(testing::NumberedBonusFile(100, 1), "", LevelRepeatSource{100, true});
  ASSERT_NE(tables, nullptr);
  EXPECT_EQ(tables->AllLevelBonusWord.size(), 100u);
  EXPECT_TRUE(log.Contains("<Admob src bonus>100"));
  EXPECT_TRUE(log.Contains("<Admob bonus>100"));
}

TEST(WordTablesBuild, AStoppedBuildHandsOutNothing) {
  engine::StopSource stop;
  stop.RequestStop();
  EXPECT_EQ(WordTables::Build(testing::NumberedBonusFile(50, 2), "", LevelRepeatSource{}, stop.Token()), nullptr);
}

TEST(WordTables, BonusLookupIsExactAndTellsAnUnknownLevel) {
  const auto tables = WordTables::Build("1-CAT;ACT\n2-", "", LevelRepeatSource{});
  ASSERT_NE(tables, nullptr);
  struct Case {
    int32_t order;
    const char* word;
    bool match;
    bool known;
  };
  const Case cases[] = {
      {1, "CAT", true, true}, {1, "ACT", true, true}, {1, "cat", false, true}, {1, "CA", false, true},
      {1, "CATS", false, true}, {2, "CAT", false, true}, {3, "CAT", false, false}, {0, "CAT", false, false},
  };
  for (const Case& c : cases) {
    bool known = !c.known;
    EXPECT_EQ(tables->IsBonusWord(c.order, c.word, known), c.match) << c.order << " " << c.word;
    EXPECT_EQ(known, c.known) << c.order << " " << c.word;
  }
}

}  // namespace
}  // namespace Quillet
