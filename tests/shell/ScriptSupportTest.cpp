// What the scripts see of the screens: the presenting screen's name, a word spelled with the
// finger (and refused when the wheel cannot spell it), the level solved, the node tree dumped.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "shell/MainSceneWorld.h"

namespace Quillet::testing {
namespace {

TEST(ScriptSupportTest, ScreensWordsAndTheTree) {
  MainSceneWorld world;
  EXPECT_EQ(ScriptSupport::CurrentScreenName(), "");
  world.Open();
  EXPECT_EQ(ScriptSupport::CurrentScreenName(), "Home");
  std::string error;
  EXPECT_FALSE(world.Swipe("CAT"));  // no wheel on the home screen

  world.PlayFromHome();
  EXPECT_EQ(ScriptSupport::CurrentScreenName(), "GamePlay");
  EXPECT_FALSE(ScriptSupport::SpellWord(world.engine, "CATT", [&] { world.Frame(); }, error));
  EXPECT_EQ(error, "the wheel cannot spell CATT");
  EXPECT_TRUE(world.Words().matchedLevelWord.empty());
  // Lower case works too: the wheel's letters are compared in upper case.
  EXPECT_TRUE(world.Swipe("act"));
  world.RunFor(1.0);
  EXPECT_EQ(world.Words().matchedLevelWord, (std::vector<std::string>{"ACT"}));

  ASSERT_TRUE(ScriptSupport::SolveLevel(world.engine, [&] { world.Frame(); }, error)) << error;
  EXPECT_TRUE(world.Words().levelCompleted());
  world.RunFor(1.0);
  EXPECT_EQ(ScriptSupport::CurrentScreenName(), "GameComplete");

  std::ostringstream tree;
  ScriptSupport::DumpTree(*world.engine.ActiveScene(), tree);
  const std::string text = tree.str();
  EXPECT_NE(text.find("Root active=true\n"), std::string::npos);
  EXPECT_NE(text.find("Root/HomeScreen/PlayButton/PlayButtonText active=false text=\""), std::string::npos);
  EXPECT_NE(text.find("Root/PlayScreen/LevelText active="), std::string::npos);
}

size_t CountNamed(const engine::Node& node, const std::string& name) {
  size_t count = node.Name() == name ? 1 : 0;
  for (size_t i = 0; i < node.ChildCount(); ++i) count += CountNamed(node.Child(i), name);
  return count;
}

TEST(ScriptSupportTest, TheControlsScriptsReachHaveNamesUniqueInTheScene) {
  MainSceneWorld world;
  world.ReachLevel(12);
  world.Open();
  const auto expectUnique = [&](const std::string& name) {
    world.Frame();  // replaced items are gone at the end of a frame
    EXPECT_EQ(CountNamed(world.engine.ActiveScene()->Root(), name), 1u) << name;
  };
  for (const char* name : {"PlayButton", "SettingsButton", "BackButton", "HintButton", "ShuffleButton",
                           "BonusWordButton", "VideoIcon", "ChapterButton", "LevelText", "BonusWordNumber"}) {
    expectUnique(name);
  }
  // The selection screens rebuild their items each time they show: still one of each.
  for (int visit = 0; visit < 2; ++visit) {
    world.Tap("HomeChapterButton");
    world.RunFor(0.7);
    expectUnique("ChapterItem1");
    expectUnique("ChapterItem3");
    world.Tap("ChapterItem3");
    world.RunFor(0.7);
    expectUnique("LevelItem11");
    expectUnique("LevelItem12");
    world.Tap("BackButton");
    world.RunFor(0.7);
    world.Tap("BackButton");
    world.RunFor(0.7);
    ASSERT_EQ(world.Screen(), "Home");
  }
}

}  // namespace
}  // namespace Quillet::testing
