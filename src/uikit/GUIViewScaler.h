#pragma once
// Scales a view designed for one width to the width its rect has on this screen (once, when it
// first starts).

#include "engine/Component.h"

namespace engine {
class Node;
}

namespace Quillet {

class GUIViewScaler final : public engine::Component {
 public:
  float designedWidth = 1080.0f;
  float scaleFactor = 1.0f;
  engine::Node* rt = nullptr;  // this node when unset

 protected:
  void Start() override;
};

}  // namespace Quillet
