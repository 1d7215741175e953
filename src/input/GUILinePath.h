#pragma once
// The line drawn while the finger spells a word: the selected letters' centres in order, then the
// finger's own position, joined by straight segments in the chapter colour. The points live in
// the gesture space (`space`, the rect the wheel letters are placed in) and are drawn through it,
// so the line follows the wheel wherever the screen puts it.
//
// Every change redraws. In segment mode (the default) segment j runs from point j to point j + 1
// and the segments past the last point are empty; otherwise one polyline runs through all
// points.

#include <vector>

#include "engine/Event.h"
#include "engine/SingleInstance.h"
#include "uikit/Vector3.h"

namespace Quillet {

class GUILinePath final : public engine::SingleInstance<GUILinePath> {
 public:
  static constexpr int kNormalLayer = 2;
  static constexpr int kGuideLayer = 12;  // above the first guide's shade

  std::vector<engine::Node*> LineSegment;  // one line node per segment
  std::vector<Vector3> anchorPointsList;
  engine::Node* line = nullptr;            // the single polyline
  engine::Node* space = nullptr;           // the points' space; this node when unset
  int layerOrder = kNormalLayer;
  bool useLineSegment = true;
  float lineWidth = 0.12f;                 // world units (about 23 canvas units)

  void addAnchorPoint(Vector3 point, bool isFingerPosition);
  void updateLastAnchorPoint(Vector3 point);
  void removeAnchorPoint(bool atLastIndex);
  void cleanAllAnchorPoints();
  void Reset();

  // The chapter colour on the line and on every segment.
  void UpdateLineColor();
  // The drawing layer of every segment (and of the polyline).
  void SetLayer(int layer);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Redraw();
  void SetLinePoints(engine::Node* node, const std::vector<engine::Vec2>& points) const;

  engine::Subscriptions whileEnabled_;
  void SubscribeHub();

  engine::Subscriptions forLife_;
  engine::Subscriptions hubWhileEnabled_;
};

}  // namespace Quillet
