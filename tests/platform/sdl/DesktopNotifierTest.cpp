/*
 * Checks that DesktopNotifier passes the title and text to notify-send unchanged, with no shell
 * reading them on the way.
 */
#include "platform/sdl/DesktopNotifier.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// A stand-in notification client on PATH that records its arguments one per line.
TEST(DesktopNotifier, HandsTitleAndTextOverAsPlainArguments) {
  const std::filesystem::path dir = std::filesystem::path(VERBOSA_BINARY_DIR) / "notifier_test";
  // The script below appends to its log, so lines left by an earlier run would break the
  // comparison.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path log = dir / "args.txt";
  {
    std::ofstream script(dir / "notify-send");
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << log.string() << "'; done\n";
  }
  chmod((dir / "notify-send").c_str(), 0755);
  // Our directory comes first, so this client is found before an installed one.
  setenv("PATH", (dir.string() + ":/usr/bin:/bin").c_str(), 1);

  ASSERT_TRUE(sdl::DesktopNotifier::Available());
  const std::string title = "Daily gift $(touch pwned)";
  ASSERT_TRUE(sdl::DesktopNotifier::Show(title, "-n; 'quoted' text"));

  std::ifstream in(log);
  std::stringstream all;
  all << in.rdbuf();
  // The "--" ends the options, so a text starting with "-n" stays text.
  EXPECT_EQ(all.str(), "--app-name=Verbosa\n--\n" + title + "\n-n; 'quoted' text\n");
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

}  // namespace
