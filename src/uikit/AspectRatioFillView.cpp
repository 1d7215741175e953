/*
 * Covers a node's parent by stretching the node along one axis and deriving the other side from an
 * aspect ratio. Both components end in Fill: one calls it at each update with its configured
 * aspect, the other once at start with the shape the node has at that moment.
 */
#include "uikit/AspectRatioFillView.h"

#include "engine/Node.h"
#include "uikit/AspectScaleRect.h"
#include "uikit/ExpandView.h"

namespace Quillet {

void AspectRatioFillView::Fill(engine::Node& node, float aspect) {
  const engine::Node* parent = node.Parent();
  // Written as a negated comparison so that a NaN aspect is turned away too; `aspect <= 0` would
  // let it through.
  if (parent == nullptr || !(aspect > 0.0f)) return;
  const engine::Rect area = parent->LocalRect();
  if (!(area.height > 0.0f)) return;
  const float screen = area.width / area.height;
  engine::RectTransform& t = node.Transform();
  t.pivot = {0.5f, 0.5f};
  // A 600 x 960 parent has ratio 0.625, above 0.5625, so the width leads: 604 with the bleed, and
  // a height of 604 / 0.5625, about 1074.
  if (screen >= aspect) {
    // Full width; the height follows the picture.
    t.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    // Only the horizontal offsets last here; the height they leave is replaced on the next line.
    ExpandView::SetRect(t, -2.0f, -2.0f, -2.0f, -2.0f);
    node.SetSizeWithCurrentAnchors(engine::Axis::Vertical, node.Width() / aspect);
  } else {
    // Full height; the width follows the picture.
    t.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    ExpandView::SetRect(t, -2.0f, -2.0f, -2.0f, -2.0f);
    node.SetSizeWithCurrentAnchors(engine::Axis::Horizontal, node.Height() * aspect);
  }
  t.anchoredPosition = {0.0f, 0.0f};
}

void AspectRatioFillView::Update() {
  const engine::Image* image = GetNode().GetImage();
  if (image == nullptr || image->sprite.empty()) return;
  Fill(GetNode(), pictureAspect);
}

void AspectScaleRect::Start() {
  const engine::Rect own = GetNode().LocalRect();
  if (!(own.height > 0.0f)) return;
  AspectRatioFillView::Fill(GetNode(), own.width / own.height);
}

}  // namespace Quillet
