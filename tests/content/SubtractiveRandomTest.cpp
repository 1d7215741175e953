/*
 * Checks a seeded number generator against fixed values, then the level draws that carry a seed of
 * their own for it. The expected numbers are written out, so a change in seeding or arithmetic
 * shows as a different sequence. The later cases check which source indexes are kept, how many,
 * and when repeats are wanted at all.
 */
#include "content/SubtractiveRandom.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/LevelRepeatDraws.h"

namespace Quillet {
namespace {

TEST(SubtractiveRandom, ReproducesTheFrozenSequence) {
  struct Case {
    int32_t seed;
    std::vector<int32_t> first;
  };
  const Case cases[] = {
      {4814472, {1661074420, 1151032788, 1882297928}},
      {0, {1559595546, 1755192844, 1649316166}},
      // Negative seeds use their magnitude; the most negative one stands for MBIG.
      {-4814472, {1661074420, 1151032788, 1882297928}},
      {INT32_MIN, {1559595546, 1755192844, 1649316172}},
      {INT32_MAX, {1559595546, 1755192844, 1649316172}},
  };
  for (const Case& c : cases) {
    SubtractiveRandom random(c.seed);
    for (size_t i = 0; i < c.first.size(); ++i) {
      EXPECT_EQ(random.Next(), c.first[i]) << "seed " << c.seed << " value " << i;
    }
  }
}

TEST(SubtractiveRandom, ValuesStayBelowMbigOverALongRun) {
  SubtractiveRandom random(LevelRepeatDraws::kSeed);
  for (int i = 0; i < 100000; ++i) {
    const int32_t v = random.Next();
    // MBIG itself is excluded: the range is zero up to MBIG - 1.
    ASSERT_GE(v, 0);
    ASSERT_LT(v, SubtractiveRandom::MBIG);
  }
}

TEST(LevelRepeatDraws, ThousandFileLevelsStartWithTheKnownSources) {
  std::vector<int32_t> sources;
  LevelRepeatDraws::ForEachSource(1000, [&](int32_t index) { sources.push_back(index); });
  ASSERT_GE(sources.size(), 5u);
  // The order matters as well as the values, since it decides which source each appended level
  // copies.
  EXPECT_EQ((std::vector<int32_t>(sources.begin(), sources.begin() + 5)), (std::vector<int32_t>{420, 788, 928, 942, 270}));
  EXPECT_EQ(static_cast<int>(sources.size()), LevelRepeatDraws::CountKept(1000));
  for (const int32_t index : sources) {
    // An index is kept only from 100 up to the count less one, so a count of 100 keeps nothing and
    // 101 leaves just index 100.
    ASSERT_GE(index, 100);
    ASSERT_LT(index, 1000);
  }
  // About nine draws in ten land at index 100 or above.
  EXPECT_GT(sources.size(), 10500u);
  EXPECT_LT(sources.size(), 12000u);
}

TEST(LevelRepeatDraws, SmallOrEmptyFilesKeepNoDraw) {
  for (const int32_t count : {-5, 0, 1, 2, 57, 99, 100}) {
    EXPECT_EQ(LevelRepeatDraws::CountKept(count), 0) << count;
  }
  EXPECT_GT(LevelRepeatDraws::CountKept(101), 0);
}

TEST(LevelRepeatDraws, RepeatOnlyWhenFewerThanTenFileLevelsRemain) {
  struct Case {
    int32_t sourceCount, lastPlayingOrder;
    bool repeat;
  };
  // The edge lies between 990 and 991: 1000 - 990 = 10 gives no repeat, 1000 - 991 = 9 does. No
  // levels at all means no repeat, whatever was played last.
  const Case cases[] = {
      {1000, 995, true},  {1000, 990, false}, {1000, 991, true}, {1000, 1, false},
      {5, 1, true},       {0, 1, false},      {0, 5000, false},  {1000, INT32_MAX, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LevelRepeatDraws::ShouldRepeat(c.sourceCount, c.lastPlayingOrder), c.repeat)
        << c.sourceCount << " levels, last played " << c.lastPlayingOrder;
  }
}

}  // namespace
}  // namespace Quillet
