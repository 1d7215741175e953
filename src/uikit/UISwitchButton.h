#pragma once
// The look of a two-state switch: the knob at its on or off place and the matching label.

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace engine {
class Node;
struct Image;
}  // namespace engine

namespace Quillet {

class UISwitchButton final : public engine::Component {
 public:
  engine::Node* xiaobaidian = nullptr;  // the knob
  engine::Vec2 onPosition;
  engine::Vec2 offPosition;
  engine::Node* onText = nullptr;
  engine::Node* offText = nullptr;

  void SetButtonState(bool isOn);
  // The switch's own image, found on first read.
  engine::Image* btnImage();

 private:
  engine::Image* _btnImage = nullptr;
};

}  // namespace Quillet
