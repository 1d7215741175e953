/*
 * Converts between the stored anchors, pivot, position and size and the rect or matrix they
 * produce inside a parent rect. Nothing is cached, so each query takes the parent's rect and works
 * from the current fields. The setters solve the same formulas backwards and write only
 * anchoredPosition and sizeDelta.
 */
#include "engine/RectTransform.h"

namespace engine {

void RectTransform::SetOffsetMin(Vec2 value) {
  const Vec2 offset = value - OffsetMin();
  // Raising the corner by 10 with pivot 0.5 takes 10 off the size and moves the pivot by 5, so
  // OffsetMax changes by 5 - 5 = 0.
  sizeDelta -= offset;
  anchoredPosition += Vec2::Scale(offset, Vec2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vec2 value) {
  const Vec2 offset = value - OffsetMax();
  sizeDelta += offset;
  anchoredPosition += Vec2::Scale(offset, pivot);
}

Rect RectTransform::LocalRect(const Rect& parentRect) const {
  const Vec2 size = Vec2::Scale(anchorMax - anchorMin, parentRect.Size()) + sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
  const Vec2 anchorAtPivot = anchorMin + Vec2::Scale(anchorMax - anchorMin, pivot);
  return parentRect.Min() + Vec2::Scale(anchorAtPivot, parentRect.Size());
}

Vec2 RectTransform::LocalPosition(const Rect& parentRect) const {
  return AnchorReference(parentRect) + anchoredPosition;
}

void RectTransform::SetLocalPosition(const Rect& parentRect, Vec2 position) {
  anchoredPosition = position - AnchorReference(parentRect);
}

Affine2 RectTransform::LocalMatrix(const Rect& parentRect) const {
  return Affine2::TRS(LocalPosition(parentRect), localRotation, localScale);
}

void RectTransform::SetSizeWithCurrentAnchors(const Rect& parentRect, Axis axis, float size) {
  const Vec2 anchorSpan = Vec2::Scale(anchorMax - anchorMin, parentRect.Size());
  if (axis == Axis::Horizontal) {
    // The result may be negative: size 80 across an anchor span of 100 stores -20.
    sizeDelta.x = size - anchorSpan.x;
  } else {
    sizeDelta.y = size - anchorSpan.y;
  }
}

RectTransform RectTransform::MirroredX() const {
  RectTransform mirrored = *this;
  // Min and max trade places so that min stays the smaller: anchors 0 to 0.25 become 0.75 to 1.
  mirrored.anchorMin.x = 1.0f - anchorMax.x;
  mirrored.anchorMax.x = 1.0f - anchorMin.x;
  mirrored.pivot.x = 1.0f - pivot.x;
  mirrored.anchoredPosition.x = -anchoredPosition.x;
  mirrored.localRotation = -localRotation;
  return mirrored;
}

}  // namespace engine
