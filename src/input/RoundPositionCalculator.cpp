/*
 * Turns an item count into that many unit-circle points, stepping by an equal angle from the top.
 */
#include "input/RoundPositionCalculator.h"

#include <cmath>

namespace Quillet {

std::vector<engine::Vec2> RoundPositionCalculator::positionForItemCount(int n) {
  std::vector<engine::Vec2> points;
  if (n <= 0) return points;
  points.reserve(static_cast<size_t>(n));
  constexpr float kDegToRad = 0.017453292f;
  for (int i = 0; i < n; ++i) {
    const float theta = 360.0f / static_cast<float>(n) * static_cast<float>(i) * kDegToRad;
    // Negating the sine makes the steps run counter-clockwise: four items give about (0, 1), (-1,
    // 0), (0, -1) and (1, 0).
    points.push_back({-std::sin(theta), std::cos(theta)});
  }
  return points;
}

}  // namespace Quillet
