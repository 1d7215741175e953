/*
 * Shifts a guide's message panel up or down, never sideways, away from what is drawn above the
 * guide canvas. Place walks the scene from its root, turns the lifted, drawn nodes into boxes in
 * the guide's own space, keeps those that overlap the panel's width as vertical spans, and lets
 * ClearBottom choose the new bottom. Panel, obstacles and screen limits are all measured in that
 * one space, so the move can be applied as a plain difference.
 */
#include "guides/GuidePanelPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "guides/GuideViewController.h"

namespace Quillet {
namespace {

struct Box {
  float left, right, bottom, top;
};

// The node's rect in `space`'s local coordinates.
Box BoxIn(const engine::Node& node, const engine::Node& space) {
  // Starts inside out, so the first corner sets all four sides.
  Box box{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max(),
          std::numeric_limits<float>::lowest()};
  for (const engine::Vec2& corner : node.WorldCorners()) {
    const engine::Vec2 local = space.InverseTransformPoint(corner);
    box.left = std::min(box.left, local.x);
    box.right = std::max(box.right, local.x);
    box.bottom = std::min(box.bottom, local.y);
    box.top = std::max(box.top, local.y);
  }
  return box;
}

// Nodes with no area, or with neither image nor text, cover nothing and so do not block the panel.
bool Drawn(const engine::Node& node) {
  return node.Width() > 0.0f && node.Height() > 0.0f && (node.GetImage() != nullptr || node.GetText() != nullptr);
}

// Every drawn node at or under `node` (which is lifted).
void CollectDrawn(const engine::Node& node, const engine::Node& space, std::vector<Box>& out) {
  if (!node.ActiveInHierarchy()) return;
  if (Drawn(node)) out.push_back(BoxIn(node, space));
  for (size_t i = 0; i < node.ChildCount(); ++i) CollectDrawn(node.Child(i), space, out);
}

// What is drawn above the guide canvas, outside it.
void CollectLifted(const engine::Node& node, const engine::Node& guides, const engine::Node& space, std::vector<Box>& out) {
  if (&node == &guides || !node.ActiveInHierarchy()) return;
  const engine::Canvas* canvas = node.GetCanvas();
  if (canvas != nullptr && canvas->overrideSorting && canvas->sortingOrder > GuideViewController::kGuideSortingOrder) {
    // CollectDrawn takes the whole subtree, so the walk stops here; going on would collect
    // canvases nested in it twice.
    CollectDrawn(node, space, out);
    return;
  }
  for (size_t i = 0; i < node.ChildCount(); ++i) CollectLifted(node.Child(i), guides, space, out);
}

// The comparisons are strict: a panel that just touches a span counts as clear.
bool Clear(float bottom, float height, const std::vector<GuidePanelPlacement::Span>& blocked) {
  const float top = bottom + height;
  return std::none_of(blocked.begin(), blocked.end(), [&](const GuidePanelPlacement::Span& span) {
    return bottom < span.top && span.bottom < top;
  });
}

}  // namespace

float GuidePanelPlacement::ClearBottom(float current, float height, const std::vector<Span>& blocked, float low,
                                       float high) {
  if (Clear(current, height, blocked)) return current;
  // Each candidate is tested against all spans, since the spot beside one may lie on another. With
  // current 100, height 420, a span from 300 to 500 and limits 10 and 1300: 10 still overlaps,
  // below gives 300 - 24 - 420 = -144, under the limit, and above gives 500 + 24 = 524, nearer
  // than 1300, so 524 wins.
  std::vector<float> candidates{low, high};
  for (const Span& span : blocked) {
    candidates.push_back(span.top + kGap);
    candidates.push_back(span.bottom - kGap - height);
  }
  float best = current;
  float bestDistance = std::numeric_limits<float>::max();
  for (const float candidate : candidates) {
    if (candidate < low || candidate > high || !Clear(candidate, height, blocked)) continue;
    const float distance = std::fabs(candidate - current);
    if (distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

void GuidePanelPlacement::Place() {
  if (panel == nullptr) return;
  const engine::Node& space = GetNode();
  const GuideViewController* controller = GuideViewController::Instance();
  // Without a controller the guide's own node is the subtree left out, so the panel never counts
  // as its own obstacle.
  const engine::Node& guides = controller != nullptr ? controller->GuideCanvas() : space;
  std::vector<Box> lifted;
  CollectLifted(GetScene().Root(), guides, space, lifted);
  const Box own = BoxIn(*panel, space);
  std::vector<Span> blocked;
  for (const Box& box : lifted) {
    // Only what shares the panel's width can be in its way.
    if (box.left < own.right && own.left < box.right) blocked.push_back({box.bottom, box.top});
  }
  const Box screen = BoxIn(space, space);
  const float height = own.top - own.bottom;
  // The upper limit is for the panel's bottom, hence the height taken off: a screen top of 960 and
  // a height of 420 give 960 - 140 - 420 = 400.
  const float bottom = ClearBottom(own.bottom, height, blocked, screen.bottom + kBottomMargin, screen.top - kTopBar - height);
  // The guide's space and the panel's parent share their scale (both full-screen, unscaled).
  panel->Transform().anchoredPosition.y += bottom - own.bottom;
}

}  // namespace Quillet
