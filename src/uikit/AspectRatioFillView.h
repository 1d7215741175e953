#pragma once
// Makes its image cover the parent (the screen) without distortion: the picture keeps its shape,
// filling the parent's width or height, whichever leaves no gap, with a 2-unit bleed. Runs once,
// when it first starts, for an image with a picture.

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
  void Start() override;
};

}  // namespace Quillet
