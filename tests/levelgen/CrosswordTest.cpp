// The crossword rules every board keeps, on small boards that each break one rule.
#include <gtest/gtest.h>

#include "levelgen/Crossword.h"

namespace levelgen {
namespace {

struct BoardCase {
  const char* name;
  std::vector<Placement> words;
  int rows;
  int columns;
  const char* problem;  // a text the first problem holds; nullptr for a sound board
};

TEST(CrosswordRules, EachBrokenRuleIsReportedAndSoundBoardsPass) {
  const BoardCase cases[] = {
      // C A T
      // . C .
      // . T .
      {"sound", {{u"CAT", 0, 0, false}, {u"ACT", 0, 1, true}}, 3, 3, nullptr},
      // CAT across, TEA down from its T, and EAT across through TEA's E: a real three-word board.
      {"sound three words", {{u"CAT", 0, 0, false}, {u"TEA", 0, 2, true}, {u"EAT", 1, 2, false}}, 3, 5, nullptr},
      // ART down at column 0 and RAT down at column 1 touch along their whole length.
      {"side by side",
       {{u"CAT", 0, 0, false}, {u"ART", 0, 1, true}, {u"TAR", 0, 2, true}},
       3, 3, "side by side"},
      // EAT down right after CAT's last letter turns row 0 into "CATE".
      {"accidental word",
       {{u"CAT", 0, 0, false}, {u"ACT", 0, 1, true}, {u"EAT", 0, 3, true}},
       3, 4, "accidental word"},
      {"crossing disagreement", {{u"CAT", 0, 0, false}, {u"DOG", 0, 1, true}}, 3, 3, "crossing disagreement"},
      {"disconnected",
       {{u"CAT", 0, 0, false}, {u"ACT", 0, 1, true}, {u"DOG", 0, 5, false}, {u"OLD", 0, 6, true}},
       3, 8, "not connected"},
      {"outside the board", {{u"CAT", 0, 0, false}, {u"ACT", 0, 1, true}}, 3, 2, "leaves the"},
      {"crosses nothing", {{u"CAT", 0, 0, false}, {u"DOG", 4, 0, false}}, 5, 3, "crosses no other word"},
  };
  for (const BoardCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto problems = CheckCrossword(c.words, c.rows, c.columns);
    if (c.problem == nullptr) {
      EXPECT_TRUE(problems.empty()) << problems.front();
    } else {
      ASSERT_FALSE(problems.empty());
      bool found = false;
      for (const auto& p : problems) found = found || p.find(c.problem) != std::string::npos;
      EXPECT_TRUE(found) << problems.front();
    }
  }
}

TEST(CrosswordBuilder, NeverPlacesAWordThatBreaksARule) {
  CrosswordBuilder builder(10, 10);
  builder.Start(u"STAR", false);
  for (const std::u16string word : {u"RATS", u"ARTS", u"TARS", u"SAT", u"RAT", u"ART", u"TAR"}) {
    const auto spots = builder.SpotsFor(word);
    if (!spots.empty()) builder.Place(word, spots.back());
  }
  EXPECT_GE(builder.WordCount(), 3u);
  const auto problems = CheckCrossword(builder.Placements(), builder.Rows(), builder.Columns());
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(CrosswordBuilder, RespectsTheBoardLimits) {
  CrosswordBuilder builder(3, 10);
  builder.Start(u"CAT", false);
  // A vertical four-letter word would need four rows.
  EXPECT_TRUE(builder.SpotsFor(u"TACO").empty());
  EXPECT_FALSE(builder.SpotsFor(u"ACT").empty());
}

}  // namespace
}  // namespace levelgen
