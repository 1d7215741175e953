#pragma once
// Like AspectRatioFillView, for a rect without a picture: it covers its parent keeping the shape
// it was laid out with.

#include "engine/Component.h"

namespace Quillet {

class AspectScaleRect final : public engine::Component {
 protected:
  void Start() override;
};

}  // namespace Quillet
