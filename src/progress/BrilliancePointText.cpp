/*
 * Keeps a label equal to the brilliance total, animating increases. The label's own text is the
 * starting point of each count-up, so no separate shown value is stored. Setup may run before the
 * game data exists, so both SetUp and the waiting routine try to subscribe, and the totalChange_
 * check keeps it to one subscription. countUp_ holds the current animation, which a new change
 * replaces.
 */
#include "progress/BrilliancePointText.h"

#include <charconv>

#include "engine/Node.h"
#include "progress/LabelText.h"
#include "engine/Scene.h"
#include "state/GameConfig.h"
#include "state/GameData.h"

namespace Quillet {

// From 100 to 137 the step is 3 and the rest 7: 103, 106 and so on to 130, then 137. A total at or
// below the shown number gives no steps.
std::vector<int> BrilliancePointText::CountUpSteps(int shown, int total) {
  std::vector<int> steps;
  const int delta = total - shown;
  int value = shown;
  if (delta > 9) {
    const int step = delta / 10;
    const int rest = delta % 10;
    for (int i = 0; i < 10; ++i) steps.push_back(value += step);
    if (rest > 0) steps.push_back(value += rest);
  } else {
    for (int i = 0; i < delta; ++i) steps.push_back(++value);
  }
  return steps;
}

void BrilliancePointText::Awake() {
  pointText = &GetNode();
  if (pointText->GetText() == nullptr) pointText->AddText();
}

// Enabling and the first update both set up; the second finds the subscription in place and only
// shows the total again, so one change never counts up twice.
void BrilliancePointText::OnEnable() { SetUp(); }
void BrilliancePointText::Start() { SetUp(); }

void BrilliancePointText::OnDisable() {
  // Changes made while disabled are not heard; SetUp subscribes again and shows the current total.
  totalChange_.Reset();
  StopAllRoutines();
}

void BrilliancePointText::SetUp() {
  StartRoutine(ShowTotalWhenConfigured());
  if (!totalChange_.Active()) {
    if (GameData* data = GameData::Instance()) {
      totalChange_ = data->onBrilliancePointChange.Scoped([this] { onBrilliancePointAdd(); });
    }
  }
}

engine::Routine BrilliancePointText::ShowTotalWhenConfigured() {
  // Checks again each frame until both the configuration and the game data are there.
  while (GameConfig::Instance() == nullptr || !GameConfig::Instance()->Ready || GameData::Instance() == nullptr) {
    co_await engine::NextFrame{};
  }
  if (!totalChange_.Active()) {
    totalChange_ = GameData::Instance()->onBrilliancePointChange.Scoped([this] { onBrilliancePointAdd(); });
  }
  // A count-up under way shows the total itself when it ends.
  if (!GetScene().GetRoutines().IsRunning(countUp_)) Show(GameData::Instance()->BrilliancePoint());
}

void BrilliancePointText::onBrilliancePointAdd() {
  const GameData* data = GameData::Instance();
  if (data == nullptr) return;
  // Stopped before the label is read, so the new count goes on from the number the old one had
  // reached.
  StopRoutine(countUp_);
  std::vector<int> steps = CountUpSteps(ShownNumber(), data->BrilliancePoint());
  if (steps.empty()) return;
  countUp_ = StartRoutine(CountUp(std::move(steps)));
}

// Owns its steps, because the routine runs on after the caller has returned. The first number
// needs no frame's wait.
engine::Routine BrilliancePointText::CountUp(std::vector<int> steps) {
  for (size_t i = 0; i < steps.size(); ++i) {
    if (i > 0) co_await engine::NextFrame{};
    Show(steps[i]);
  }
}

int BrilliancePointText::ShownNumber() const {
  const engine::Text* text = pointText != nullptr ? pointText->GetText() : nullptr;
  int value = 0;
  // Text that does not start with a number leaves value at 0, so an empty label counts up from 0.
  if (text != nullptr) std::from_chars(text->text.data(), text->text.data() + text->text.size(), value);
  return value;
}

void BrilliancePointText::Show(int value) {
  SetLabel(pointText, std::to_string(value));
}

}  // namespace Quillet
