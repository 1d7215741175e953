#pragma once
// Destroys its object when the object is disabled.

#include "engine/Component.h"
#include "engine/Node.h"

namespace Quillet {

class AutoDestroyOnDisable final : public engine::Component {
 protected:
  void OnDisable() override {
    if (!GetNode().IsDestroying()) GetNode().Destroy();
  }
};

}  // namespace Quillet
