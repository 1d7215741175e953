#pragma once
// Helpers for content tests: synthetic level documents and a temporary assets folder.

#include <filesystem>
#include <random>
#include <fstream>
#include <string>

#include "engine/Resources.h"

namespace Quillet::testing {

// A level document of `count` levels; level i (from 1) has the wheel letters "L<i>" and two
// placements "A<i>" (horizontal at 0,0) and "B<i>" (vertical at 1,2), board 4 rows x 5 columns.
inline std::string SyntheticLevels(int count) {
  std::string json = "{\"LevelItems\":[";
  for (int i = 1; i <= count; ++i) {
    if (i > 1) json += ",";
    const std::string n = std::to_string(i);
    json += "{\"o\":" + n + ",\"c\":5,\"r\":4,\"words\":\"L" + n + "\",\"p\":[{\"p\":\"A" + n +
            "\",\"r\":0,\"c\":0,\"d\":0},{\"p\":\"B" + n + "\",\"r\":1,\"c\":2,\"d\":1}]}";
  }
  return json + "]}";
}

// A fresh assets folder under the test's temporary directory, set as the resource root for the
// test's lifetime.
class TempAssets {
 public:
  explicit TempAssets(const std::string& name)
      : root_(std::filesystem::temp_directory_path() / ("verbosa_content_" + name + "_" + Unique())),
        previous_(engine::Resources::Root()) {
    std::filesystem::create_directories(root_);
    engine::Resources::SetRoot(root_.string());
  }
  ~TempAssets() {
    engine::Resources::SetRoot(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  void Write(const std::string& name, const std::string& bytes) const {
    const auto path = root_ / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  // Two test runs at once (a sanitizer build beside the release one) must not share a folder.
  static std::string Unique() {
    std::random_device random;
    return std::to_string(random()) + std::to_string(random());
  }

  std::filesystem::path root_;
  std::string previous_;
};

}  // namespace Quillet::testing
