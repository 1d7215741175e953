#pragma once
// One primary pointer and the back key, as the game reads them during a frame.
//
// Backends feed raw state between frames (`SetPointer`, `PressBack`); the scene latches it at
// the start of each frame (`BeginFrame`), so every reader in a frame sees the same values. A
// press and release that both arrive between two frames still show as down and up in the next
// frame. Positions are design-canvas points (1080 x 1920, origin top left).

#include "engine/Geometry.h"

namespace engine {

class Input {
 public:
  // --- backends -----------------------------------------------------------------------------
  // The pointer's current state; call on every change (or once per frame).
  void SetPointer(bool held, Vec2 canvasPosition);
  void PressBack() { backPending_ = true; }

  // --- the frame ----------------------------------------------------------------------------
  void BeginFrame();
  bool PointerDown() const { return down_; }   // went down this frame
  bool PointerHeld() const { return held_; }   // is down now
  bool PointerUp() const { return up_; }       // went up this frame
  // Down, held or released this frame: the pointer is doing something worth dispatching.
  bool PointerActive() const { return down_ || held_ || up_; }
  Vec2 PointerPosition() const { return position_; }
  bool BackPressed() const { return back_; }
  // A reader that handles the back key takes it, so readers after it in the frame do not see it.
  void ConsumeBack() { back_ = false; }
  // Whether the current (or last) touch started on an interface element (a button, a popup):
  // such a touch is not a gesture. Set by the scene's pointer dispatch when the touch starts.
  bool PointerStartedOnInterfaceElement() const { return startedOnInterface_; }
  void SetPointerStartedOnInterfaceElement(bool value) { startedOnInterface_ = value; }

 private:
  // Raw, as fed.
  bool rawHeld_ = false;
  Vec2 rawPosition_;
  bool downPending_ = false;
  bool upPending_ = false;
  bool backPending_ = false;
  // Latched for the frame.
  bool down_ = false;
  bool held_ = false;
  bool up_ = false;
  bool back_ = false;
  Vec2 position_;
  bool startedOnInterface_ = false;
};

}  // namespace engine
