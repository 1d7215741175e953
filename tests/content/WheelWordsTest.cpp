// Words a wheel reads round its circle: from any letter, in either direction, across the join
// of the stored order, three letters or more.
#include <gtest/gtest.h>

#include "content/WheelWords.h"

namespace Quillet {
namespace {

struct CircleCase {
  const char16_t* circle;
  const char16_t* reads;  // the word found, "" for none
};

TEST(WheelWords, ReadsRunsInBothDirectionsAcrossTheJoin) {
  const WheelWords list = WheelWords::FromText("SLUT\r\n  CAT \nAB\n\nDOG\n");
  EXPECT_EQ(list.size(), 3u);  // "AB" is too short to count
  const CircleCase cases[] = {
      {u"XSLUTY", u"SLUT"},  // in stored order
      {u"XTULSY", u"SLUT"},  // backwards: read clockwise
      {u"UTYXSL", u"SLUT"},  // across the join of the stored order
      {u"LSYXTU", u"SLUT"},  // backwards across the join
      {u"TAC", u"CAT"},      // three letters: every order is read somewhere round the circle
      {u"ACT", u"CAT"},
      {u"SLXUT", u""},       // the letters, but not neighbours
      {u"ABAB", u""},        // too short a word never counts
      {u"GOD", u"DOG"},
      {u"DO", u""},
      {u"", u""},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const CircleCase& c = cases[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(list.WordOnCircle(c.circle), std::u16string(c.reads));
  }
}

TEST(WheelWords, AnEmptyListReadsNothing) {
  EXPECT_FALSE(WheelWords{}.ReadsWord(u"SLUT"));
  EXPECT_TRUE(WheelWords::Load("Data/no-such-file").empty());
}

}  // namespace
}  // namespace Quillet
