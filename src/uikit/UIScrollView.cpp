/*
 * Adds paging to the drag hooks of the base class: each drag step reports the nearest page, and
 * the end of the drag reports it once more and tweens there.
 */
#include "uikit/UIScrollView.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/NodeTweens.h"
#include "uikit/GridLayoutGroup.h"

namespace Quillet {

GridLayoutGroup* UIScrollView::Layout() {
  if (m_layout == nullptr && content != nullptr) m_layout = content->GetComponentInChildren<GridLayoutGroup>(true);
  return m_layout;
}

float UIScrollView::CellWidth() {
  GridLayoutGroup* layout = Layout();
  return layout != nullptr ? layout->cellSize.x : 0.0f;
}

int UIScrollView::CurrentPage() {
  const float width = CellWidth();
  // Also keeps a zero cell width out of the division below.
  if (content == nullptr || !(width > 0.0f)) return 0;
  // nearbyint rounds halves to even under the default rounding mode.
  return static_cast<int>(std::nearbyint(std::fabs(content->Transform().anchoredPosition.x / width)));
}

void UIScrollView::OnDrag(const DragEvent& event) {
  // A snap still running would pull against the finger.
  moveTween.Kill();
  ScrollRect::OnDrag(event);
  onScrollViewDragInPosition.Raise(CurrentPage());
}

void UIScrollView::OnEndDrag(const DragEvent& event) {
  ScrollRect::OnEndDrag(event);
  const int page = CurrentPage();
  onScrollViewEndDragInPosition.Raise(page);
  MoveToIndex(page);
}

void UIScrollView::MoveToIndex(int index) {
  moveTween.Kill();
  if (content == nullptr) return;
  // With 1080 wide cells, index 2 goes to x = -2160. The index is not clamped.
  moveTween = engine::TweenAnchoredPositionX(*content, -CellWidth() * static_cast<float>(index), kSnapDuration);
}

}  // namespace Quillet
