#pragma once
// Makes its image cover the parent (the screen) without distortion: the picture keeps its shape,
// filling the parent's width or height, whichever leaves no gap, with a 2-unit bleed. It fits at
// each update while its image has a picture: the screens choose their background after this has
// started, and a window can change shape under it.

#include "engine/Component.h"

namespace engine {
class Node;
}

namespace Quillet {

class AspectRatioFillView final : public engine::Component {
 public:
  // The picture's width / height; the chapter backgrounds are 9:16.
  float pictureAspect = 540.0f / 960.0f;

  // Covers the parent with a rect of aspect `aspect` (width / height).
  static void Fill(engine::Node& node, float aspect);

 protected:
  void Update() override;
};

}  // namespace Quillet
