/*
 * Pins a rect to its parent's edges and sets how far each side sits from them.
 */
#include "uikit/ExpandView.h"

#include "engine/Node.h"
#include "engine/RectTransform.h"

namespace Quillet {

void ExpandView::SetRect(engine::RectTransform& trs, float left, float top, float right, float bottom) {
  trs.SetOffsetMin({left, bottom});
  // Insets count inwards but this offset counts outwards, hence the signs: -1 becomes +1, past the
  // edge.
  trs.SetOffsetMax({-right, -top});
}

void ExpandView::Start() {
  engine::RectTransform& trs = GetNode().Transform();
  trs.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  SetRect(trs, -1.0f, -1.0f, -1.0f, -1.0f);
}

}  // namespace Quillet
