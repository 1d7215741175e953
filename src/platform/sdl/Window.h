#pragma once
// The game in a desktop window: the design canvas fitted into a resizable window, mouse and
// touch as the primary pointer, Escape as the back key, minimise and restore as pause and
// resume. The engine steps in fixed 1/60 s steps on real time (FixedStepClock): usually one per
// display refresh, several before a late frame is drawn, and input reaches it on step boundaries.
//
//   sdl::MixerAudioBackend audio;
//   audio.Open();                       // before booting, so the game finds it in Services
//   sdl::WindowOptions options;
//   sdl::ParseWindowSize("540x960", options.width, options.height);
//   options.audio = &audio;
//   options.beforeFrame = [&] { http.Poll(); };
//   options.quitRequested = [&] { return platform.QuitRequested(); };
//   return sdl::RunWindow(engine, options);

#include <functional>
#include <string>
#include <string_view>

#include "engine/Geometry.h"

namespace engine {
class Engine;
}

namespace sdl {

class MixerAudioBackend;

struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "Verbosa";
  // Draw with SDL's software renderer even when the machine has a GPU one.
  bool software = false;
  // Paused and resumed with the application.
  MixerAudioBackend* audio = nullptr;
  // Runs before each engine step (HTTP polling and the like).
  std::function<void()> beforeFrame;
  // Runs about ten times a second while the application is in the background (nothing steps).
  std::function<void()> whilePaused;
  // Checked after each step; true ends the loop (the game asked to quit).
  std::function<bool()> quitRequested;
  // Ends the loop after this much wall time; 0 runs until the window is closed.
  double maxSeconds = 0;
  // Off: the 1080 x 1920 design canvas is fitted into the window, with bars where the aspect
  // ratios differ. On: the canvas keeps the design size along the window's tighter side and
  // grows along the other to the window's shape (as a phone screen of another shape gets it),
  // following resizes.
  bool fitCanvasToWindow = false;
};

// The canvas of fitCanvasToWindow for an output of width x height.
engine::Vec2 CanvasForWindow(int width, int height);

// Opens the window and runs the engine's active scene until the window closes or quit is
// requested; the engine's quit notification is raised on the way out. Returns 0, or 2 (with a
// log line) when no window could be opened.
int RunWindow(engine::Engine& engine, const WindowOptions& options);

// Tells the player why the game cannot start, in a message box on the desktop (the game's own
// texts cannot be drawn when its fonts are what is missing). Returns false where no box can be
// shown (no display); the caller has printed the reason to standard error anyway.
bool ShowStartupError(const std::string& title, const std::string& message);

// "540x960" (or "540X960") -> 540, 960; false for anything else or sizes outside 64..8192.
bool ParseWindowSize(std::string_view text, int& width, int& height);

}  // namespace sdl
