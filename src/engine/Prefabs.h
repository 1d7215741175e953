#pragma once
// Prefabs: builder functions registered under their packaged path
// ("CompleteLevel/Prefabs/coinPrefab"). Instantiating one builds a fresh node subtree under a
// parent; the subtree's root is named after the path's last part and its components wake only
// once the whole subtree is built (and only if it ends up active).
//
// Main thread only. `Prefabs::Shared()` is the game's registry; tests may make their own.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

class Prefabs {
 public:
  using Builder = std::function<void(Node& root)>;

  static Prefabs& Shared();

  // Registers (or replaces) the builder of a path.
  void Register(std::string path, Builder builder);
  bool Has(std::string_view path) const;
  std::vector<std::string> Paths() const;
  // Builds the prefab under `parent`; nullptr (and an error in the log) for an unknown path.
  Node* Instantiate(std::string_view path, Node& parent) const;

 private:
  std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace engine
