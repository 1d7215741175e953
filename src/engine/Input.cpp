/*
 * Collects raw input changes and hands them over once per frame.
 */
#include "engine/Input.h"

namespace engine {

void Input::SetPointer(bool held, Vec2 canvasPosition) {
  // Edges accumulate, so a release then a press between frames yields down, up and held together.
  if (held && !rawHeld_) downPending_ = true;
  if (!held && rawHeld_) upPending_ = true;
  rawHeld_ = held;
  rawPosition_ = canvasPosition;
}

void Input::BeginFrame() {
  down_ = downPending_;
  up_ = upPending_;
  held_ = rawHeld_;
  position_ = rawPosition_;
  back_ = backPending_;
  downPending_ = false;
  upPending_ = false;
  backPending_ = false;
}

}  // namespace engine
