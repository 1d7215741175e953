#pragma once
// Turns SDL events into what the engine understands: the mouse or the first finger down is the
// primary pointer (in design-canvas points), Escape or the device's back key is the back key,
// minimising the window (or the phone sending the app to the background) pauses the
// application and its sound, restoring it resumes them.

#include <SDL.h>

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

 private:
  void Pointer(bool held, float outputX, float outputY);
  void SetPaused(bool paused);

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
