// The figures of the shipped English levels that docs/CONTENT.md reports: their number, no wheel
// letters repeated within any run of 500 levels, and a difficulty curve that keeps rising to
// seven and eight letters and longer words.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/Utf.h"
#include "levelgen/ContentFiles.h"
#include "levelgen/ContentReport.h"

namespace levelgen {
namespace {

// Loads the "us" content from the assets folder once for the suite and lets both tests read that
// one shared copy. One test walks the levels in sequence, remembering where each set of wheel
// letters last appeared. The other checks the curve twice: through the bands ReportBands returns,
// and through its own tally in runs of 2000 levels. A problem reported while reading fails the
// suite's set-up, with the first problem as the message.
class ShippedEnglish : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::vector<std::string> problems;
    content_ = new LanguageContent(ReadLanguageContent(VERBOSA_SOURCE_DIR "/assets", "us", problems));
    ASSERT_TRUE(problems.empty()) << problems.front();
  }
  static void TearDownTestSuite() {
    delete content_;
    content_ = nullptr;
  }
  // Sorting makes wheels with the same letters compare equal whatever their order: "tca" and "cat"
  // both become "act". Repeated letters stay, so the size is still the wheel's letter count.
  static std::u16string Letters(const Quillet::WordLevel& level) {
    std::u16string letters = engine::Utf8ToUtf16(level.words.view());
    std::sort(letters.begin(), letters.end());
    return letters;
  }
  static LanguageContent* content_;
};
LanguageContent* ShippedEnglish::content_ = nullptr;

TEST_F(ShippedEnglish, TenThousandLevelsWithNoWheelLettersRepeatedWithinFiveHundred) {
  ASSERT_EQ(content_->levels.size(), 10000u);
  std::unordered_map<std::u16string, int> lastSeen;
  for (const Quillet::WordLevel& level : content_->levels) {
    const std::u16string letters = Letters(level);
    const auto seen = lastSeen.find(letters);
    if (seen != lastSeen.end()) {
      // The map keeps only the latest level for each letter set, so the gap is to the nearest
      // earlier use. Level 700 may repeat level 200, but level 699 may not.
      EXPECT_GE(level.order - seen->second, 500) << "level " << level.order << " repeats level " << seen->second;
    }
    lastSeen[letters] = level.order;
  }
}

TEST_F(ShippedEnglish, TheCurveKeepsRisingToSevenAndEightLetters) {
  const std::vector<BandStats> bands = ReportBands(*content_, {});
  ASSERT_FALSE(bands.empty());
  for (size_t i = 1; i < bands.size(); ++i) {
    SCOPED_TRACE("levels " + std::to_string(bands[i].first) + "-" + std::to_string(bands[i].last));
    // The small margin keeps floating-point rounding in equal means from counting as a fall.
    EXPECT_GE(bands[i].letters + 1e-9, bands[i - 1].letters) << "mean wheel letters fall";
    EXPECT_GE(bands[i].maxLetters, bands[i - 1].maxLetters);
  }
  EXPECT_EQ(bands.back().maxLetters, 8);
  EXPECT_GE(bands.back().letters, 7.0);

  // Per run of 2000 levels: the mean board word grows longer, and eight-letter wheels grow common.
  std::map<int, std::pair<double, int>> wordLength;  // run -> (letters, words)
  std::map<int, int> eightLetters;
  for (const Quillet::WordLevel& level : content_->levels) {
    // Orders start at 1, so 1 to 2000 give run 0 and 2001 starts run 1.
    const int run = (level.order - 1) / 2000;
    for (const Quillet::WordPuzzleItem& item : level.puzzleItems) {
      wordLength[run].first += static_cast<double>(engine::Utf8ToUtf16(item.puzzle.view()).size());
      ++wordLength[run].second;
    }
    if (Letters(level).size() >= 8) ++eightLetters[run];
  }
  double previousLength = 0;
  // Starting below zero lets the first run pass with no eight-letter wheels at all.
  int previousEight = -1;
  for (const auto& [run, sum] : wordLength) {
    SCOPED_TRACE("levels from " + std::to_string(run * 2000 + 1));
    const double mean = sum.first / sum.second;
    EXPECT_GT(mean, previousLength) << "board words do not grow longer";
    EXPECT_GT(eightLetters[run], previousEight) << "eight-letter wheels do not grow more common";
    previousLength = mean;
    previousEight = eightLetters[run];
  }
  // The loop's lookups gave each run an entry, zero if need be, so the last entry is the last run.
  // The floor is 800 of 2000.
  EXPECT_GE(eightLetters.rbegin()->second, 2000 * 4 / 10) << "at the end, about half the wheels have eight letters";
}

}  // namespace
}  // namespace levelgen
