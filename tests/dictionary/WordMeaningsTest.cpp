// The meanings file as the game reads it, and its loading off the main thread.
#include "dictionary/WordMeanings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/SafetyUtils.h"
#include "engine/Resources.h"
#include "support/TempDir.h"

namespace Quillet {
namespace {

TEST(WordMeanings, LinesGroupIntoPartsOfSpeechAndNumberAcrossThem) {
  const auto table = WordMeanings::Parse(
      "CAT\tn\tfeline mammal\nCAT\tn\ta youth\nCAT\tv\tbeat with a whip\n"
      "broken line\nNO\tMEANING\n\tn\tno word\nRAN\tv\tmove fast\n");
  // Seven lines leave two words, CAT and RAN: the line without tabs, the one with only two fields
  // and the one whose word is empty are all dropped.
  ASSERT_EQ(table->size(), 2u);
  PartOfSpeechMeanings cat = table->at("CAT");
  // Both noun lines share one item and the verb has its own, yet the numbering runs on across
  // them: 1 and 2 for the noun, 3 for the verb.
  ASSERT_EQ(cat.meaningItems.size(), 2u);
  EXPECT_EQ(cat.Description(), "1.(n) feline mammal\n\n2.(n) a youth\n\n3.(v) beat with a whip\n\n");
  EXPECT_EQ(table->count("NO"), 0u);
  // Empty text still gives a table, one with no entries, not null.
  EXPECT_TRUE(WordMeanings::Parse("")->empty());
}

TEST(WordMeanings, TheFileSitsBesideTheLanguagesSpecialWords) {
  // Only the last letter changes, s to m, so the folder and language prefix stay.
  EXPECT_EQ(WordMeanings::FileFor("Data/uss"), "Data/usm");
  EXPECT_EQ(WordMeanings::FileFor("Data/frs"), "Data/frm");
}

TEST(WordMeanings, LoadsInTheBackgroundAndPublishesTheWholeTable) {
  testing_support::TempDir dir{"meanings"};
  std::filesystem::create_directories(dir.path() / "Data");
  const std::string packed = SafetyUtils::Compress("ACT\tv\tperform an action\nCAT\tn\tfeline mammal\n");
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // Start looks for it.
  std::ofstream(dir.path() / "Data" / "usm", std::ios::binary) << packed;
  const std::string previous = engine::Resources::Root();
  engine::Resources::SetRoot(dir.path().string());

  WordMeanings none;
  EXPECT_FALSE(none.Start("Data/frm")) << "a language without a file has no meanings";
  EXPECT_FALSE(none.Available());
  EXPECT_EQ(none.Table(), nullptr);

  WordMeanings english;
  ASSERT_TRUE(english.Start("Data/usm"));
  EXPECT_TRUE(english.Available());
  // Whatever the reader sees meanwhile is nothing or the finished table, never a part of it.
  for (int i = 0; i < 1000; ++i) {
    // One snapshot serves both the null check and the size check, so a table published in between
    // cannot split them.
    const auto table = english.Table();
    if (table) {
      EXPECT_EQ(table->size(), 2u);
    }
  }
  ASSERT_TRUE(english.WaitUntilLoaded(std::chrono::seconds(30)));
  ASSERT_NE(english.Table(), nullptr);
  EXPECT_EQ(english.Table()->at("ACT").meaningItems[0].MeaningList[0], "perform an action");
  engine::Resources::SetRoot(previous);
}

}  // namespace
}  // namespace Quillet
