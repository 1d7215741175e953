/*
 * Checks slots that hold a callable and are known by name: calling them set and unset, listing the
 * empty required ones, stubbing them and resetting them. Slots enter a shared list when they are
 * built and leave it when destroyed, which is how the free functions find them without being
 * handed a registry. Because of that shared list, each case builds its own registry and lets it go
 * at the end.
 */
#include "engine/Link.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

struct TestLinks {
  Link<int(int)> twice{"TestLinks.twice"};
  Link<void()> ping{"TestLinks.ping"};
  Link<bool()> seam{"TestLinks.seam", LinkNeed::Optional};
};

TEST(LinkTest, ASetLinkCallsItsTarget) {
  TestLinks links;
  links.twice = [](int x) { return 2 * x; };
  ASSERT_TRUE(links.twice);
  EXPECT_EQ(links.twice(21), 42);
  links.twice = nullptr;
  EXPECT_FALSE(links.twice);
}

TEST(LinkTest, AnUnsetRequiredLinkIsReportedAtEveryCallAndLoggedOnce) {
  TestLinks links;
  std::vector<std::string> reported;
  // The handler refers to the local vector, so it has to be taken out again before the vector
  // goes. It copies the name because it receives only a view.
  SetUnsetLinkHandler([&reported](std::string_view name) { reported.emplace_back(name); });
  LogCapture log;
  EXPECT_EQ(links.twice(5), 0);  // the default answer
  links.ping();
  links.ping();
  SetUnsetLinkHandler(nullptr);
  // Two calls of ping give two reports but one log line; the handler hears of every call, the log
  // only of the first.
  EXPECT_EQ(reported, (std::vector<std::string>{"TestLinks.twice", "TestLinks.ping", "TestLinks.ping"}));
  EXPECT_EQ(log.Count("Link TestLinks.ping is not set"), 1u);
  EXPECT_EQ(log.Count("Link TestLinks.twice is not set"), 1u);
  // Reset starts the count again: the next fault is logged too.
  links.ping.Reset();
  links.ping();
  EXPECT_EQ(log.Count("Link TestLinks.ping is not set"), 2u);
}

TEST(LinkTest, AnUnsetOptionalLinkAnswersTheDefaultQuietly) {
  TestLinks links;
  LogCapture log;
  EXPECT_FALSE(links.seam());
  EXPECT_TRUE(log.Lines().empty());
}

// The macro catches the failure raised inside it and passes only if there is exactly one non-fatal
// failure containing the given text.
TEST(LinkTest, ATestThatCallsAnUnsetLinkFails) {
  TestLinks links;
  // The test binaries' main turns the call into a failure of the test that made it.
  EXPECT_NONFATAL_FAILURE(links.ping(), "link TestLinks.ping was called while unset");
}

TEST(LinkTest, TheCheckNamesEachEmptyRequiredSlot) {
  TestLinks links;
  links.ping = [] {};
  const std::vector<std::string> missing = MissingRequiredLinks();
  EXPECT_NE(std::find(missing.begin(), missing.end(), "TestLinks.twice"), missing.end());
  EXPECT_EQ(std::find(missing.begin(), missing.end(), "TestLinks.ping"), missing.end());
  EXPECT_EQ(std::find(missing.begin(), missing.end(), "TestLinks.seam"), missing.end()) << "optional";

  LogCapture log;
  // The phrase passed in ends the logged line, so the log tells which check found the empty slot.
  EXPECT_FALSE(CheckRequiredLinks("at start-up"));
  EXPECT_TRUE(log.Contains("Link TestLinks.twice is not set at start-up"));
  links.twice = [](int x) { return x; };
  const std::vector<std::string> after = MissingRequiredLinks();
  EXPECT_EQ(std::find(after.begin(), after.end(), "TestLinks.twice"), after.end());
}

TEST(LinkTest, ASlotLeavesTheListWithItsRegistry) {
  {
    TestLinks links;
    EXPECT_FALSE(MissingRequiredLinks().empty());
  }
  // Only slots of registries that still live are checked (this binary has no others).
  EXPECT_TRUE(MissingRequiredLinks().empty());
  EXPECT_TRUE(CheckRequiredLinks("now"));
}

TEST(LinkTest, ResetEmptiesEverySlotAndStubsFillOnlyTheEmptyOnesOfAPrefix) {
  TestLinks links;
  struct Other {
    Link<int()> count{"Other.count"};
  } other;
  links.twice = [](int x) { return 2 * x; };
  // Fills ping and seam, the slots still empty under this prefix. A stub makes the slot count as
  // set and gives the default answer, so seam() is false although the slot itself tests true.
  StubEmptyLinks("TestLinks.");
  EXPECT_EQ(links.twice(2), 4) << "a set slot keeps its target";
  ASSERT_TRUE(links.ping);
  links.ping();
  ASSERT_TRUE(links.seam);
  EXPECT_FALSE(links.seam());
  EXPECT_FALSE(other.count) << "another prefix";

  // Empties optional and stubbed slots as well as the one given a real target.
  ResetAllLinks();
  EXPECT_FALSE(links.twice);
  EXPECT_FALSE(links.ping);
  EXPECT_FALSE(links.seam);
}

}  // namespace
}  // namespace engine
