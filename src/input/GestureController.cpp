/*
 * Turns pointer state into anchor-point and finger-left calls on the hub, frame by frame, unless a
 * blocking rule has set disableGesture. Finger points are first converted from canvas space to the
 * target rect's space. Awake wires the rules that last for the component's life, OnEnable those
 * that end on disable, and Start retries whichever found no hub.
 */
#include "input/GestureController.h"

#include "board/GameEventController.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "input/GestureBlockers.h"

namespace Quillet {
namespace {

// Finger points sit in front of the letters.
constexpr float kFingerDepth = 1.0f;

}  // namespace

Vector3 GestureController::ToTargetSpace(engine::Vec2 canvasPoint, float z) const {
  const engine::Node& space = targetRect ? *targetRect : GetNode();
  return Vector3(space.CanvasToLocal(canvasPoint), z);
}

void GestureController::Awake() {
  const auto set = [this](bool disabled) { SetDisabled(disabled); };
  GestureBlockers::SubscribeScreensForLife(forLife_, set);
  hubWired_ = GestureBlockers::SubscribeHubForLife(forLife_, set);
}

void GestureController::OnEnable() {
  // Reset on enabling, because an unblocking event missed while disabled, such as the popups
  // clearing, could otherwise leave the gesture blocked.
  disableGesture = false;
  const auto set = [this](bool disabled) { SetDisabled(disabled); };
  GestureBlockers::SubscribeScreens(whileEnabled_, set);
  hubSubscribed_ = GestureBlockers::SubscribeHubWhileEnabled(whileEnabled_, set);
}

void GestureController::Start() {
  const auto set = [this](bool disabled) { SetDisabled(disabled); };
  if (!hubSubscribed_) hubSubscribed_ = GestureBlockers::SubscribeHubWhileEnabled(whileEnabled_, set);
  if (!hubWired_) hubWired_ = GestureBlockers::SubscribeHubForLife(forLife_, set);
}

void GestureController::OnDisable() {
  pressed = false;
  whileEnabled_.Clear();
  hubSubscribed_ = false;
}

void GestureController::Update() {
  if (disableGesture) return;
  GameEventController* hub = GameEventController::Instance();
  if (hub == nullptr) return;
  const engine::Input& input = GetScene().GetInput();
  const engine::Vec2 at = input.PointerPosition();

  // Released and pressed again between two frames: the old stroke ends before the new one.
  const bool releaseFirst = input.PointerUp() && input.PointerHeld();
  if (releaseFirst) {
    pressed = false;
    hub->FingerLeftScreen();
  }
  if (input.PointerDown()) {
    // A release handled above has already ended the old stroke, so leaving here just keeps the new
    // touch from starting one.
    if (input.PointerStartedOnInterfaceElement()) return;
    pressed = true;
    hub->AddAnchorPoint(ToTargetSpace(at, kFingerDepth), true);
  }
  if (input.PointerHeld()) hub->UpdateLastAnchorPoint(ToTargetSpace(at, kFingerDepth));
  // Without the releaseFirst test, one release would be sent twice and would also end the stroke
  // just begun.
  if (input.PointerUp() && !releaseFirst) {
    pressed = false;
    hub->FingerLeftScreen();
  }
}

}  // namespace Quillet
