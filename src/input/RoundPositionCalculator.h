#pragma once
// Evenly spaced points on the unit circle for the letter wheel: point 0 at the top, the others
// following counter-clockwise (the second one left of the top).

#include <vector>

#include "engine/Geometry.h"

namespace Quillet {

class RoundPositionCalculator {
 public:
  // n unit-circle points; empty for n <= 0.
  static std::vector<engine::Vec2> positionForItemCount(int n);
};

}  // namespace Quillet
