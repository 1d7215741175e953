// The background build against the main thread: lookups while it runs, and the dictionary going
// away before it ends. These run under ThreadSanitizer too (label "tsan").

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/LevelRepeatDraws.h"
#include "dictionary/DictionaryTestFiles.h"
#include "dictionary/WordDictionary.h"
#include "dictionary/WordTableBuild.h"
#include "engine/BackgroundWork.h"
#include "engine/Determinism.h"
#include "engine/Log.h"

namespace Quillet {
namespace {

using testing::DictionaryWorld;

// Big enough that the build takes a while: the size of a shipped language.
constexpr int32_t kLevels = 5000;
constexpr int kWordsPerLevel = 20;

struct Probe {
  int32_t order;
  std::string word;
  bool finalAnswer = false;
};

TEST(WordDictionaryThreads, LookupsDuringTheBuildSeeNothingOrTheFinishedTables) {
  DictionaryWorld world("race");
  const std::string bonus = testing::NumberedBonusFile(kLevels, kWordsPerLevel);
  const std::string special = testing::NumberedSpecialFile(kLevels, 2);
  world.WriteFiles(bonus, special, "{}");
  const LevelRepeatSource repeats{kLevels, true};

  // The answers of the finished tables, worked out here on the test thread.
  const auto reference = WordTables::Build(bonus, special, repeats);
  ASSERT_NE(reference, nullptr);
  const size_t finalBonusCount = reference->AllLevelBonusWord.size();
  const size_t finalSpecialCount = reference->AllLevelSpecialWord.size();
  const int32_t lastOrder = static_cast<int32_t>(finalBonusCount);
  std::vector<Probe> probes = {
      {1, testing::BonusWordOf(1, 1)},
      {kLevels / 2, testing::BonusWordOf(kLevels / 2, kWordsPerLevel)},
      {kLevels, testing::BonusWordOf(kLevels, 7)},
      {kLevels, testing::BonusWordOf(kLevels - 1, 7)},
      {kLevels + 1, testing::BonusWordOf(421, 3)},  // a repeat: the same words as its source
      {lastOrder, std::string(reference->AllLevelBonusWord.at(lastOrder).back())},
      {lastOrder, "NOT A WORD"},
  };
  for (Probe& probe : probes) {
    bool known = false;
    probe.finalAnswer = reference->IsBonusWord(probe.order, probe.word, known);
    ASSERT_TRUE(known);
  }
  ASSERT_TRUE(probes[0].finalAnswer);
  ASSERT_FALSE(probes[3].finalAnswer);

  int32_t order = 1;
  WordDictionary::links().currentLevelOrder = [&order] { return order; };
  WordDictionary::links().repeatSource = [repeats] { return repeats; };
  engine::LogCapture log;
  WordDictionary& dictionary = world.AddDictionary();

  int notYet = 0;
  int afterReady = 0;
  for (size_t i = 0; afterReady < 2000; ++i) {
    const Probe& probe = probes[i % probes.size()];
    order = probe.order;
    const bool readyBefore = dictionary.TablesReady();
    const bool answer = dictionary.Match(probe.word);
    if (readyBefore) {
      ASSERT_EQ(answer, probe.finalAnswer) << "order " << probe.order << " word " << probe.word;
      ++afterReady;
    } else {
      // Not ready when asked: "not a bonus word", or the final answer if it was published meanwhile.
      ASSERT_TRUE(!answer || probe.finalAnswer) << "order " << probe.order << " word " << probe.word;
      if (!answer && probe.finalAnswer) ++notYet;
    }
    const size_t bonusCount = dictionary.AllLevelBonusWord().size();
    ASSERT_TRUE(bonusCount == 0 || bonusCount == finalBonusCount) << bonusCount;
    if (const auto tables = dictionary.Tables()) {  // one snapshot: both tables whole
      ASSERT_EQ(tables->AllLevelBonusWord.size(), finalBonusCount);
      ASSERT_EQ(tables->AllLevelSpecialWord.size(), finalSpecialCount);
    }
  }
  EXPECT_EQ(log.Count("WordDictionary.Match"), 0u);
  EXPECT_EQ(dictionary.SpecialWordOf(kLevels), testing::SpecialWordOf(kLevels));
  RecordProperty("lookups_before_the_tables", notYet);
}

// The dictionary (and its scene) destroyed at different moments of the build: the thread must
// neither outlive what it uses nor publish into a destroyed object.
TEST(WordDictionaryThreads, DestroyingTheDictionaryMidBuildIsSafe) {
  DictionaryWorld world("destroy");
  world.WriteFiles(testing::NumberedBonusFile(kLevels, kWordsPerLevel), testing::NumberedSpecialFile(kLevels, 1), "{}");
  WordDictionary::links().repeatSource = [] { return LevelRepeatSource{kLevels, true}; };
  for (int round = 0; round < 8; ++round) {
    {
      engine::Scene scene;
      scene.Root().AddChild("dictionary").AddComponent<WordDictionary>();
      for (int frame = 0; frame < round; ++frame) scene.Step(1.0 / 60.0);
    }  // the scene's teardown destroys the dictionary, whatever the build is doing
    EXPECT_EQ(WordDictionary::Instance(), nullptr);

    engine::Scene scene;
    engine::Node& node = scene.Root().AddChild("dictionary");
    node.AddComponent<WordDictionary>();
    node.Destroy();  // removed at the end of the frame, while the build still runs
    scene.Step(1.0 / 60.0);
    EXPECT_EQ(WordDictionary::Instance(), nullptr);
  }
}

TEST(WordDictionaryThreads, AStoppedBuildPublishesNothingAndFinishes) {
  WordTableBuild build;
  EXPECT_FALSE(build.WaitUntilFinished(std::chrono::milliseconds(1)));  // never started
  ASSERT_TRUE(build.Start(testing::NumberedBonusFile(kLevels, kWordsPerLevel), "", LevelRepeatSource{kLevels, true}));
  build.Stop();
  EXPECT_TRUE(build.WaitUntilFinished(std::chrono::seconds(10)));
  // Either it had already finished (tables whole) or it stopped (no tables): never a part.
  if (const auto tables = build.Tables()) {
    EXPECT_EQ(tables->AllLevelBonusWord.size(),
              static_cast<size_t>(kLevels + LevelRepeatDraws::CountKept(kLevels)));
  }
  EXPECT_FALSE(build.Start("1-A", "", LevelRepeatSource{}));  // once per launch
}

// The headless runner replays sessions frame by frame: with background work awaited, the tables
// are there the moment the build has started, however slow the thread is.
TEST(WordDictionaryThreads, AwaitedBuildIsPublishedWhenStartReturns) {
  engine::Determinism::SetAwaitBackgroundWork(true);
  WordTableBuild build;
  ASSERT_TRUE(build.Start(testing::NumberedBonusFile(kLevels, kWordsPerLevel), "", LevelRepeatSource{kLevels, true}));
  const auto tables = build.Tables();
  engine::Determinism::SetAwaitBackgroundWork(false);
  ASSERT_NE(tables, nullptr);
  EXPECT_EQ(tables->AllLevelBonusWord.size(), static_cast<size_t>(kLevels + LevelRepeatDraws::CountKept(kLevels)));
}

// Where there are no threads the build runs in slices between frames: nothing is published
// until the last slice, and then the same tables as a build in one go.
TEST(WordDictionaryThreads, SlicedBuildPublishesTheWholeTablesAfterItsLastSlice) {
  engine::BackgroundWork* threads = engine::InstalledBackgroundWork();
  engine::InstallBackgroundWork(nullptr);
  const std::string bonus = testing::NumberedBonusFile(kLevels, kWordsPerLevel);
  const std::string special = testing::NumberedSpecialFile(kLevels, 2);
  const LevelRepeatSource repeats{kLevels, true};
  const auto reference = WordTables::Build(bonus, special, repeats);
  ASSERT_NE(reference, nullptr);
  {
    WordTableBuild build;
    ASSERT_TRUE(build.Start(bonus, special, repeats));
    int slices = 0;
    while (build.Tables() == nullptr && slices < 1000) {
      engine::RunBackgroundSlices(0.0);  // one step a slice
      ++slices;
    }
    EXPECT_GT(slices, 2);
    const auto tables = build.Tables();
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(tables->AllLevelBonusWord, reference->AllLevelBonusWord);
    EXPECT_EQ(tables->AllLevelSpecialWord, reference->AllLevelSpecialWord);
  }
  {
    WordTableBuild stopped;  // stopped half-way: nothing published, and no slice runs for it later
    ASSERT_TRUE(stopped.Start(bonus, special, repeats));
    engine::RunBackgroundSlices(0.0);
    stopped.Stop();
    engine::RunBackgroundSlices(10.0);
    EXPECT_EQ(stopped.Tables(), nullptr);
    EXPECT_TRUE(stopped.WaitUntilFinished(std::chrono::milliseconds(0)));
  }
  engine::InstallBackgroundWork(threads);
}

}  // namespace
}  // namespace Quillet
