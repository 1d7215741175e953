/*
 * Maps resource names to files below one process-wide root folder and reads files whole. Lookups
 * by name all go through Find, so they share its name checks and use whatever root is set at the
 * time of the call.
 */
#include "engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::string& RootStorage() {
  static std::string root = "assets";
  return root;
}

}  // namespace

void Resources::SetRoot(std::string root) { RootStorage() = std::move(root); }
const std::string& Resources::Root() { return RootStorage(); }

std::optional<std::string> Resources::Find(std::string_view name, const std::vector<std::string>& extensions) {
  // Resource names never climb out of the assets folder.
  const std::filesystem::path relative{std::string(name)};
  if (relative.is_absolute()) return std::nullopt;
  // Compares whole path components: "bg/../x" is refused, while a name such as "a..b" passes.
  for (const auto& part : relative) {
    if (part == "..") return std::nullopt;
  }
  const std::filesystem::path base = std::filesystem::path(Root()) / relative;
  // With an error code passed in, a failed file query counts as "not a file" instead of throwing.
  std::error_code error;
  if (std::filesystem::is_regular_file(base, error)) return base.string();
  for (const auto& extension : extensions) {
    std::filesystem::path candidate = base;
    // Appends to the text without a separator, and keeps any dot already in the name.
    candidate += extension;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
  }
  return std::nullopt;
}

bool Resources::Exists(std::string_view name, const std::vector<std::string>& extensions) {
  return Find(name, extensions).has_value();
}

std::optional<std::string> Resources::ReadBytes(std::string_view name) {
  const auto path = Find(name);
  if (!path) return std::nullopt;
  return ReadFileBytes(*path);
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  // An empty file sets the fail flag on out, not on in, so it returns an empty string rather than
  // nullopt.
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

}  // namespace engine
