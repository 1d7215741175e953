// The catalogue a run plays never ends before the one a relaunch would build: a player who comes
// within ten levels of the level file's end during the run gets the repeat levels (and their
// bonus words) then, not only at the next launch.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "content/LevelData.h"
#include "content/LevelRepeatDraws.h"
#include "shell/MainSceneWorld.h"

namespace Quillet::testing {
namespace {

std::map<int32_t, std::vector<std::string>> BonusWords(int32_t from, int32_t to) {
  std::map<int32_t, std::vector<std::string>> out;
  const BonusWordMap& all = WordDictionary::Instance()->AllLevelBonusWord();
  for (int32_t order = from; order <= to; ++order) {
    const auto it = all.find(order);
    if (it == all.end()) continue;
    out[order] = std::vector<std::string>(it->second.begin(), it->second.end());
  }
  return out;
}

TEST(CatalogueInARunTest, ReachingTheFilesLastTenLevelsAddsTheRepeatsARelaunchWouldGive) {
  MainSceneWorld world;
  world.Open();
  const int32_t fileLevels = LevelData::srclvlcnt;  // the level file's count
  ASSERT_GT(fileLevels, 100);
  // A launch with ten file levels left: no repeats.
  world.ReachLevel(fileLevels - 10);
  ASSERT_TRUE(world.engine.LoadScene(kMainScene));
  world.Frame();
  ASSERT_TRUE(WordDictionary::Instance()->WaitForTables(std::chrono::seconds(60)));
  world.RunFor(0.7);
  ASSERT_EQ(LevelData::Instance()->LevelCount(), fileLevels);

  world.PlayFromHome();
  ASSERT_EQ(world.Screen(), "GamePlay");
  std::string error;
  ASSERT_TRUE(ScriptSupport::SolveLevel(world.engine, [&] { world.Frame(); }, error)) << error;
  world.RunFor(3.0);
  ASSERT_EQ(world.Screen(), "GameComplete");
  const int32_t grown = fileLevels + LevelRepeatDraws::CountKept(fileLevels);
  EXPECT_EQ(LevelData::Instance()->LevelCount(), grown);
  ASSERT_TRUE(WordDictionary::Instance()->WaitForTables(std::chrono::seconds(60)));
  const auto inThisRun = BonusWords(fileLevels + 1, fileLevels + 20);
  EXPECT_FALSE(inThisRun.empty());

  // Next plays on.
  world.Tap("NextButton");
  world.RunFor(1.5);
  EXPECT_EQ(world.Screen(), "GamePlay");
  EXPECT_EQ(GameInfoHolder::Instance()->currentLevel().order, fileLevels - 9);

  // A relaunch from here builds the same catalogue and the same bonus words.
  ASSERT_TRUE(world.engine.LoadScene(kMainScene));
  world.Frame();
  ASSERT_TRUE(WordDictionary::Instance()->WaitForTables(std::chrono::seconds(60)));
  world.RunFor(0.5);
  EXPECT_EQ(LevelData::Instance()->LevelCount(), grown);
  EXPECT_EQ(BonusWords(fileLevels + 1, fileLevels + 20), inThisRun);
}

}  // namespace
}  // namespace Quillet::testing
