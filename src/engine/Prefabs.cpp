/*
 * Keeps a map from path to builder function and hands a found builder to the parent's scene, which
 * makes the node.
 */
#include "engine/Prefabs.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

Prefabs& Prefabs::Shared() {
  static Prefabs registry;
  return registry;
}

void Prefabs::Register(std::string path, Builder builder) {
  // An empty builder is refused here, so Instantiate never passes one on; a builder already
  // registered for the path stays.
  if (!builder) {
    Log::Error("Prefabs: no builder given for " + path);
    return;
  }
  builders_[std::move(path)] = std::move(builder);
}

bool Prefabs::Has(std::string_view path) const { return builders_.find(path) != builders_.end(); }

std::vector<std::string> Prefabs::Paths() const {
  std::vector<std::string> out;
  out.reserve(builders_.size());
  for (const auto& [path, builder] : builders_) out.push_back(path);
  return out;
}

Node* Prefabs::Instantiate(std::string_view path, Node& parent) const {
  const auto it = builders_.find(path);
  if (it == builders_.end()) {
    Log::Error("Prefabs: no prefab at " + std::string(path));
    return nullptr;
  }
  // "CompleteLevel/Prefabs/coinPrefab" names the root "coinPrefab"; a path without a slash is used
  // whole.
  const size_t slash = path.rfind('/');
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  return &parent.GetScene().Instantiate(parent, std::move(name), it->second);
}

}  // namespace engine
