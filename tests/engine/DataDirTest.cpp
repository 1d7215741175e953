/*
 * Checks how the data folder is chosen from environment variables, and that the default folder is
 * created when asked for. The first test passes a lookup function over a map, so it never touches
 * the real environment. The second has to change the process environment and puts it back.
 */
#include "engine/DataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(DataDir, EnvironmentPicksTheFolderInOrder) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> env;
    fs::path expected;
  };
  const Case cases[] = {
      {"explicit folder wins", {{"VERBOSA_DATA_DIR", "/srv/v"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/srv/v"},
      {"relative explicit folder kept as given", {{"VERBOSA_DATA_DIR", "data"}, {"HOME", "/h"}}, "data"},
      {"xdg data home", {{"XDG_DATA_HOME", "/x/share"}, {"HOME", "/h"}}, "/x/share/verbosa"},
      {"relative xdg ignored", {{"XDG_DATA_HOME", "share"}, {"HOME", "/h"}}, "/h/.local/share/verbosa"},
      {"empty values count as unset", {{"VERBOSA_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/h"}},
       "/h/.local/share/verbosa"},
      {"home", {{"HOME", "/home/p"}}, "/home/p/.local/share/verbosa"},
      {"no home", {{"APPDATA", "/appdata"}}, "/appdata/verbosa"},
      {"nothing set", {}, "verbosa-data"},
  };
  for (const Case& c : cases) {
    // Stands in for the environment: a name absent from the map gives nullopt, while one set to an
    // empty value still gives a string.
    const fs::path dir = engine::DataDirFromEnvironment([&](std::string_view name) -> std::optional<std::string> {
      const auto it = c.env.find(std::string(name));
      if (it == c.env.end()) return std::nullopt;
      return it->second;
    });
    EXPECT_EQ(dir, c.expected) << c.name;
  }
}

#if defined(__unix__) || defined(__APPLE__)
TEST(DataDir, DefaultFolderIsCreatedOnFirstUse) {
  const testing_support::TempDir temp("datadir");
  const fs::path wanted = temp.path() / "nested" / "verbosa";
  const char* old = std::getenv("VERBOSA_DATA_DIR");
  // Copied into a string because the pointer from getenv may no longer be valid after setenv
  // changes the variable.
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("VERBOSA_DATA_DIR", wanted.c_str(), 1);
  const fs::path dir = engine::DefaultDataDir();
  // Restored before the checks, so that later tests in this process see the earlier value, or no
  // variable if there was none.
  if (saved) {
    setenv("VERBOSA_DATA_DIR", saved->c_str(), 1);
  } else {
    unsetenv("VERBOSA_DATA_DIR");
  }
  EXPECT_EQ(dir, wanted);
  EXPECT_TRUE(fs::is_directory(wanted));
}
#endif

}  // namespace
