// The shared test helpers fail the test that misuses them, with a message, rather than crash it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "support/Must.h"
#include "support/Parts.h"

namespace {

// Any type will do for Must; the value shows that the same object comes back.
struct Manager {
  int value = 7;
};

TEST(TestSupport, MustAnswersTheInstanceOrNamesWhatIsMissing) {
  Manager manager;
  EXPECT_EQ(testing_support::Must(&manager)->value, 7);
  try {
    // The cast gives the null a pointer type; a bare nullptr would carry no Manager type.
    testing_support::Must(static_cast<Manager*>(nullptr), "the scene manager");
    // Reached if Must returns instead of throwing, which would otherwise pass unnoticed.
    ADD_FAILURE() << "no throw";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "the test needs the scene manager, and there is none");
  }
}

TEST(TestSupport, PartsOfAMissingNodeOrPartFailTheTest) {
  // Passes only if the statement raises exactly one non-fatal failure containing this text, so the
  // helper's failure is expected here and doesn't fail this test.
  EXPECT_NONFATAL_FAILURE(testing_support::TextOf(nullptr), "TextOf: no node");
  engine::Scene scene;
  engine::Node& bare = scene.Root().AddChild("Bare");
  EXPECT_NONFATAL_FAILURE(testing_support::ImageOf(&bare), "ImageOf: node Bare has no image");
  EXPECT_NONFATAL_FAILURE(testing_support::LineOf(&bare), "LineOf: node Bare has no line");
}

}  // namespace
