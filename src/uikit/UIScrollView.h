#pragma once
// A horizontal paging scroll view: the content is a row of equal pages laid out by a grid layout;
// while dragging it reports the page under the view, and when the drag ends it snaps to the
// nearest page over 0.5 s.

#include "engine/Event.h"
#include "engine/Tween.h"
#include "uikit/ScrollRect.h"

namespace Quillet {

class GridLayoutGroup;

class UIScrollView final : public ScrollRect {
 public:
  static constexpr double kSnapDuration = 0.5;

  engine::Event<int> onScrollViewEndDragInPosition;
  engine::Event<int> onScrollViewDragInPosition;
  GridLayoutGroup* m_layout = nullptr;
  engine::TweenHandle moveTween;

  UIScrollView() { vertical = false; }

  // The content's grid layout, found among its children (the content included) on first use.
  GridLayoutGroup* Layout();
  // |content x / cell width| to the nearest page, halves to even.
  int CurrentPage();
  void MoveToIndex(int index);
  void SetNewPosition(int index) { MoveToIndex(index); }

  void OnDrag(const DragEvent& event) override;
  void OnEndDrag(const DragEvent& event) override;

 private:
  float CellWidth();
};

}  // namespace Quillet
