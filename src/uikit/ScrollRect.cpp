/*
 * Follows one touch per frame from press to release and turns it into content movement. Update()
 * starts tracking on a press inside the viewport, promotes it to a drag past the threshold, then
 * feeds each step to the virtual drag hooks. The default OnDrag() goes through
 * SetContentPosition(), which clamps to ScrollLimits() and raises the event.
 */
#include "uikit/ScrollRect.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/PointerDispatcher.h"
#include "engine/Scene.h"

namespace Quillet {

engine::Vec2 ScrollRect::ContentPosition() const {
  return content != nullptr ? content->Transform().anchoredPosition : engine::Vec2{};
}

engine::Vec2 ScrollRect::ScrollLimits() const {
  if (content == nullptr) return {};
  const engine::Vec2 view = GetNode().LocalRect().Size();
  const engine::Vec2 size = content->LocalRect().Size();
  const engine::Vec2 scale = content->Transform().localScale;
  // A 1080 wide view over 3240 wide content gives x from -2160 to 0. Content smaller than the view
  // gives 0, which pins it and keeps the lower clamp bound from exceeding the upper.
  return {std::min(0.0f, view.x - size.x * scale.x), std::max(0.0f, size.y * scale.y - view.y)};
}

void ScrollRect::SetContentPosition(engine::Vec2 anchoredPosition) {
  if (content == nullptr) return;
  const engine::Vec2 limits = ScrollLimits();
  engine::Vec2 position = content->Transform().anchoredPosition;
  if (horizontal) position.x = std::clamp(anchoredPosition.x, limits.x, 0.0f);
  if (vertical) position.y = std::clamp(anchoredPosition.y, 0.0f, limits.y);
  content->Transform().anchoredPosition = position;
  // Raised even when clamping left the content where it was.
  onValueChanged.Raise(position);
}

void ScrollRect::OnDrag(const DragEvent& event) {
  SetContentPosition(ContentPosition() + event.delta);
}

engine::Vec2 ScrollRect::PointerInParent(engine::Vec2 canvasPoint) const {
  const engine::Node* parent = content != nullptr ? content->Parent() : nullptr;
  // Anchored positions live in the parent's space, so pointer movement has to be measured there
  // too.
  return parent != nullptr ? parent->CanvasToLocal(canvasPoint) : GetNode().CanvasToLocal(canvasPoint);
}

bool ScrollRect::StartedInside() const {
  const engine::Node* pressed = GetNode().GetScene().GetPointerDispatcher().Pressed();
  return pressed != nullptr && (pressed == &GetNode() || pressed->IsDescendantOf(GetNode()));
}

void ScrollRect::Update() {
  engine::Scene& scene = GetScene();
  const engine::Input& input = scene.GetInput();
  const engine::Vec2 pointer = input.PointerPosition();
  if (input.PointerDown() && StartedInside()) {
    tracking_ = true;
    dragging_ = false;
    pressAt_ = pointer;
    last_ = PointerInParent(pointer);
  }
  // Once set, tracking_ no longer depends on the dispatcher's pressed node, so forgetting that
  // node below does not end the drag.
  if (!tracking_) return;
  const engine::Vec2 here = PointerInParent(pointer);
  if (!dragging_ && engine::Vec2::Distance(pointer, pressAt_) > kDragThreshold) {
    dragging_ = true;
    // The control under the finger loses its press: this touch is a drag, not a tap.
    if (engine::Node* pressed = scene.GetPointerDispatcher().Pressed()) scene.GetPointerDispatcher().Forget(*pressed);
    OnBeginDrag({pointer, {}});
  }
  if (dragging_) {
    engine::Vec2 delta = here - last_;
    // In a right-to-left layout the content's x is stored mirrored: a finger moving left moves it
    // to a larger stored x.
    const engine::Node* parent = content != nullptr ? content->Parent() : nullptr;
    if (parent != nullptr && parent->LaysOutRightToLeft()) delta.x = -delta.x;
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    if (delta.x != 0.0f || delta.y != 0.0f) OnDrag({pointer, delta});
  }
  // Updated before the threshold is crossed as well, so the first drag step carries only that
  // frame's movement and the content does not jump by the whole distance since the press.
  last_ = here;
  // Checked after the move, so the release frame's movement still counts before OnEndDrag().
  if (input.PointerUp() || !input.PointerHeld()) {
    if (dragging_) OnEndDrag({pointer, {}});
    tracking_ = false;
    dragging_ = false;
  }
}

// Drops the touch without calling OnEndDrag().
void ScrollRect::OnDisable() {
  tracking_ = false;
  dragging_ = false;
}

}  // namespace Quillet
