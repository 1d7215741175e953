/*
 * Places active children by their running number among active siblings, then optionally sizes the
 * node to the grid. Layout counts the active children first, because CellCentre needs the total to
 * recognise and centre a short last row.
 */
#include "uikit/GridLayoutGroup.h"

#include <algorithm>

#include "engine/Node.h"

namespace Quillet {

engine::Vec2 GridLayoutGroup::CellCentre(int index, int count) const {
  const int cols = std::max(1, columns);
  const int column = index % cols;
  const int row = index / cols;
  // The cells missing from a short last row, split on both sides (only under full rows).
  float shift = 0.0f;
  if (centreLastRow && count > cols && row == (count - 1) / cols) {
    // With 4 columns and 10 cells, row 2 holds 2, so 2 are missing; at a 100 wide cell without
    // spacing the row shifts right by 100. A full last row gives 0.
    const int missing = cols - (count - row * cols);
    shift = static_cast<float>(missing) * (cellSize.x + spacing.x) * 0.5f;
  }
  return {shift + static_cast<float>(column) * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
          -(static_cast<float>(row) * (cellSize.y + spacing.y) + cellSize.y * 0.5f)};
}

void GridLayoutGroup::Layout() {
  engine::Node& node = GetNode();
  int total = 0;
  for (size_t i = 0; i < node.ChildCount(); ++i) total += node.Child(i).ActiveSelf() ? 1 : 0;
  int count = 0;
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    engine::Node& child = node.Child(i);
    if (!child.ActiveSelf()) continue;
    engine::RectTransform& t = child.Transform();
    // Anchored to the top-left corner, so anchoredPosition is measured from the same point as
    // CellCentre's result.
    t.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    t.pivot = {0.5f, 0.5f};
    t.sizeDelta = cellSize;
    t.anchoredPosition = CellCentre(count, total);
    // Inactive children do not advance the count, so they leave no gaps.
    ++count;
  }
  if (!fitContent) return;
  const int cols = std::max(1, columns);
  const int usedColumns = std::min(count, cols);
  // Rounds up: 10 cells in 4 columns give 13 / 4 = 3 rows, and no cells give 0.
  const int rows = (count + cols - 1) / cols;
  // There is one gap fewer than columns; the zero case avoids a negative gap in an empty grid.
  const float width = usedColumns > 0 ? static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x : 0.0f;
  const float height = rows > 0 ? static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y : 0.0f;
  node.SetSizeWithCurrentAnchors(engine::Axis::Horizontal, width);
  node.SetSizeWithCurrentAnchors(engine::Axis::Vertical, height);
}

}  // namespace Quillet
