/*
 * Recomputes one side of a node from a reference node at each update, and leaves the size alone
 * without a reference.
 */
#include "uikit/GUIAutoLayout.h"

#include "engine/Node.h"

namespace Quillet {

void GUIAutoLayout::Update() {
  if (ReferenceObject == nullptr) return;
  engine::Node& node = self != nullptr ? *self : GetNode();
  if (constraint == LayoutConstraint::EqualWidth) {
    // A reference 200 wide with aspectRatio 0.5 and constant 10 gives 110.
    node.SetSizeWithCurrentAnchors(engine::Axis::Horizontal, ReferenceObject->Width() * aspectRatio + constant);
  } else {
    node.SetSizeWithCurrentAnchors(engine::Axis::Vertical, ReferenceObject->Height() * aspectRatio + constant);
  }
}

}  // namespace Quillet
