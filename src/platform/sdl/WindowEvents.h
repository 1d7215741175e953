#pragma once
// Turns SDL events into what the engine understands: the mouse or the first finger down is the
// primary pointer (in design-canvas points), Escape or the device's back key is the back key,
// minimising the window (or the phone sending the app to the background) pauses the
// application and its sound, restoring it resumes them.
//
// Pointer moves and the back key are queued and handed to the engine on step boundaries
// (ApplyForStep before each step): moves between two steps merge into the last one, but a press
// or a release ends a step's share, so every press, release and the position just before it is
// seen by a frame of its own, however many events one drawn frame brings.

#include <SDL.h>

#include <deque>

#include "engine/Geometry.h"
#include "platform/sdl/Renderer.h"

namespace engine {
class Engine;
}

namespace sdl {

class MixerAudioBackend;

class EventTranslator {
 public:
  EventTranslator(engine::Engine& engine, MixerAudioBackend* audio) : engine_(engine), audio_(audio) {}

  // Where the canvas sits in the output, and output pixels per window point (above 1 on
  // high-density screens).
  void SetGeometry(const Viewport& viewport, float pixelsPerPoint) {
    viewport_ = viewport;
    pixelsPerPoint_ = pixelsPerPoint;
  }
  // False when the event asks the program to end.
  bool Handle(const SDL_Event& event);
  bool Paused() const { return paused_; }
  // Hands the queued input to the engine up to the next press or release: that change is this
  // step's only pointer sample, or, after moves, waits for the next step.
  void ApplyForStep();
  bool InputPending() const { return !queue_.empty(); }

 private:
  struct Queued {
    bool back = false;  // the back key; else a pointer sample
    bool held = false;
    engine::Vec2 at{};
  };
  void Pointer(bool held, float outputX, float outputY);
  void SetPaused(bool paused);

  std::deque<Queued> queue_;
  bool appliedHeld_ = false;

  engine::Engine& engine_;
  MixerAudioBackend* audio_;
  Viewport viewport_;
  float pixelsPerPoint_ = 1.0f;
  bool mouseHeld_ = false;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  bool paused_ = false;
};

}  // namespace sdl
