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

}  // namespace
}  // namespace Quillet::testing
