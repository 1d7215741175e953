/*
 * Runs the engine in an SDL window until a quit event, a quit request or the time limit ends the
 * loop. A pass reads events, turns the elapsed time into fixed steps, runs them and draws one
 * picture; a pass with no step due, or while paused, draws nothing. WindowDrawer hides whether a
 * GPU renderer or a memory surface makes that picture. The viewport it returns feeds the event
 * translator on the next pass, so the pointer is mapped onto what the player last saw.
 */
#include "platform/sdl/Window.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <memory>

#include "engine/DesignCanvas.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/sdl/FixedStep.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/WindowEvents.h"

namespace sdl {
namespace {

// Either a GPU renderer drawing straight into the window, or the software renderer drawing into
// a memory surface that is then copied to the window.
class WindowDrawer {
 public:
  // Leaves renderer_ null when the software path is to be used; the other methods choose their
  // path by that.
  WindowDrawer(SDL_Window* window, bool software) : window_(window) {
    if (!software) {
      renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      if (renderer_) {
        SDL_RendererInfo info;
        // A renderer that reports itself as software is given up, so that drawing goes through the
        // offscreen surface instead.
        if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
          SDL_DestroyRenderer(renderer_);
          renderer_ = nullptr;
        }
      }
      if (renderer_) {
        drawer_ = std::make_unique<Renderer>(renderer_, nullptr);
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer_, &info);
        // Display sync is only a request at creation, so the flag is read back; RunWindow paces
        // itself when it was not granted.
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        engine::Log::Info(std::string("window: drawing with ") + info.name);
      }
    }
    if (!renderer_) engine::Log::Info("window: drawing with the software renderer");
  }
  ~WindowDrawer() {
    // The drawer's text textures belong to the renderer, so it has to go first; left to member
    // destruction, it would outlive the renderer.
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
  }

  bool Vsync() const { return vsync_; }

  // Output size in pixels and the viewport last drawn.
  void OutputSize(int& w, int& h) const {
    if (renderer_) {
      SDL_GetRendererOutputSize(renderer_, &w, &h);
    } else {
      SDL_GetWindowSizeInPixels(window_, &w, &h);
    }
  }

  // A default viewport (width 0) comes back when there is nothing to draw into, which makes
  // RunWindow refit on its next pass.
  Viewport Draw(engine::Scene* scene) {
    if (renderer_) {
      if (scene) {
        list_.Rebuild(scene->Root());
        drawer_->Draw(list_, scene->Canvas());
      } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
      }
      SDL_RenderPresent(renderer_);
      drawer_->EndFrame();
      return drawer_->LastViewport();
    }
    // Fetched every frame because a resize invalidates the surface SDL gave out before.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return {};
    // Rebuilt only on a size change, which keeps the copy below one pixel to one pixel.
    if (!offscreen_ || offscreen_->Width() != target->w || offscreen_->Height() != target->h) {
      offscreen_ = std::make_unique<OffscreenRenderer>(target->w, target->h);
    }
    if (!offscreen_->Ok()) return {};
    if (scene) {
      offscreen_->Render(*scene);
    }
    SDL_BlitSurface(offscreen_->Surface(), nullptr, target, nullptr);
    SDL_UpdateWindowSurface(window_);
    return offscreen_->GetRenderer().LastViewport();
  }

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Renderer> drawer_;
  std::unique_ptr<OffscreenRenderer> offscreen_;
  engine::DrawList list_;
  bool vsync_ = false;
};

}  // namespace

// Needs no parent window, so it also works before one exists; true means the box was shown.
bool ShowStartupError(const std::string& title, const std::string& message) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

