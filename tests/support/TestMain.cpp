// Entry point of every test program: the desktop backends the program would install at start-up
// (Unicode rules, gzip) are installed here too, so game code under test sees the same texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/desktop/DesktopBackends.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  desktop::InstallDesktopBackends();
  return RUN_ALL_TESTS();
}
