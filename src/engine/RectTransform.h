#pragma once
// A node's rect transform with the usual 2D-UI semantics.
//
// The rect is placed inside the parent's rect: the anchors (fractions of the parent rect) give a
// reference rect, `sizeDelta` is added to its size, and `anchoredPosition` moves the pivot away
// from the anchor reference point (the anchors lerped by the pivot). Offsets are the same thing
// seen as distances of the rect's lower-left and upper-right corners from the anchor corners.
// The local transform applied to the rect is translate(pivot position) * rotate(z) * scale.

#include "engine/Geometry.h"

namespace engine {

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.0f, 0.0f};
  Vec2 sizeDelta{100.0f, 100.0f};
  Vec2 localScale{1.0f, 1.0f};
  float localRotation = 0.0f;  // degrees around z, counter-clockwise
  float localZ = 0.0f;

  // Lower-left corner relative to the lower-left anchor corner.
  Vec2 OffsetMin() const { return anchoredPosition - Vec2::Scale(sizeDelta, pivot); }
  // Upper-right corner relative to the upper-right anchor corner.
  Vec2 OffsetMax() const { return anchoredPosition + Vec2::Scale(sizeDelta, Vec2{1, 1} - pivot); }
  // Moves one corner and keeps the other in place.
  void SetOffsetMin(Vec2 value);
  void SetOffsetMax(Vec2 value);
  // Both anchors at once.
  void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }

  // The rect in its own local space (origin at the pivot), given the parent's local rect.
  Rect LocalRect(const Rect& parentRect) const;
  // Where the pivot sits in the parent's local space.
  Vec2 LocalPosition(const Rect& parentRect) const;
  // Places the pivot at a point of the parent's local space (adjusts anchoredPosition).
  void SetLocalPosition(const Rect& parentRect, Vec2 position);
  // Parent-local transform of this rect.
  Affine2 LocalMatrix(const Rect& parentRect) const;
  // Sets the size along one axis, keeping the anchors (adjusts sizeDelta).
  void SetSizeWithCurrentAnchors(const Rect& parentRect, Axis axis, float size);

  // The same placement seen in a right-to-left layout: anchors, pivot, x position and rotation
  // mirrored left for right, so a rect anchored to the left edge sits at the right edge.
  RectTransform MirroredX() const;

 private:
  Vec2 AnchorReference(const Rect& parentRect) const;
};

}  // namespace engine
