#pragma once
// Lays its node's active children out in a grid of equal cells, left to right and top to bottom
// from the top-left corner, with a fixed number of columns (rows grow as needed). The node's
// size follows the grid when fitContent is set. Lays out when it starts and on Layout().
//
// With centreLastRow a short last row sits in the middle under the full rows, not under their
// first cells; a node laid out right to left mirrors that to the same place.

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace Quillet {

class GridLayoutGroup final : public engine::Component {
 public:
  engine::Vec2 cellSize{100.0f, 100.0f};
  engine::Vec2 spacing{0.0f, 0.0f};
  int columns = 1;         // at least 1
  bool fitContent = true;  // size the node to hold every cell
  bool centreLastRow = false;

  void Layout();
  // Where cell `index` of `count` cells sits: its centre relative to the node's top-left corner
  // (y downwards negative). `count` only matters for a centred last row.
  engine::Vec2 CellCentre(int index, int count = 0) const;

 protected:
  void Start() override { Layout(); }
};

}  // namespace Quillet
