/*
 * Builds a smooth polyline through a list of points. bezierPathForPoints copies the points into a
 * shared list, derives a bisector point for each, then two control points per span, and finally
 * samples each span. The two middle steps take no arguments and read what the step before left in
 * the shared lists, so the order is fixed.
 */
#include "uikit/GUIBezierPathTool.h"

#include <algorithm>

namespace Quillet {

Vector3 GUIBezierPathTool::CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
  const float u = 1.0f - t;
  const float uu = u * u;
  const float tt = t * t;
  const float uuu = uu * u;
  const float ttt = tt * t;
  Vector3 p = p0 * uuu;
  p = p + p1 * (3.0f * uu * t);
  p = p + p2 * (3.0f * u * tt);
  p = p + p3 * ttt;
  return p;
}

void GUIBezierPathTool::CalculateBiPointForVector() {
  const size_t n = anchorPointsList.size();
  anchorBiPoints.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const Vector3 point = anchorPointsList[i];
    // Wrapping gives the first and last points a bisector too, but the path does not depend on
    // those two: the outermost control points are set to the end points themselves.
    const Vector3 next = anchorPointsList[(i + 1) % n];
    const Vector3 previous = anchorPointsList[(i + n - 1) % n];
    const Vector3 midNext = (point + next) / 2.0f;
    const Vector3 midPrevious = (point + previous) / 2.0f;
    const float toNext = Vector3::Distance(point, next);
    const float toPrevious = Vector3::Distance(point, previous);
    const float sum = toNext + toPrevious;
    // A point with both neighbours on top of it has no bisector direction; its own midpoint
    // keeps the path finite instead of filling it with NaN.
    const float ratio = sum > 0.0f ? std::min(toNext / sum, 1.0f) : 0.0f;
    // Divides the line between the midpoints as the angle's bisector does: with 30 to the next
    // point and 10 to the previous, ratio is 0.75, so the result lies nearer the closer
    // neighbour's midpoint.
    anchorBiPoints[i] = midNext + (midPrevious - midNext) * ratio;
  }
}

void GUIBezierPathTool::CalculateControlerPointsForPosition() {
  const size_t n = anchorPointsList.size();
  const float k1 = std::clamp(kCtrlPointToLine, 0.0f, 1.0f);
  const float k2 = std::clamp(kCtrlPointToNearPoint, 0.0f, 1.0f);
  // The test for 0 keeps the unsigned n - 1 from wrapping to a huge size.
  controlPointsVectors.resize(n > 0 ? n - 1 : 0);
  for (size_t i = 0; i + 1 < n; ++i) {
    const Vector3 a = anchorPointsList[i];
    const Vector3 b = anchorPointsList[i + 1];
    const Vector3 biA = anchorBiPoints[i];
    const Vector3 biB = anchorBiPoints[i + 1];
    const Vector3 middle = (a + b) / 2.0f;
    // With both factors at 1 this is a + (middle - biA). For (0,0), (10,0), (10,10) the bisector
    // point at the corner is (7.5,2.5), and the controls around it are (7.5,-2.5) and (12.5,2.5),
    // in line with the corner, so the curves join without a kink.
    Vector3 first = (a - biA) * k1 + biA + (middle - biA) * k2;
    Vector3 second = (b - biB) * k1 + biB + (middle - biB) * k2;
    // With just two points both controls are replaced, and the path is a straight line.
    if (i == 0) first = a;
    if (i + 2 == n) second = b;
    controlPointsVectors[i] = {first, second};
  }
}

void GUIBezierPathTool::bezierPathForPoints(std::span<const Vector3> points, int segmentCnt, std::vector<Vector3>& out) {
  // `points` must not view `out`, which is emptied before they are read.
  out.clear();
  anchorPointsList.assign(points.begin(), points.end());
  if (points.size() < 2 || segmentCnt < 1) return;
  CalculateBiPointForVector();
  CalculateControlerPointsForPosition();
  out.reserve((points.size() - 1) * static_cast<size_t>(segmentCnt));
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const auto& [c1, c2] = controlPointsVectors[i];
    // Starts at 1 because t = 0 would repeat the previous span's last point.
    for (int s = 1; s <= segmentCnt; ++s) {
      const float t = static_cast<float>(s) / static_cast<float>(segmentCnt);
      out.push_back(CalculateCubicBezierPoint(t, points[i], c1, c2, points[i + 1]));
    }
  }
}

std::vector<Vector3> GUIBezierPathTool::bezierPathForPoints(std::span<const Vector3> points, int segmentCnt) {
  std::vector<Vector3> out;
  bezierPathForPoints(points, segmentCnt, out);
  return out;
}

}  // namespace Quillet
