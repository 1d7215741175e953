#pragma once
// Keeps one side of a rect in proportion to a reference rect, every frame: its width (or height)
// is the reference's width (or height) times aspectRatio plus constant; the other side stays.

#include "engine/Component.h"

namespace engine {
class Node;
}

namespace Quillet {

enum class LayoutConstraint { EqualWidth = 0, EqualHeight = 1 };

class GUIAutoLayout final : public engine::Component {
 public:
  engine::Node* ReferenceObject = nullptr;
  engine::Node* self = nullptr;  // this node when unset
  LayoutConstraint constraint = LayoutConstraint::EqualWidth;
  float aspectRatio = 1.0f;
  float constant = 0.0f;

 protected:
  void Update() override;
};

}  // namespace Quillet
