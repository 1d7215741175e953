// The economy simulator on the shipped English content and the packaged configuration.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "economy/Plots.h"
#include "economy/Simulator.h"
#include "engine/Resources.h"
#include "support/TempDir.h"

namespace economy {
namespace {

const std::string kAssets = VERBOSA_SOURCE_DIR "/assets";

class EconomySimulatorTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::Resources::SetRoot(kAssets);
    std::string error;
    const auto document = engine::ReadFileBytes(kAssets + "/Data/quillet");
    ASSERT_TRUE(document.has_value());
    ASSERT_TRUE(ReadConfig(*document, packaged_, error)) << error;
    ASSERT_TRUE(LoadLevels(kAssets, "us", 80, levels_, error)) << error;
  }

  static EconomyConfig packaged_;
  static std::vector<LevelFacts> levels_;
};

EconomyConfig EconomySimulatorTest::packaged_;
std::vector<LevelFacts> EconomySimulatorTest::levels_;

TEST_F(EconomySimulatorTest, ABotWithNoHintsAndNoVideosEndsWithTheCoinsOfThePayoutRules) {
  // The packaged numbers: star letter 5, chapter reward 50, a day's gift of 10 coins (a table of
  // one entry). Star words of levels 1 to 12: "sue" 3, "tap" 4, "net" 5, "open" 6 (first letter
  // each), PAST 8 and READ 10 (every letter); chapters end at 5 and 10. So, from 200:
  //   gift +10 = 210; 3: 215; 4: 220; 5: 225 + 50 = 275; 6: 280; 8: 300; 10: 320 + 50 = 370.
  // Brilliance (table 1, 2, 3, 5, 8, 10; every word in one run): two words 3, three words 6,
  // four 11, five 19; levels of 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 5, 4 words: 80.
  EconomyConfig config = packaged_;
  config.daily = {Quillet::DailyRewardItem{"coins", 10, 1.0f}};
  Habits steady{"steady", 1.0, 0.0, 0, 0.0, 1, 12, 8.0};
  const std::vector<LevelFacts> twelve(levels_.begin(), levels_.begin() + 12);
  const std::vector<LevelSample> samples = PlayOne(config, twelve, steady, TimeCosts{}, 5, 0, 0);
  ASSERT_EQ(samples.size(), 12u);
  const float expected[12] = {210, 210, 215, 220, 275, 280, 280, 300, 300, 370, 370, 370};
  for (size_t i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(samples[i].coins, expected[i]) << "after level " << i + 1;
  EXPECT_EQ(samples.back().brilliance, 80);
  EXPECT_EQ(samples.back().hintsBought, 0);
  EXPECT_EQ(samples.back().hintsUnaffordable, 0);
  EXPECT_EQ(samples.back().rewardedVideos, 0);
}

TEST_F(EconomySimulatorTest, RaisingTheHintPriceBuysFewerHints) {
  RunSettings settings;
  settings.players = 30;
  settings.levels = 80;
  settings.seed = 11;
  const std::vector<Habits> types = {*FindPreset("casual"), *FindPreset("regular")};
  EconomyConfig dear = packaged_;
  dear.hintCoins = packaged_.hintCoins * 3;
  const auto cheap = Simulate(packaged_, levels_, types, settings);
  const auto costly = Simulate(dear, levels_, types, settings);
  for (size_t t = 0; t < types.size(); ++t) {
    const LevelRow cheapEnd = Summarise(cheap[t]).back();
    const LevelRow costlyEnd = Summarise(costly[t]).back();
    EXPECT_LT(costlyEnd.hintsBought, cheapEnd.hintsBought) << types[t].name;
    EXPECT_GT(costlyEnd.hintsUnaffordable, cheapEnd.hintsUnaffordable) << types[t].name;
  }
}

bool SameSamples(const std::vector<TypeRun>& a, const std::vector<TypeRun>& b) {
  if (a.size() != b.size()) return false;
  for (size_t t = 0; t < a.size(); ++t) {
    if (a[t].samples.size() != b[t].samples.size()) return false;
    for (size_t p = 0; p < a[t].samples.size(); ++p) {
      for (size_t l = 0; l < a[t].samples[p].size(); ++l) {
        const LevelSample& x = a[t].samples[p][l];
        const LevelSample& y = b[t].samples[p][l];
        if (x.coins != y.coins || x.hintsBought != y.hintsBought || x.hintsUnaffordable != y.hintsUnaffordable ||
            x.brilliance != y.brilliance || x.interstitials != y.interstitials || x.rewardedVideos != y.rewardedVideos ||
            x.playSeconds != y.playSeconds) {
          return false;
        }
      }
    }
  }
  return true;
}

TEST_F(EconomySimulatorTest, ThreadsChangeNothingAndTheSeedDecides) {
  RunSettings settings;
  settings.players = 13;  // not a multiple of the thread count
  settings.levels = 40;
  settings.seed = 3;
  const std::vector<LevelFacts> forty(levels_.begin(), levels_.begin() + 40);
  settings.threads = 1;
  const auto alone = Simulate(packaged_, forty, PresetHabits(), settings);
  settings.threads = 4;
  const auto shared = Simulate(packaged_, forty, PresetHabits(), settings);
  EXPECT_TRUE(SameSamples(alone, shared));
  settings.seed = 4;
  const auto other = Simulate(packaged_, forty, PresetHabits(), settings);
  EXPECT_FALSE(SameSamples(alone, other));
}

TEST(EconomyPlotsTest, PathsReachGnuplotAsQuotedTextOnly) {
  EXPECT_EQ(GnuplotQuoted("out/coins.png"), "'out/coins.png'");
  // A quote inside is doubled, so a path cannot end the string and add an instruction.
  EXPECT_EQ(GnuplotQuoted("a'; system('x"), "'a''; system(''x'");
  EXPECT_EQ(GnuplotQuoted("two\nlines"), "''");
}

TEST(EconomyPlotsTest, GnuplotDrawsTheThreePictures) {
  testing_support::TempDir dir("economy-plots");
  const std::string csv = (dir.path() / "casual.csv").string();
  std::vector<LevelRow> rows;
  for (int level = 1; level <= 5; ++level) {
    LevelRow row;
    row.level = level;
    row.coinsMedian = 200 - level * 10;
    row.coinsP10 = row.coinsMedian - 20;
    row.coinsP90 = row.coinsMedian + 20;
    row.interstitials = level / 2.0;
    row.rewardedVideos = level / 4.0;
    row.hintsUnaffordable = level / 5.0;
    row.playHours = level / 30.0;
    rows.push_back(row);
  }
  std::ofstream(csv) << CsvText(rows);
  std::string error;
  // Five levels: shorter than the ten the ads picture leaves out of a long run.
  ASSERT_TRUE(DrawPlots({{"casual", csv, 5}}, dir.path().string(), "test", error)) << error;
  for (const char* picture : {"coins.png", "ads_per_hour.png", "hints_unaffordable.png"}) {
    EXPECT_GT(std::filesystem::file_size(dir.path() / picture), 1000u) << picture;
  }
}

}  // namespace
}  // namespace economy
