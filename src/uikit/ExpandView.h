#pragma once
// Stretches a rect over its parent. As a component it covers the parent with a 1-unit bleed on
// every side, so no seam shows where the parent's edge falls between pixels.

#include "engine/Component.h"

namespace engine {
class RectTransform;
}

namespace Quillet {

class ExpandView final : public engine::Component {
 public:
  // Insets from the parent's edges (negative values reach past them): the lower-left offset
  // becomes (left, bottom), the upper-right offset (-right, -top).
  static void SetRect(engine::RectTransform& trs, float left, float top, float right, float bottom);

 protected:
  void Start() override;
};

}  // namespace Quillet
