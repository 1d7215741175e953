#pragma once
// What the renderer iterates: every visible node that has a visual part, in draw order (first
// drawn first). Draw order is the canvas sorting order of each node's drawing group, then the
// depth-first order of the tree. Inactive nodes, nodes on the Invisible layer and everything below
// them are left out. The same list answers raycasts, from the top of the draw order down.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Node;
struct Image;
struct Text;
struct Line;

struct DrawItem {
  Node* node = nullptr;
  Affine2 localToWorld;
  Rect localRect;
  std::array<Vec2, 4> corners{};  // world: lower-left, upper-left, upper-right, lower-right
  float alpha = 1.0f;             // effective alpha of the alpha groups above (colours not included)
  int sortingOrder = 0;           // of the node's drawing group
  const Image* image = nullptr;
  const Text* text = nullptr;
  const Line* line = nullptr;
  bool takesTouches = false;      // a raycast target under enabled raycasters and blocking groups
  bool rightToLeft = false;       // the node lays out right to left: left and right alignment swap,
                                  // horizontal fills grow from the right
};

class DrawList {
 public:
  static DrawList Build(Node& root);
  // Builds again in place, reusing the memory of the last build (what a renderer does each frame).
  void Rebuild(Node& root);

  const std::vector<DrawItem>& Items() const { return items_; }
  size_t Size() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }

  // The topmost item that takes touches at a world point; nullptr when none.
  const DrawItem* Raycast(Vec2 world) const;
  // Every item that takes touches at the point, topmost first.
  std::vector<const DrawItem*> RaycastAll(Vec2 world) const;

  static bool QuadContains(const std::array<Vec2, 4>& corners, Vec2 point);

 private:
  void SortByGroupOrder();

  std::vector<DrawItem> items_;
  std::vector<DrawItem> scratch_;
  std::vector<std::pair<int, std::uint32_t>> keys_;
};

}  // namespace engine
