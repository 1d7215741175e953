#pragma once
// A scroll view: a touch that starts inside the viewport (this node, or a control on it) and
// moves further than a few units drags the content along the enabled axes, kept within the
// content's bounds. Once a drag starts, the control the touch started on no longer gets its
// click. Subclasses hook into the drag through OnBeginDrag / OnDrag / OnEndDrag.
//
// The content is positioned by its anchored position; its rect should start at the viewport's
// top-left corner (anchors and pivot at the top left) so that (0, 0) is the start.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Geometry.h"
#include "engine/PointerReceiver.h"

namespace Quillet {

struct DragEvent {
  engine::Vec2 position;  // the pointer, design-canvas point
  engine::Vec2 delta;     // movement since the last drag step, in the content's parent space
};

class ScrollRect : public engine::Component, public engine::PointerReceiver {
 public:
  static constexpr float kDragThreshold = 10.0f;

  engine::Node* content = nullptr;
  bool horizontal = true;
  bool vertical = true;
  engine::Event<engine::Vec2> onValueChanged;  // the content's anchored position after a move

  bool IsDragging() const { return dragging_; }
  // Moves the content (clamped to its bounds) and reports the change.
  void SetContentPosition(engine::Vec2 anchoredPosition);
  engine::Vec2 ContentPosition() const;
  // How far the content can move: from 0 down to these (negative x, positive y).
  engine::Vec2 ScrollLimits() const;

  virtual void OnBeginDrag(const DragEvent& /*event*/) {}
  virtual void OnDrag(const DragEvent& event);  // moves the content by the drag
  virtual void OnEndDrag(const DragEvent& /*event*/) {}

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  bool StartedInside() const;
  engine::Vec2 PointerInParent(engine::Vec2 canvasPoint) const;

  bool tracking_ = false;
  bool dragging_ = false;
  engine::Vec2 pressAt_;
  engine::Vec2 last_;
};

}  // namespace Quillet
