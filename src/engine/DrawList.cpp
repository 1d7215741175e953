/*
 * Flattens the node tree into a list in draw order and answers touches from that same list.
 * Builder walks the tree depth first, handing each node's resolved state down to its children and
 * emitting an item per visual node. A stable sort then groups the items by sorting order, keeping
 * tree order within a group. Raycasts read the list backwards, so what is drawn last is hit first.
 */
#include "engine/DrawList.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {
namespace {

// State inherited from the parent. Each node fills its own copy, so a change reaches its subtree
// but not its siblings.
struct Context {
  Affine2 world;
  Rect rect;
  float alpha = 1.0f;
  bool touchable = true;
  bool underCanvas = false;
  int sortingOrder = 0;
};

class Builder {
 public:
  explicit Builder(std::vector<DrawItem>& out) : out_(out) {}

  void Visit(Node& node, const Context& parent) {
    if (!node.ActiveSelf() || node.Layer() == LayerManager::Invisible) return;
    const RectTransform t = node.Placement();
    Context here;
    here.rect = t.LocalRect(parent.rect);
    here.world = parent.world * t.LocalMatrix(parent.rect);
    here.alpha = parent.alpha * node.Alpha();
    here.sortingOrder = parent.sortingOrder;
    here.underCanvas = parent.underCanvas;
    here.touchable = parent.touchable && node.BlocksRaycasts();
    if (const Canvas* canvas = node.GetCanvas()) {
      // A nested canvas keeps the order of the canvas above unless it overrides sorting: order 10
      // inside a canvas of order 5 still draws at 5.
      if (canvas->overrideSorting || !parent.underCanvas) here.sortingOrder = canvas->sortingOrder;
      here.underCanvas = true;
      here.touchable = here.touchable && canvas->raycasterEnabled;
    }
    // The parent is emitted before its children, so at equal order they draw over it and are hit
    // first.
    if (node.HasVisualPart()) Emit(node, here);
    for (size_t i = 0; i < node.ChildCount(); ++i) Visit(node.Child(i), here);
  }

 private:
  void Emit(Node& node, const Context& here) {
    DrawItem item;
    item.node = &node;
    item.localToWorld = here.world;
    item.localRect = here.rect;
    const Vec2 min = here.rect.Min();
    const Vec2 max = here.rect.Max();
    item.corners = {here.world.Apply(min), here.world.Apply({min.x, max.y}), here.world.Apply(max),
                    here.world.Apply({max.x, min.y})};
    item.alpha = here.alpha;
    item.sortingOrder = here.sortingOrder;
    item.image = node.GetImage();
    item.text = node.GetText();
    item.line = node.GetLine();
    item.rightToLeft = node.LaysOutRightToLeft();
    // Only an image or text can be a touch target; a node with just a line never takes touches.
    const bool target = (item.image && item.image->raycastTarget) || (item.text && item.text->raycastTarget);
    item.takesTouches = target && here.touchable;
    out_.push_back(item);
  }

  std::vector<DrawItem>& out_;
};

}  // namespace

DrawList DrawList::Build(Node& root) {
  DrawList list;
  list.Rebuild(root);
  return list;
}

void DrawList::Rebuild(Node& root) {
  items_.clear();
  Builder(items_).Visit(root, Context{});
  SortByGroupOrder();
}

void DrawList::SortByGroupOrder() {
  const auto byOrder = [](const DrawItem& a, const DrawItem& b) { return a.sortingOrder < b.sortingOrder; };
  if (std::is_sorted(items_.begin(), items_.end(), byOrder)) return;
  // Sort small keys, then move each item once: the items themselves are large.
  keys_.clear();
  for (size_t i = 0; i < items_.size(); ++i) keys_.emplace_back(items_[i].sortingOrder, static_cast<std::uint32_t>(i));
  // Orders 0, 5, 0 give keys (0,0), (5,1), (0,2), sorted to (0,0), (0,2), (5,1): the third item
  // moves ahead of the second, and ties stay in tree order.
  std::stable_sort(keys_.begin(), keys_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  scratch_.clear();
  for (const auto& key : keys_) scratch_.push_back(items_[key.second]);
  items_.swap(scratch_);
}

bool DrawList::QuadContains(const std::array<Vec2, 4>& c, Vec2 p) {
  // Convex quad: the point is inside when it is on the same side of all four edges. Mirrored
  // scales flip the winding, so either sign counts; a degenerate quad contains nothing.
  bool anyPositive = false;
  bool anyNegative = false;
  for (size_t i = 0; i < 4; ++i) {
    const float cross = Vec2::Cross(c[(i + 1) % 4] - c[i], p - c[i]);
    if (cross > 0) anyPositive = true;
    if (cross < 0) anyNegative = true;
  }
  // The cross product of the diagonals is twice the signed area. Without this test a collapsed
  // quad, whose crosses can all be zero, would count as hit. A point exactly on an edge of a real
  // quad is inside.
  const float area = Vec2::Cross(c[2] - c[0], c[3] - c[1]);
  return area != 0.0f && !(anyPositive && anyNegative);
}

// The pointer refers into items_, so it is good only until the next Rebuild or the end of the
// list.
const DrawItem* DrawList::Raycast(Vec2 world) const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (it->takesTouches && QuadContains(it->corners, world)) return &*it;
  }
  return nullptr;
}

std::vector<const DrawItem*> DrawList::RaycastAll(Vec2 world) const {
  std::vector<const DrawItem*> hits;
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (it->takesTouches && QuadContains(it->corners, world)) hits.push_back(&*it);
  }
  return hits;
}

}  // namespace engine
