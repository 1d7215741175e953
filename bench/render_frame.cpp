// The cost of drawing: a frame of a play-screen layout (background, 19 board cells with letters,
// the tray with five letters and the path, the button bar, counters and a notice) drawn
// offscreen at 1080 x 1920 with SDL's software renderer; the same frame while the board cells
// are scaling (as when they appear); and the first frame of a fresh renderer at the window size,
// pictures and fonts loaded from disk (what start-up pays before the loading screen shows).
// Last, the whole start of the window front end on SDL's offscreen video driver: video system,
// window, renderer, pictures, fonts and the first drawn and shown frame.
// Targets: a play frame under 8 ms; start to first frame under 300 ms.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "platform/sdl/DemoScene.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Window.h"

namespace {

void UseAssets() { engine::Resources::SetRoot(VERBOSA_SOURCE_DIR "/assets"); }

void BM_PlayFrame1080x1920(benchmark::State& state) {
  UseAssets();
  engine::Scene scene;
  sdl::BuildDemoPlayScene(scene.Root());
  sdl::OffscreenRenderer out(1080, 1920);
  out.Render(scene);  // pictures and texts loaded once, as in a running game
  for (auto _ : state) out.Render(scene);
}
BENCHMARK(BM_PlayFrame1080x1920)->Unit(benchmark::kMillisecond);

void BM_PlayFrameWhileCellsScale1080x1920(benchmark::State& state) {
  UseAssets();
  engine::Scene scene;
  sdl::BuildDemoPlayScene(scene.Root());
  engine::Node* board = scene.Find("Board");
  sdl::OffscreenRenderer out(1080, 1920);
  out.Render(scene);
  int frame = 0;
  for (auto _ : state) {
    // Every frame a new scale: each cell picture is resampled again.
    const float scale = 0.5f + 0.5f * static_cast<float>(frame++ % 15) / 15.0f;
    for (size_t i = 0; i < board->ChildCount(); ++i) board->Child(i).Transform().localScale = {scale, scale};
    out.Render(scene);
  }
}
BENCHMARK(BM_PlayFrameWhileCellsScale1080x1920)->Unit(benchmark::kMillisecond);

void BM_FirstFrameOfAFreshRenderer540x960(benchmark::State& state) {
  UseAssets();
  for (auto _ : state) {
    engine::Scene scene;
    sdl::BuildDemoPlayScene(scene.Root());
    sdl::OffscreenRenderer out(540, 960);
    out.Render(scene);
  }
}
BENCHMARK(BM_FirstFrameOfAFreshRenderer540x960)->Unit(benchmark::kMillisecond);

void BM_WindowStartToFirstFrame540x960(benchmark::State& state) {
  UseAssets();
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  for (auto _ : state) {
    engine::Engine engine;
    engine.RegisterScene("demo", [](engine::Scene& scene) { sdl::BuildDemoPlayScene(scene.Root()); });
    engine.LoadScene("demo");
    sdl::WindowOptions options;
    options.quitRequested = [] { return true; };  // after the first frame is shown
    sdl::RunWindow(engine, options);
  }
}
BENCHMARK(BM_WindowStartToFirstFrame540x960)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
