/*
 * Checks the shuffle, the weighted index pick and the printing of ArrayTool. Exact results come
 * from ScriptedRange, a callable passed in place of a random source: it hands back queued values
 * and keeps the ranges it was asked for, so a test can check both the outcome and the draws behind
 * it. Repeatability is checked with two engine::Random generators of equal seed instead. Inputs
 * that must not draw get an empty script, and the list of recorded ranges has to stay empty.
 */
#include "uikit/ArrayTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace Quillet {
namespace {

// Hands out scripted values and records every range asked for.
struct ScriptedRange {
  std::deque<int> values;
  std::vector<std::pair<int, int>> asked;
  // The script needs a value for each draw, since front() on an empty deque is undefined. The
  // range is recorded before the value is taken.
  int operator()(int lo, int hi) {
    asked.emplace_back(lo, hi);
    const int v = values.front();
    values.pop_front();
    return v;
  }
};

TEST(ArrayTool, ShuffleSwapsFromTheEndWithTheDrawnIndex) {
  std::vector<std::string> letters = {"A", "B", "C", "D"};
  ScriptedRange range{{0, 2, 0}, {}};
  ArrayTool::Shuffle(letters, range);
  // n=4: swap 3,0 -> D B C A; n=3: swap 2,2 -> same; n=2: swap 1,0 -> B D C A.
  EXPECT_EQ(letters, (std::vector<std::string>{"B", "D", "C", "A"}));
  // The upper bound is exclusive and shrinks with the unplaced part: 4, 3, then 2. There is no {0,
  // 1} draw, as the last element has nowhere else to go.
  EXPECT_EQ(range.asked, (std::vector<std::pair<int, int>>{{0, 4}, {0, 3}, {0, 2}}));
}

TEST(ArrayTool, SameSeedShufflesAndPicksTheSameWay) {
  std::vector<int> a(20), b(20);
  for (int i = 0; i < 20; ++i) a[static_cast<size_t>(i)] = b[static_cast<size_t>(i)] = i;
  engine::Random first(99), second(99);
  ArrayTool::Shuffle(a, first);
  ArrayTool::Shuffle(b, second);
  EXPECT_EQ(a, b);
  // Without this check a Shuffle that did nothing would pass the comparison above.
  EXPECT_NE(a, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted[19], 19);
  // Both generators have made the same draws by now, so the next pick has to agree as well.
  EXPECT_EQ(ArrayTool::getRandomIdxForArray(std::vector<int>{1, 2, 3}, first),
            ArrayTool::getRandomIdxForArray(std::vector<int>{1, 2, 3}, second));
}

TEST(ArrayTool, ShuffleOfNoneOrOneElementDrawsNothing) {
  ScriptedRange range;
  std::vector<int> empty;
  std::vector<int> one = {7};
  ArrayTool::Shuffle(empty, range);
  ArrayTool::Shuffle(one, range);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(one, std::vector<int>{7});
  EXPECT_TRUE(range.asked.empty());
}

// The pick is the first index whose running sum is at least the draw. For {0, 5, 5} the sums are
// 0, 5 and 10, so a draw of 5 stops at index 1 and a draw of 6 at index 2.
TEST(ArrayTool, WeightedPickReturnsFirstIndexReachingTheDraw) {
  struct Case {
    std::vector<int> weights;
    int draw;
    int index;
  };
  const Case cases[] = {
      {{0, 5, 5}, 0, 0},  // a zero weight at index 0 is still picked by r = 0
      {{0, 5, 5}, 1, 1},  {{0, 5, 5}, 5, 1}, {{0, 5, 5}, 6, 2}, {{0, 5, 5}, 9, 2},
      {{3}, 2, 0},        {{2, 2}, 2, 0},    {{2, 2}, 3, 1},
  };
  for (const Case& c : cases) {
    ScriptedRange range{{c.draw}, {}};
    EXPECT_EQ(ArrayTool::getRandomIdxForArray(c.weights, range), c.index) << "draw " << c.draw;
    EXPECT_EQ(range.asked.at(0), std::make_pair(0, ArrayTool::getSumForArray(c.weights)));
  }
  ScriptedRange unused;
  EXPECT_EQ(ArrayTool::getRandomIdxForArray(std::vector<int>{}, unused), -1);
  // A total of zero gives the same index as a draw of 0 would, but without asking for one.
  EXPECT_EQ(ArrayTool::getRandomIdxForArray(std::vector<int>{0, 0}, unused), 0);
  // Negative weights can leave every running sum below the draw: the last index.
  EXPECT_EQ(ArrayTool::getRandomIdxForArray(std::vector<int>{-1, -1}, unused), 1);
  EXPECT_TRUE(unused.asked.empty());
}

TEST(ArrayTool, PrintWritesOneErrorLinePerElement) {
  engine::Log::SetConsole(false);
  engine::LogCapture log;
  ArrayTool::Print(std::vector<int>{3, 1, 2});
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "3");
  EXPECT_EQ(lines[2].text, "2");
  EXPECT_EQ(lines[1].level, engine::LogLevel::Error);
}

}  // namespace
}  // namespace Quillet