// Leaves width and height untouched unless the whole text is accepted; both sides must lie in 64
// to 8192.
bool ParseWindowSize(std::string_view text, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  const std::string_view a = text.substr(0, x), b = text.substr(x + 1);
  const auto ra = std::from_chars(a.data(), a.data() + a.size(), w);
  const auto rb = std::from_chars(b.data(), b.data() + b.size(), h);
  // Both numbers must use up their part: "1280x720" passes, while "1280x720x2" fails because the
  // second part, "720x2", stops at its x.
  if (ra.ec != std::errc() || ra.ptr != a.data() + a.size() || rb.ec != std::errc() || rb.ptr != b.data() + b.size()) {
    return false;
  }
  if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
  width = w;
  height = h;
  return true;
}

engine::Vec2 CanvasForWindow(int width, int height) { return engine::DesignCanvas::ForOutput(width, height); }

// Returns 2 when video or the window cannot be started, without notifying the engine, and 0 after
// a run.
int RunWindow(engine::Engine& engine, const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::Log::Error(std::string("window: cannot start the video system: ") + SDL_GetError());
    return 2;
  }
  // SDL reads this hint when a texture is created, so it is set before any renderer exists.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    engine::Log::Error(std::string("window: cannot open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 2;
  }
  {
    // The enclosing block destroys the drawer, and with it the renderer, before the window is
    // destroyed.
    WindowDrawer drawer(window, options.software);
    EventTranslator events(engine, options.audio);
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    FixedStepClock clock;
    Viewport viewport;
    bool running = true;
    while (running) {
      // The pointer maps through the viewport of the frame last shown, in output pixels.
      int pw = 0, ph = 0, ww = 0, wh = 0;
      drawer.OutputSize(pw, ph);
      SDL_GetWindowSize(window, &ww, &wh);
      // True on the first pass too, as the viewport starts at width 0. The canvas is resized first
      // because the fit reads its size.
      if (viewport.width != pw || viewport.height != ph) {
        if (options.fitCanvasToWindow) engine.SetCanvasSize(CanvasForWindow(pw, ph));
        if (engine::Scene* scene = engine.ActiveScene()) viewport = FitCanvas(scene->Canvas().size, pw, ph);
      }
      // The ratio is output pixels per window unit: 1600 pixels across an 800 unit window give 2.
      events.SetGeometry(viewport, ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f);
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
        // The rest of the queue is still handled after a quit; the loop ends before another step.
        if (!events.Handle(event)) running = false;
      }
      if (!running) break;
      const Uint64 now = SDL_GetPerformanceCounter();
      if (options.maxSeconds > 0 && static_cast<double>(now - start) / static_cast<double>(frequency) >= options.maxSeconds) break;
      if (events.Paused()) {
        // In the background nothing steps or draws; the clock does not count the pause.
        SDL_WaitEventTimeout(nullptr, 100);
        // The wait above ends at an event or after 100 ms and leaves the event queued for the next
        // poll.
        if (options.whilePaused) options.whilePaused();
        last = SDL_GetPerformanceCounter();
        clock.Reset();
        continue;
      }
      const int steps = clock.Advance(static_cast<double>(now - last) / static_cast<double>(frequency));
      // Moved on even when no step is due, so no stretch of time is counted twice.
      last = now;
      if (steps == 0) {
        // Not a whole step since the last one (a fast display): wait for the next.
        SDL_Delay(1);
        continue;
      }
      bool quit = false;
      // A quit request drops the remaining steps, but the picture is still drawn once before
      // leaving.
      for (int i = 0; i < steps && !quit; ++i) {
        events.ApplyForStep();
        if (options.beforeFrame) options.beforeFrame();
        engine.Step(FixedStepClock::kStep);
        quit = options.quitRequested && options.quitRequested();
      }
      viewport = drawer.Draw(engine.ActiveScene());
      if (quit) break;
      if (!drawer.Vsync()) {
        // No display sync: hold to about 60 frames a second.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
        // Time spent includes the steps and the drawing: after 6 ms, 10.67 ms remain and the delay
        // is cut to 10.
        if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
      }
    }
  }
  engine.NotifyQuit();
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return 0;
}

}  // namespace sdl
