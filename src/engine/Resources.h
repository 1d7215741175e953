#pragma once
// Packaged resources: files under the assets folder, named as the game names them
// ("Data/usl", "Language/frt", "bg/bgi12"). Pictures and clips are found with their file
// extension added ("bg/bgi12" -> "bg/bgi12.png").

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
 public:
  // The folder that holds the packaged resources. Set once at start-up.
  static void SetRoot(std::string root);
  static const std::string& Root();

  // Full path of a resource; `extensions` are tried in order when the plain name is absent.
  static std::optional<std::string> Find(std::string_view name, const std::vector<std::string>& extensions = {});
  static bool Exists(std::string_view name, const std::vector<std::string>& extensions = {});
  // The whole file as bytes; nullopt when it is missing or unreadable.
  static std::optional<std::string> ReadBytes(std::string_view name);
};

// Reads a whole file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadFileBytes(const std::string& path);

}  // namespace engine
