// Entry point of every test program: the desktop backends the program would install at start-up
// (the Unicode rules) are installed here too, so game code under test sees the same texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/TextBackend.h"
#include "platform/desktop/DesktopText.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  engine::InstallTextBackend(&desktop::DesktopText::Instance());
  return RUN_ALL_TESTS();
}
