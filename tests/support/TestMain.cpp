// Entry point of every test program: the desktop backends the program would install at start-up
// (Unicode rules, gzip) are installed here too, so game code under test sees the same texts. Each
// test starts with every link slot empty, so no test sees what an earlier one wired, and a call
// to an empty required slot fails the test that made it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string_view>

#include "engine/Link.h"
#include "platform/desktop/DesktopBackends.h"

namespace {

class LinkGuard final : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    engine::ResetAllLinks();
    engine::SetUnsetLinkHandler([](std::string_view name) {
      ADD_FAILURE() << "link " << name << " was called while unset (wire it, or fake it in the test)";
    });
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    engine::SetUnsetLinkHandler(nullptr);
    engine::ResetAllLinks();
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  desktop::InstallDesktopBackends();
  ::testing::UnitTest::GetInstance()->listeners().Append(new LinkGuard);
  return RUN_ALL_TESTS();
}
