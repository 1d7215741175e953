#pragma once
// Sets its node's scale when it first starts.

#include "engine/Component.h"
#include "engine/Node.h"
#include "uikit/Vector3.h"

namespace Quillet {

class ScaleController final : public engine::Component {
 public:
  Vector3 Scale{1.0f, 1.0f, 1.0f};

 protected:
  void Start() override { GetNode().Transform().localScale = Scale.xy(); }
};

}  // namespace Quillet
