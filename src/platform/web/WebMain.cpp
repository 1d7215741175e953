// The game in a browser page. The page script (web/verbosa.js) has loaded the stored settings,
// the packaged files and the fonts before main runs; main sets the game up and hands the frames
// to the browser: each requestAnimationFrame callback steps the engine at the fixed 1/60 s (as
// the window build's clock does) and draws the frame on the page's canvas. Touch and mouse come
// from the page as engine input in canvas units; the back key is Escape or the browser's back.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "ads/TestAdNetwork.h"
#include "app/AdScriptCommands.h"
#include "app/GameScriptCommands.h"
#include "app/RewardScriptCommands.h"
#include "engine/BackgroundWork.h"
#include "engine/DrawList.h"
#include "engine/FixedStep.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Services.h"
#include "engine/SettingsStore.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebBackends.h"
#include "platform/web/WebRenderer.h"
#include "shell/GameStartup.h"

namespace {

// Slices of background work (the word tables) between frames: most of a frame's budget while the
// loading screen shows, little once the game plays.
constexpr double kSliceSeconds = 0.008;

// clang-format off
EM_JS(int, verbosa_canvas_width, (), { return Module.verbosaCanvasSize()[0]; });
EM_JS(int, verbosa_canvas_height, (), { return Module.verbosaCanvasSize()[1]; });
EM_JS(void, verbosa_game_ended, (), { Module.verbosaGameEnded(); });
// How long a frame callback took (steps and drawing), for the page's timing record.
EM_JS(void, verbosa_frame_spent, (double ms, int steps), { Module.verbosaFrameSpent(ms, steps); });
// clang-format on

struct Game {
  web::WebAudioBackend audio;
  std::unique_ptr<Quillet::ScopedTestAdNetworks> ads;
  std::unique_ptr<headless::HeadlessRunner> runner;
  web::WebRenderer renderer;
  engine::DrawList list;
  engine::FixedStepClock clock;
  double lastMs = -1;
  int width = 0;
  int height = 0;
  bool ended = false;
};

Game* game = nullptr;

void FitCanvas() {
  const int w = verbosa_canvas_width(), h = verbosa_canvas_height();
  if (w == game->width && h == game->height) return;
  game->width = w;
  game->height = h;
  game->runner->GetEngine().SetCanvasSize(engine::DesignCanvas::ForOutput(w, h));
}

EM_BOOL Frame(double timeMs, void*) {
  if (game->ended) return EM_FALSE;
  const double started = emscripten_get_now();
  engine::Engine& engine = game->runner->GetEngine();
  FitCanvas();
  const double elapsed = game->lastMs < 0 ? engine::FixedStepClock::kStep : (timeMs - game->lastMs) / 1000.0;
  game->lastMs = timeMs;
  if (engine.ApplicationPaused()) {
    game->clock.Reset();  // nothing is made up after the page comes back
    return EM_TRUE;
  }
  const int steps = game->clock.Advance(elapsed);
  for (int i = 0; i < steps; ++i) {
    game->runner->PollHttp();
    engine.Step(engine::FixedStepClock::kStep);
    if (game->runner->GetPlatform().QuitRequested()) {
      // The game closed itself (back on its home screen): it hears so, and the page says so.
      engine.NotifyQuit();
      game->runner->Store().Save();
      game->ended = true;
      verbosa_game_ended();
      return EM_FALSE;
    }
  }
  engine::RunBackgroundSlices(kSliceSeconds);
  if (steps > 0) {
    if (engine::Scene* scene = engine.ActiveScene()) {
      game->list.Rebuild(scene->Root());
      game->renderer.Draw(game->list, scene->Canvas(), game->width, game->height);
    }
    verbosa_frame_spent(emscripten_get_now() - started, steps);
  }
  return EM_TRUE;
}

}  // namespace

extern "C" {

// The primary pointer in canvas pixels (the page scales CSS pixels by the device pixel ratio).
EMSCRIPTEN_KEEPALIVE void verbosa_pointer(int held, float x, float y) {
  if (!game) return;
  game->runner->GetEngine().GetInput().SetPointer(held != 0, game->renderer.LastViewport().ToCanvas(x, y));
}

EMSCRIPTEN_KEEPALIVE void verbosa_back() {
  if (game) game->runner->GetEngine().GetInput().PressBack();
}

EMSCRIPTEN_KEEPALIVE void verbosa_pause(int paused) {
  if (!game) return;
  game->runner->GetEngine().SetApplicationPaused(paused != 0);
  // A hidden page gets no frames at all: the time away is forgotten here, or the first frame back
  // would make up as much of it as it may.
  if (paused == 0) {
    game->clock.Reset();
    game->lastMs = -1;
  }
}

// The headless runner's script commands on the live page, for tests driving it from outside
// (print-layout says where the letters are; expect-... checks what is on screen and stored).
// Commands that wait (advance) step the game themselves. Answers "ok" or "failed", a line feed,
// then what the commands printed.
EMSCRIPTEN_KEEPALIVE const char* verbosa_script(const char* text) {
  static std::string answer;
  if (!game) return "failed\nthe game has not started";
  std::ostringstream printed;
  std::streambuf* previous = std::cout.rdbuf(printed.rdbuf());
  std::string errors;
  const int status = game->runner->Player().Run(headless::ParseScript(text), errors);
  std::cout.rdbuf(previous);
  answer = (status == 0 ? "ok\n" : "failed\n") + printed.str() + errors;
  return answer.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  web::InstallWebBackends();
  game = new Game();  // lives as long as the page
  headless::RunnerOptions options;
  options.assetsDir = "/assets";
  options.dataDir = "/data";
  std::string ads = "test";
  Quillet::GameStartOptions start;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--lang") options.language = argv[i + 1];
    if (std::string(argv[i]) == "--ads") ads = argv[i + 1];
    if (std::string(argv[i]) == "--server") start.serverBase = argv[i + 1];  // the site's setting (site.js)
  }
  game->width = verbosa_canvas_width();
  game->height = verbosa_canvas_height();
  options.windowWidth = game->width;
  options.windowHeight = game->height;
  // No ad SDK exists for the page: the test networks serve test ads, as in the window build
  // (?ads=none: none, as in a headless run).
  if (const auto setup = Quillet::TestAdSetupFor(ads, 1)) {
    game->ads = std::make_unique<Quillet::ScopedTestAdNetworks>(*setup);
  }
  game->runner = std::make_unique<headless::HeadlessRunner>(options);
  game->runner->SetAudio(&game->audio);
  const bool started = game->runner->Start([&](headless::HeadlessRunner& r) {
    engine::Engine& engine = r.GetEngine();
    engine.SetCanvasSize(engine::DesignCanvas::ForOutput(game->width, game->height));
    Quillet::RegisterGameScenes(engine, start);
    app::RegisterGameScriptCommands(r);
    app::RegisterRewardScriptCommands(r);
    app::RegisterAdScriptCommands(r);
    engine.LoadScene(Quillet::kLoadingScene);
  });
  if (!started) return 2;
  emscripten_request_animation_frame_loop(Frame, nullptr);
  return 0;
}
