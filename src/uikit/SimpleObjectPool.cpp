/*
 * Moves each copy between two lists, idle and used, whose combined size also numbers the next
 * copy. New() takes from the back of the idle list, where Return() puts copies; AddCopy() is the
 * one place that builds them.
 */
#include "uikit/SimpleObjectPool.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace Quillet {

bool SimpleObjectPool::AddCopy() {
  if (!objectTemplate || transformCache == nullptr) return false;
  const std::string name = "id" + std::to_string(Count());
  engine::Node& copy = transformCache->GetScene().Instantiate(*transformCache, name, [this](engine::Node& root) {
    root.SetActive(false);
    objectTemplate(root);
  });
  // Repeated because the template may have activated the root.
  copy.SetActive(false);
  avaiable.push_back(&copy);
  return true;
}

void SimpleObjectPool::Initialize() {
  // The cast keeps the comparison signed, so a negative capacity makes no copies.
  while (static_cast<int>(Count()) < initialCapacity) {
    if (!AddCopy()) return;
  }
}

engine::Node* SimpleObjectPool::New() {
  if (avaiable.empty() && !AddCopy()) return nullptr;
  engine::Node* node = avaiable.back();
  avaiable.pop_back();
  // Recorded before activation, so callbacks run by it already find the copy listed as used.
  used.push_back(node);
  node->SetActive(true);
  return node;
}

engine::Node* SimpleObjectPool::New(engine::Node& parent) {
  engine::Node* node = New();
  if (node == nullptr) return nullptr;
  node->SetParent(parent);
  // Set after the move, because localPos is relative to the new parent.
  node->SetLocalPosition(localPos.xy());
  node->Transform().localZ = localPos.z;
  return node;
}

engine::Node* SimpleObjectPool::Peek() {
  if (avaiable.empty() && !AddCopy()) return nullptr;
  return avaiable.back();
}

void SimpleObjectPool::Return(engine::Node* gobj) {
  const auto it = std::find(used.begin(), used.end(), gobj);
  // A second Return() of the same copy ends here, so it cannot be listed as idle twice.
  if (it == used.end()) {
    if (gobj != nullptr) engine::Log::Warning("SimpleObjectPool: not handed out by this pool: " + gobj->Name());
    return;
  }
  used.erase(it);
  gobj->SetActive(false);
  if (transformCache != nullptr) gobj->SetParent(*transformCache, true);
  avaiable.push_back(gobj);
}

void SimpleObjectPool::Clear() {
  for (engine::Node* node : avaiable) node->Destroy();
  for (engine::Node* node : used) node->Destroy();
  avaiable.clear();
  used.clear();
}

}  // namespace Quillet
