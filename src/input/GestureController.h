#pragma once
// Watches the primary pointer for the letter wheel: touch-down adds the finger's point to the
// drawn path, every held frame moves that point, release ends the stroke (the evaluator judges
// the word, then the path is cleared). A touch that starts on an interface element (a button,
// a popup) adds nothing, but its release still ends the stroke.
//
// Finger positions are expressed in the local space of `targetRect`, the rect the wheel letters
// are placed in; the engine maps pointer positions through the canvas, so no camera is needed.

#include "engine/Event.h"
#include "engine/SingleInstance.h"
#include "uikit/Vector3.h"

namespace Quillet {

class GestureController final : public engine::SingleInstance<GestureController> {
 public:
  engine::Node* targetRect = nullptr;
  bool disableGesture = false;

  // A stroke is in progress (a letter press starts one too).
  bool Pressed() const { return pressed; }
  void SetPressed(bool value) { pressed = value; }

  // A design-canvas point (origin top left) in targetRect's space, at depth z.
  Vector3 ToTargetSpace(engine::Vec2 canvasPoint, float z) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void SetDisabled(bool disabled) { disableGesture = disabled; }

  bool pressed = false;
  engine::Subscriptions whileEnabled_;
  engine::Subscriptions forLife_;
  bool hubSubscribed_ = false;  // the word-collect rule is in whileEnabled_
  bool hubWired_ = false;       // the level-completed rule is in forLife_
};

}  // namespace Quillet
