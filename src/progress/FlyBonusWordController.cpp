/*
 * Sends one label along a bent path to a target node and reports the start and end of that flight
 * to the scene manager links. OnFoundNewBonusWord starts a path sequence, a shrink sequence and a
 * timer, with the shrink and the timer both timed from the path's point count. Land runs the
 * stored callback and then empties the label and puts it back; EndFlight forces that landing when
 * another word comes first.
 */
#include "progress/FlyBonusWordController.h"

#include <algorithm>
#include <array>

#include "board/SceneManagerLinks.h"
#include "engine/Node.h"
#include "engine/NodeTweens.h"
#include "engine/Scene.h"
#include "engine/Utf.h"
#include "input/PickupedLetterHandler.h"
#include "progress/CoinFlight.h"
#include "progress/LabelText.h"

namespace Quillet {

namespace {

std::string UpperCase(const std::string& word) {
  if (const PickupedLetterHandler* evaluator = PickupedLetterHandler::Instance()) {
    return evaluator->ToUpperForContent(word);
  }
  return engine::ToUpper(word);
}

}  // namespace

engine::Node& FlyBonusWordController::Build(engine::Node& parent) {
  engine::Node& label = parent.AddChild("FlyBonusWord");
  label.Transform().sizeDelta = {600, 110};
  engine::Text& text = label.AddText();
  text.fontSize = 70;
  text.color = engine::Color::White();
  label.AddComponent<FlyBonusWordController>();
  return label;
}

void FlyBonusWordController::Awake() {
  if (bonusWordText == nullptr) bonusWordText = &GetNode();
  if (bonusWordRect == nullptr) bonusWordRect = bonusWordText;
}

void FlyBonusWordController::OnDestroy() {
  // The scene manager must not think a word flies on for ever.
  if (CancelTimer(stopFlying_)) SceneManagerLinks::links().onWordStopFlying();
}

void FlyBonusWordController::OnFoundNewBonusWord(const std::string& word, engine::Node& target,
                                                 std::function<void()> callback) {
  // The old flight ends before the new one is announced, so its stop report cannot follow the new
  // start report.
  if (Flying()) EndFlight();
  SceneManagerLinks::links().onWordFlying();
  SetLabel(bonusWordText, UpperCase(word));

  engine::Node& label = *bonusWordRect;
  const Vector3 from(label.WorldPosition());
  const Vector3 to(target.WorldPosition());
  // The bend lies halfway between the midpoint and the smaller x and larger y of the two ends.
  // From (0, 0) to (400, -800) it is (100, -200), left of and above the straight line's middle
  // (200, -400).
  const Vector3 middle{(std::min(from.x, to.x) + (from.x + to.x) / 2.0f) / 2.0f,
                       (std::max(from.y, to.y) + (from.y + to.y) / 2.0f) / 2.0f, 0.0f};
  const std::vector<Vector3> path = CoinFlight::Path({from, middle, to}, 8);
  // At 0.025 a point, a path of 20 points takes 0.5 seconds.
  const double flightSeconds = static_cast<double>(eachDuration) * static_cast<double>(path.size());

  stopFlying_ = After(flightSeconds, [this] {
    stopFlying_ = 0;
    SceneManagerLinks::links().onWordStopFlying();
  });

  label.Transform().localScale = {kStartScale, kStartScale};
  shrink_ = GetScene().GetTweens().NewSequence(&label);
  shrink_.AppendInterval(kShrinkDelay);
  // A path shorter than the delay would give a negative duration; the max makes it zero.
  shrink_.Append(engine::TweenScale(label, kEndScale, std::max(0.0, flightSeconds - kShrinkDelay)));
  shrink_.AppendCallback([&label] { label.Transform().localScale = {kStartScale, kStartScale}; });

  landed_ = std::move(callback);
  flight_ = CoinFlight::FollowPath(label, path, 0.0, eachDuration, [this] { Land(); });
}

void FlyBonusWordController::Land() {
  // The callback is taken out of the field before it runs, so no later landing can run it again.
  std::function<void()> landed = std::exchange(landed_, nullptr);
  if (landed) landed();
  SetLabel(bonusWordText, std::string());
  bonusWordRect->Transform().anchoredPosition = {0, 0};
}

// A flight cut short lands at once.
void FlyBonusWordController::EndFlight() {
  flight_.Kill();
  shrink_.Kill();
  // The killed shrink sequence no longer reaches the callback that restores the scale, so it is
  // restored here.
  bonusWordRect->Transform().localScale = {kStartScale, kStartScale};
  // A timer that has already fired has sent its report; only a cancelled one still owes it.
  if (CancelTimer(stopFlying_)) SceneManagerLinks::links().onWordStopFlying();
  stopFlying_ = 0;
  Land();
}

}  // namespace Quillet
