/*
 * Checks how the command line becomes ProgramOptions and how the ads mode is then settled. Parse
 * builds an argument array like the one main receives and hands it to ParseProgramOptions, which
 * fills the options or returns false with a message. EffectiveAdsMode works on the options
 * afterwards, so its test sets the fields directly and parses nothing.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

// Parses "verbosa ARGS..." as the program does.
bool Parse(const std::vector<const char*>& args, ProgramOptions& options, std::string& error) {
  // There are 32 slots and the program name takes the first, so a list may hold at most 31
  // arguments; the longest one here has 23.
  const char* argv[32] = {"verbosa"};
  int argc = 1;
  for (const char* arg : args) argv[argc++] = arg;
  return ParseProgramOptions(argc, argv, options, error);
}

TEST(ProgramOptions, ReadsEachFlagIntoItsField) {
  ProgramOptions o;
  std::string error;
  ASSERT_TRUE(Parse({"--headless", "--script", "a.vs", "--screenshot", "b.png", "--data-dir", "d", "--assets", "x",
                     "--lang", "pt", "--server", "http://127.0.0.1:1", "--seed", "42", "--window", "800x600",
                     "--scene", "sandbox", "--ads", "test-flaky", "--log", "--demo"},
                    o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.demo);
  EXPECT_TRUE(o.runner.echoLog);
  EXPECT_EQ(o.runner.scriptPath, "a.vs");
  EXPECT_EQ(o.runner.screenshotPath, "b.png");
  EXPECT_EQ(o.runner.dataDir, "d");
  EXPECT_EQ(o.runner.assetsDir, "x");
  EXPECT_EQ(o.runner.language, "pt");
  EXPECT_EQ(o.runner.server, "http://127.0.0.1:1");
  EXPECT_EQ(o.runner.seed, 42u);
  EXPECT_EQ(o.runner.windowWidth, 800);
  EXPECT_EQ(o.runner.windowHeight, 600);
  EXPECT_EQ(o.scene, "sandbox");
  EXPECT_EQ(o.ads, "test-flaky");

  ProgramOptions none;
  EXPECT_TRUE(Parse({}, none, error));
  EXPECT_FALSE(none.headless);
  EXPECT_EQ(none.runner.windowWidth, 540);
  // The seed is optional, so "not given" stays distinct from a seed of 0.
  EXPECT_FALSE(none.runner.seed.has_value());
  ProgramOptions help;
  EXPECT_TRUE(Parse({"-h"}, help, error));
  EXPECT_TRUE(help.help);
}

TEST(ProgramOptions, RefusesBadValuesWithAMessageNamingThem) {
  // The message is searched for as a substring, so a case may give only its beginning.
  struct Case {
    std::vector<const char*> args;
    const char* message;
  };
  // The window cases cover a missing height, a zero width, a width that is too large and trailing
  // text after a valid size.
  const std::vector<Case> cases = {
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"--script"}, "option --script needs a value"},
      {{"--seed", "12x"}, "--seed needs a whole number, not '12x'"},
      {{"--seed", "-1"}, "--seed needs a whole number"},
      {{"--window", "800"}, "--window needs WIDTHxHEIGHT, not '800'"},
      {{"--window", "0x600"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "9000x600"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "800x600px"}, "--window needs WIDTHxHEIGHT"},
      {{"--ads", "lots"}, "--ads needs none, test, test-nofill, test-flaky or test-offline, not 'lots'"},
  };
  for (const Case& c : cases) {
    ProgramOptions o;
    std::string error;
    EXPECT_FALSE(Parse(c.args, o, error)) << c.args[0];
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(ProgramOptions, AdsDefaultToTheTestNetworksInTheWindowOnly) {
  ProgramOptions window;
  EXPECT_EQ(EffectiveAdsMode(window), "test");
  ProgramOptions headless;
  headless.headless = true;
  EXPECT_EQ(EffectiveAdsMode(headless), "none");
  ProgramOptions demo;
  demo.demo = true;
  EXPECT_EQ(EffectiveAdsMode(demo), "none");
  // A mode given explicitly wins over the headless default of none.
  headless.ads = "test-nofill";
  EXPECT_EQ(EffectiveAdsMode(headless), "test-nofill");
}

}  // namespace
}  // namespace app
