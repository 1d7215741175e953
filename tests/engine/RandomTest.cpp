/*
 * Pins down the number generator: its exact output for one seed, its repeatability, and the bounds
 * of its integer and float ranges. Fixed seeds give the same draws on each run, so the statistical
 * checks cannot fail now and then. The last test reseeds the shared global instance and leaves it
 * changed.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Random.h"

namespace {

using engine::Random;

TEST(Random, MatchesThePublishedPcg32Sequence) {
  // The reference generator seeded with state 42, stream 54.
  Random random(42);
  const std::array<std::uint32_t, 6> expected{0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                              0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
  for (const std::uint32_t value : expected) EXPECT_EQ(random.NextUInt(), value);
}

TEST(Random, SameSeedSameDrawsAndReseedingStartsOver) {
  Random a(7);
  Random b(7);
  Random c(8);
  std::vector<int> first;
  int differences = 0;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(0, 1000);
    first.push_back(x);
    EXPECT_EQ(x, b.Range(0, 1000));
    if (x != c.Range(0, 1000)) ++differences;
  }
  // Unrelated draws from 1000 values agree about once in 1000, so nearly all 100 should differ; 90
  // leaves wide room.
  EXPECT_GT(differences, 90);
  a.Seed(7);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), first[static_cast<size_t>(i)]);
}

TEST(Random, IntRangeExcludesMaxAndReachesEveryValue) {
  struct Case {
    int min, max;
  };
  const Case cases[] = {{0, 2}, {-3, 4}, {10, 17}, {-2147483647 - 1, -2147483647 + 5}};
  Random random(1);
  for (const auto& c : cases) {
    // Widened to 64 bits before subtracting, because a wide span overflows int. For {-3, 4} this
    // gives 7 counters, and a draw of -3 lands in counter 0.
    std::vector<int> seen(static_cast<size_t>(static_cast<std::int64_t>(c.max) - c.min), 0);
    // The widest case has seven values, so each expects about 285 hits and a miss means it cannot
    // be reached.
    for (int i = 0; i < 2000; ++i) {
      const int v = random.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      ++seen[static_cast<size_t>(static_cast<std::int64_t>(v) - c.min)];
    }
    for (const int hits : seen) EXPECT_GT(hits, 0);
  }
  // The full int span works too.
  for (int i = 0; i < 100; ++i) random.Range(-2147483647 - 1, 2147483647);
}

TEST(Random, EmptyOrReversedIntRangeGivesMin) {
  Random random(3);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(9, 2), 9);
}

TEST(Random, FloatsStayInsideTheirInclusiveRange) {
  Random random(11);
  float lowest = 1;
  float highest = 0;
  for (int i = 0; i < 100000; ++i) {
    const float v = random.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    const float r = random.Range(-0.3f, 0.3f);
    ASSERT_GE(r, -0.3f);
    ASSERT_LE(r, 0.3f);
  }
  // About 100 of the 100000 draws should fall in each outer thousandth, so both ends must really
  // be approached.
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, GlobalInstanceIsSeedable) {
  Random::Global().Seed(99);
  const int first = Random::Global().Range(0, 1 << 30);
  Random::Global().Seed(99);
  EXPECT_EQ(Random::Global().Range(0, 1 << 30), first);
}

}  // namespace
