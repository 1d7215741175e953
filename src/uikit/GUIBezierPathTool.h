#pragma once
// Turns a few control points into a smooth polyline: one cubic Bézier curve per span between
// neighbouring points, its two inner control points taken from the bisectors at the points. Every
// star, coin and shuffle flight follows such a path. Single-precision floats throughout, so a path
// is the same on every device.
//
// The working lists are class-wide and reused from call to call (main thread only).

#include <array>
#include <span>
#include <vector>

#include "uikit/Vector3.h"

namespace Quillet {

class GUIBezierPathTool {
 public:
  static constexpr float kCtrlPointToLine = 1.0f;
  static constexpr float kCtrlPointToNearPoint = 1.0f;

  // (points - 1) x segmentCnt points: for each span, the curve at t = 1/segmentCnt ... 1. The
  // first point itself is not included; the last one is the last point exactly. Fewer than two
  // points, or a segment count below 1, give no path.
  static std::vector<Vector3> bezierPathForPoints(std::span<const Vector3> points, int segmentCnt);
  // The same, appending to `out` (cleared first) so a caller can keep its buffer.
  static void bezierPathForPoints(std::span<const Vector3> points, int segmentCnt, std::vector<Vector3>& out);

  static Vector3 CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3);
  // The bisector point of every point (the list wraps around at both ends).
  static void CalculateBiPointForVector();
  // The two inner control points of every span.
  static void CalculateControlerPointsForPosition();

  static inline std::vector<Vector3> anchorPointsList;
  static inline std::vector<Vector3> anchorBiPoints;
  static inline std::vector<std::array<Vector3, 2>> controlPointsVectors;
};

}  // namespace Quillet
