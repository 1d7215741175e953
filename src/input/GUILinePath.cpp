/*
 * Keeps an ordered list of points and redraws the spelled line from it when the list changes. The
 * hub's events add, move, remove and clear points; popups and guides clear the list or change the
 * drawing layer. Hub subscriptions are tried on enable and again on start, because the hub may not
 * exist at the first attempt. Disabling drops them and empties the line, while the colour refresh
 * on view appearance lasts for the component's life.
 */
#include "input/GUILinePath.h"

#include <string>

#include "board/GameEventController.h"
#include "content/ColorConfig.h"
#include "engine/Line.h"
#include "engine/Node.h"
#include "input/WordInputHooks.h"

namespace Quillet {

void GUILinePath::SubscribeHub() {
  GameEventController* hub = GameEventController::Instance();
  // The size test makes a second call harmless: once OnEnable has wired the hub, Start adds
  // nothing and no point is handled twice.
  if (hub == nullptr || hubWhileEnabled_.Size() != 0) return;
  hubWhileEnabled_.Add(hub->onAddAnchorPoint.Scoped([this](Vector3 p, bool finger) { addAnchorPoint(p, finger); }));
  hubWhileEnabled_.Add(hub->onUpdateLastAnchorPoint.Scoped([this](Vector3 p) { updateLastAnchorPoint(p); }));
  hubWhileEnabled_.Add(hub->onRemoveAnchorPoint.Scoped([this](bool atLast) { removeAnchorPoint(atLast); }));
  hubWhileEnabled_.Add(hub->onCleanAllSelectWord.Scoped([this] { cleanAllAnchorPoints(); }));
}

void GUILinePath::Awake() {
  UpdateLineColor();
  SetLayer(layerOrder);
  forLife_.Add(WordInputHooks::onViewWillAppear.Scoped([this] { UpdateLineColor(); }));
}

void GUILinePath::OnEnable() {
  SubscribeHub();
  whileEnabled_.Add(WordInputHooks::onPopupViewOnScreen.Scoped([this] { Reset(); }));
  // The first play guide lifts the line above its shade, the second leaves layer and points alone,
  // and other guides wipe the line.
  whileEnabled_.Add(WordInputHooks::onGuideViewPresent.Scoped([this](const std::string& type) {
    if (std::string_view(type) == WordInputHooks::kFirstEnterGame1) SetLayer(kGuideLayer);
    else if (!WordInputHooks::IsPlayGuide(type)) Reset();
  }));
  whileEnabled_.Add(WordInputHooks::onGuideViewDismiss.Scoped([this](const std::string& type) {
    if (WordInputHooks::IsPlayGuide(type)) SetLayer(kNormalLayer);
  }));
}

void GUILinePath::Start() { SubscribeHub(); }

void GUILinePath::OnDisable() {
  whileEnabled_.Clear();
  hubWhileEnabled_.Clear();
  Reset();
}

void GUILinePath::addAnchorPoint(Vector3 point, bool isFingerPosition) {
  // Letter and finger points may come in either order at touch-down and end the same: [finger]
  // plus letter A, or [A] plus finger, both give [A, finger]. Adding letter B then gives [A, B,
  // finger].
  if (anchorPointsList.empty() || isFingerPosition) {
    anchorPointsList.push_back(point);
  } else {
    // The finger point stays last.
    anchorPointsList.insert(anchorPointsList.end() - 1, point);
  }
  Redraw();
}

void GUILinePath::updateLastAnchorPoint(Vector3 point) {
  if (anchorPointsList.empty()) return;
  anchorPointsList.back() = point;
  Redraw();
}

void GUILinePath::removeAnchorPoint(bool atLastIndex) {
  if (anchorPointsList.empty()) return;
  const size_t count = anchorPointsList.size();
  // With [A, B, finger] the count is 3 and index 1 drops B, leaving [A, finger]. A lone point is
  // popped instead, without telling the hub.
  if (count > 1 && !atLastIndex) {
    // The last letter's point is the one before the finger's; the evaluator drops that letter.
    const size_t index = count - 2;
    if (GameEventController* hub = GameEventController::Instance()) {
      hub->RemoveAnchorPointAtIndex(static_cast<int32_t>(index));
    }
    // The index is tested again so that the erase stays in range if the list shrank during the hub
    // call.
    if (index < anchorPointsList.size()) anchorPointsList.erase(anchorPointsList.begin() + static_cast<std::ptrdiff_t>(index));
  } else {
    anchorPointsList.pop_back();
  }
  Redraw();
}

void GUILinePath::cleanAllAnchorPoints() {
  anchorPointsList.clear();
  Redraw();
}

void GUILinePath::Reset() { cleanAllAnchorPoints(); }

void GUILinePath::UpdateLineColor() {
  const engine::Color color = ColorConfig::currentSeriesColor();
  if (line) line->AddLine().color = color;
  for (engine::Node* segment : LineSegment) {
    if (segment) segment->AddLine().color = color;
  }
}

void GUILinePath::SetLayer(int layer) {
  layerOrder = layer;
  const auto apply = [layer](engine::Node* node) {
    if (node == nullptr) return;
    engine::Canvas& canvas = node->AddCanvas();
    canvas.overrideSorting = true;
    canvas.sortingOrder = layer;
    canvas.raycasterEnabled = false;  // the line never takes touches
  };
  apply(line);
  for (engine::Node* segment : LineSegment) apply(segment);
}

void GUILinePath::SetLinePoints(engine::Node* node, const std::vector<engine::Vec2>& points) const {
  if (node == nullptr) return;
  engine::Line& part = node->AddLine();
  part.worldSpace = true;
  part.width = lineWidth;
  part.points = points;
}

void GUILinePath::Redraw() {
  const engine::Node& from = space ? *space : GetNode();
  std::vector<engine::Vec2> world;
  world.reserve(anchorPointsList.size());
  for (const Vector3& p : anchorPointsList) world.push_back(from.TransformPoint(p.xy()));
  const bool drawable = world.size() >= 2;

  if (useLineSegment) {
    // Four points fill segments 0, 1 and 2; later segments get an empty list, which wipes what an
    // earlier, longer path left on them.
    for (size_t j = 0; j < LineSegment.size(); ++j) {
      if (drawable && j + 1 < world.size()) SetLinePoints(LineSegment[j], {world[j], world[j + 1]});
      else SetLinePoints(LineSegment[j], {});
    }
    // The unused form is emptied too, so a change of useLineSegment leaves no old line behind.
    SetLinePoints(line, {});
  } else {
    SetLinePoints(line, drawable ? world : std::vector<engine::Vec2>{});
    for (engine::Node* segment : LineSegment) SetLinePoints(segment, {});
  }
}

}  // namespace Quillet
