/*
 * Multiplies the node's scale on both axes by its width over the designed width: 1440 over 1080
 * gives about 1.33.
 */
#include "uikit/GUIViewScaler.h"

#include "engine/Node.h"

namespace Quillet {

void GUIViewScaler::Start() {
  engine::Node& node = rt != nullptr ? *rt : GetNode();
  // Written as a negation so that NaN is refused along with zero and negative widths, leaving the
  // scale as it was.
  if (!(designedWidth > 0.0f)) return;
  scaleFactor = node.Width() / designedWidth;
  engine::Vec2& scale = node.Transform().localScale;
  scale = {scale.x * scaleFactor, scale.y * scaleFactor};
}

}  // namespace Quillet
