#pragma once
// A brilliance total label (the home screen has one, the level-complete screen another). It shows
// the total once the configuration is applied, and counts up to a new total one step a frame:
// an increase above 9 in ten equal steps and a last one for the rest, a smaller one by ones.
// Disabled while counting, it stops, and shows the exact total when it is enabled again.

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace Quillet {

class BrilliancePointText final : public engine::Component {
 public:
  engine::Node* pointText = nullptr;  // this node (its text part), found when it wakes

  // The total changed: count up from the number shown.
  void onBrilliancePointAdd();
  // The numbers a count-up from `shown` to `total` puts on the label, one a frame.
  static std::vector<int> CountUpSteps(int shown, int total);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void SetUp();
  engine::Routine ShowTotalWhenConfigured();
  engine::Routine CountUp(std::vector<int> steps);
  int ShownNumber() const;
  void Show(int value);

  engine::Subscription totalChange_;
  engine::RoutineHandle countUp_ = 0;
};

}  // namespace Quillet
