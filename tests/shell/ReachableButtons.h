#pragma once
// The buttons a finger can reach on the screen as it is drawn now: active, interactable, with
// their centre on the canvas and nothing drawn over that centre. Shared by the tests that tap
// every button a player could tap.

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/DrawList.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace Quillet::testing {

// The path of names from under the root, "HomeScreen/PlayButton".
inline std::string PathOf(const engine::Node& node, const engine::Node& root) {
  std::string path;
  for (const engine::Node* n = &node; n != nullptr && n != &root; n = n->Parent()) {
    path = path.empty() ? n->Name() : n->Name() + "/" + path;
  }
  return path;
}

inline std::vector<engine::Node*> ReachableButtonNodes(engine::Scene& scene) {
  const engine::DrawList list = engine::DrawList::Build(scene.Root());
  const auto canvas = scene.Root().WorldCorners();
  std::vector<engine::Node*> nodes;
  for (engine::Button* button : scene.Root().GetComponentsInChildren<engine::Button>()) {
    engine::Node& node = button->GetNode();
    if (!node.ActiveInHierarchy() || !button->interactable) continue;
    const auto corners = node.WorldCorners();
    const engine::Vec2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    const bool onCanvas = centre.x > canvas[0].x && centre.x < canvas[2].x && centre.y > canvas[0].y && centre.y < canvas[2].y;
    if (!onCanvas) continue;  // a bar button slid away
    const engine::DrawItem* top = list.Raycast(centre);
    if (top == nullptr) continue;
    if (top->node == &node || top->node->IsDescendantOf(node)) nodes.push_back(&node);
  }
  return nodes;
}

inline std::vector<std::string> ReachableButtons(engine::Scene& scene) {
  std::vector<std::string> paths;
  for (const engine::Node* node : ReachableButtonNodes(scene)) paths.push_back(PathOf(*node, scene.Root()));
  return paths;
}

}  // namespace Quillet::testing
