#pragma once
// The line part of a node: a polyline of constant width.

#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"

namespace engine {

struct Line {
  std::vector<Vec2> points;
  float width = 0.1f;            // in the units of the points' space
  Color color = Color::White();
  bool worldSpace = true;        // points are world points; otherwise in the node's local space
};

}  // namespace engine
