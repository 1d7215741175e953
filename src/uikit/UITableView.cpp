/*
 * Runs a scrolling list on a small set of cell nodes that are moved from row to row. reload()
 * builds the cells for the first rows; after that each scroll event compares the first visible row
 * with lastMinIndex and shifts the window one row at a time. The cells map, keyed by row, and
 * lastMinIndex describe the same window, so they must change together. setModel() has to come
 * before reload(), which returns at once without a template or content.
 */
#include "uikit/UITableView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "uikit/ScrollRect.h"

namespace Quillet {

void UITableView::Awake() {
  scroll_ = GetComponent<ScrollRect>();
  scrollViewRect = &GetNode();
  content = GetNode().Find(kContentPath);
  contentRect = content;
  if (scroll_ != nullptr) {
    isVertical = scroll_->vertical;
    if (scroll_->content == nullptr) scroll_->content = content;
    scrolled_ = scroll_->onValueChanged.Scoped([this](engine::Vec2) { OnScroll(); });
  }
  if (content == nullptr) return;
  engine::RectTransform& t = content->Transform();
  if (isVertical) {
    // Pinned to the top edge with a top pivot, so anchoredPosition.y is the scrolled distance that
    // ScrollOffset() reads.
    t.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    t.pivot = {0.5f, 1.0f};
  } else {
    t.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    t.pivot = {0.0f, 0.5f};
  }
  t.anchoredPosition = {0.0f, 0.0f};
  t.sizeDelta = {0.0f, 0.0f};
}

void UITableView::OnDestroy() { scrolled_.Reset(); }

void UITableView::setModel(engine::Prefabs::Builder templateBuilder, engine::Vec2 size) {
  model = std::move(templateBuilder);
  cellSize = size;
}

float UITableView::ViewLength() const {
  const engine::Node* view = scrollViewRect != nullptr ? scrollViewRect : &GetNode();
  return isVertical ? view->Height() : view->Width();
}

float UITableView::ScrollOffset() const {
  if (content == nullptr) return 0.0f;
  const engine::Vec2 position = content->Transform().anchoredPosition;
  // Horizontal content moves towards negative x as the list advances, hence the sign change.
  return isVertical ? position.y : -position.x;
}

void UITableView::Place(engine::Node& cell, int index) {
  engine::RectTransform& t = cell.Transform();
  const float along = static_cast<float>(index) * (isVertical ? cellSize.y : cellSize.x);
  if (isVertical) {
    t.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    t.pivot = {0.0f, 1.0f};
    t.anchoredPosition = {0.0f, -along};
  } else {
    t.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    t.pivot = {0.0f, 1.0f};
    t.anchoredPosition = {along, 0.0f};
  }
  t.sizeDelta = cellSize;
  // The name carries the current row: the click handler is subscribed once per cell and reads the
  // row back from it after every move.
  cell.SetName(std::to_string(index));
  cells[index] = &cell;
  if (onCellFill) onCellFill(cell, index);
}

void UITableView::MakeCell(int index) {
  engine::Node& cell = GetScene().Instantiate(*content, std::to_string(index), model);
  auto* button = cell.GetComponent<engine::Button>();
  if (button == nullptr) button = &cell.AddComponent<engine::Button>();
  engine::Node* node = &cell;
  button->onClick.Subscribe([this, node] {
    if (!onCellClick) return;
    const std::string& name = node->Name();
    char* end = nullptr;
    const long row = std::strtol(name.c_str(), &end, 10);
    // No digits were read when end is still at the start, as with the blank name reload() gives
    // old cells; such a click is dropped.
    if (end != name.c_str()) onCellClick(*node, static_cast<int>(row));
  });
  Place(cell, index);
}

void UITableView::reload(int size) {
  if (content == nullptr || !model) return;
  for (size_t i = 0; i < content->ChildCount(); ++i) {
    engine::Node& child = content->Child(i);
    child.SetName("");
    child.SetActive(false);
    child.Destroy();
  }
  cells.clear();
  totalCellCount = std::max(0, size);
  const float cellLength = isVertical ? cellSize.y : cellSize.x;
  content->SetSizeWithCurrentAnchors(isVertical ? engine::Axis::Vertical : engine::Axis::Horizontal,
                                     cellLength * static_cast<float>(totalCellCount));
  // A 450-high view with 100-high cells gives ceil(4.5) = 5, and rows 0 to 5 get cells, the sixth
  // covering a partly scrolled view.
  displayCellCount = cellLength > 0.0f ? static_cast<int>(std::ceil(ViewLength() / cellLength)) : 0;
  lastMinIndex = 0;
  // No cell for a row the list does not have.
  const int last = std::min(displayCellCount, totalCellCount - 1);
  for (int index = 0; index <= last; ++index) MakeCell(index);
}

void UITableView::OnScroll() {
  const float cellLength = isVertical ? cellSize.y : cellSize.x;
  // Written as a negation so that a NaN length is turned away too, before the division.
  if (!(cellLength > 0.0f) || totalCellCount == 0) return;
  const int first = static_cast<int>(std::floor(std::max(0.0f, ScrollOffset()) / cellLength));
  while (lastMinIndex < first) {
    // With displayCellCount 5, leaving row 0 moves its cell to row 6. Near the end the target is
    // clamped to the last row, which already has a cell, so nothing moves.
    Recycle(lastMinIndex, std::min(lastMinIndex + 1 + displayCellCount, totalCellCount - 1));
    ++lastMinIndex;
  }
  while (lastMinIndex > first) {
    --lastMinIndex;
    Recycle(lastMinIndex + 1 + displayCellCount, lastMinIndex);
  }
}

void UITableView::Recycle(int from, int to) {
  // Skipped when the row coming in already has its cell (the end of the list).
  if (cells.count(to) != 0) return;
  const auto it = cells.find(from);
  if (it == cells.end()) return;
  engine::Node* cell = it->second;
  // The old key goes before Place() files the cell under its new row; otherwise two rows would
  // share one node.
  cells.erase(it);
  Place(*cell, to);
}

}  // namespace Quillet
