#pragma once
// The chapter progress bar of the level-complete screen, in the chapter's colour: "p/t" of the
// completed level's place in its chapter. A new completion fills from p - 1 to p, and at the
// chapter's last level gives way to the series-completed badge; an early one just shows p/t.

#include "engine/Component.h"
#include "engine/Tween.h"

namespace Quillet {

class CompletedLevelProgress final : public engine::Component {
 public:
  static constexpr double kFillDelay = 0.25;
  static constexpr double kFillSeconds = 0.5;
  static constexpr double kBadgeDelay = 0.25;

  engine::Node* seriesNameProgressText = nullptr;  // "p/t"
  engine::Node* progressFillImage = nullptr;       // filled image, 0 to 1
  engine::Node* progressObject = nullptr;          // the bar
  engine::Node* seriesCompletedObject = nullptr;   // the series-completed badge
  engine::Node* seriesCompletedRibbon = nullptr;   // its ribbon, when not the badge's own image
  engine::Node* seriesCompletedText = nullptr;     // not used

  void SetViewForNewCompletedLevel(int order);
  void SetViewForEarlyComletedLevel(int order);
  void ShowSeriesCompletedObject();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowCount(int position, int size);
  void SetFill(float amount);

  engine::TweenHandle fill_;
};

}  // namespace Quillet
