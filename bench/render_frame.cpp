// The cost of drawing: a frame of a play-screen layout (background, 19 board cells with letters,
// the tray with five letters and the path, the button bar, counters and a notice) drawn
// offscreen at 1080 x 1920 with SDL's software renderer; the same frame while the board cells
// are scaling (as when they appear); and the first frame of a fresh renderer at the window size,
// pictures and fonts loaded from disk (what start-up pays before the loading screen shows).
// Last, the whole start of the window front end on SDL's offscreen video driver: video system,
// window, renderer, pictures, fonts and the first drawn and shown frame.
// Then the same on the game itself: its real play screen (the main scene built, a level opened
// from home's play button) drawn at 1080 x 1920, with its texts as they are, with no texts at all
// (cached texts should cost next to nothing, so the two match) and with two labels changing every
// frame (what an uncached text costs); and the game's start, services and boot included, to the
// first drawn frame of its loading screen. The home, chapter, level, level-end and chapter-end
// screens too.
// Targets: a play frame under 8 ms; start to first frame under 300 ms.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Determinism.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/DemoScene.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/Window.h"
#include "progress/CompleteGameView.h"
#include "shell/GameStartup.h"
#include "shell/ScriptSupport.h"
#include "uikit/Confetti.h"
#include "engine/Random.h"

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

// --- the game's own screens ---------------------------------------------------------------

// A data folder of the benchmark's own, removed when it ends.
class ScratchFolder {
 public:
  ScratchFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("verbosa-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

headless::RunnerOptions GameOptions(const ScratchFolder& data, int width, int height) {
  headless::RunnerOptions options;
  options.assetsDir = VERBOSA_SOURCE_DIR "/assets";
  options.dataDir = data.Path();
  options.windowWidth = width;
  options.windowHeight = height;
  options.seed = 1;
  return options;
}

void BootGame(headless::HeadlessRunner& runner, std::string_view firstScene) {
  engine::Engine& engine = runner.GetEngine();
  engine.SetCanvasSize(sdl::CanvasForWindow(runner.Options().windowWidth, runner.Options().windowHeight));
  Quillet::RegisterGameScenes(engine, {});
  engine.LoadScene(firstScene);
}

void Tap(headless::HeadlessRunner& runner, const std::string& name) {
  std::string error;
  engine::Node* node = runner.FindNode(name, error);
  if (node == nullptr || !node->ActiveInHierarchy()) return;
  const engine::Vec2 at = runner.CanvasCentre(*node);
  runner.GetEngine().GetInput().SetPointer(true, at);
  runner.StepFrame();
  runner.GetEngine().GetInput().SetPointer(false, at);
  runner.StepFrame();
}

// Every text node under `node`.
void CollectTexts(engine::Node& node, std::vector<engine::Text*>& texts) {
  if (engine::Text* text = node.GetText()) texts.push_back(text);
  for (size_t i = 0; i < node.ChildCount(); ++i) CollectTexts(node.Child(i), texts);
}

enum class Texts { AsTheyAre, None, TwoChanging, WithConfetti };

// From the first frame of a fresh install to home, past the day's gift, with `level` reached and
// the one to play next.
void HomeAtLevel(headless::HeadlessRunner& r, int level) {
  r.StepFrame();
  r.Advance(2.0);
  r.GetEngine().GetInput().PressBack();  // the day's gift
  r.Advance(1.0);
  r.Store().SetInt("current_unlock_level", level);
  r.Store().SetInt("last_playing_order", level);
}

// The main scene on level `level`'s play screen, past the day's gift and any first-time tip,
// drawn again and again at 1080 x 1920.
void RealPlayScreen(benchmark::State& state, Texts texts) {
  const int level = static_cast<int>(state.range(0));
  ScratchFolder data;
  engine::Determinism::SetAwaitBackgroundWork(true);
  headless::HeadlessRunner runner(GameOptions(data, 1080, 1920));
  runner.Host([](headless::HeadlessRunner& r) { BootGame(r, Quillet::kMainScene); },
              [&](headless::HeadlessRunner& r) {
                HomeAtLevel(r, level);
                Tap(r, "PlayButton");
                r.Advance(2.0);
                Tap(r, "GotItButton");
                r.Advance(1.0);
                engine::Scene& scene = *r.GetEngine().ActiveScene();
                std::vector<engine::Text*> labels;
                CollectTexts(scene.Root(), labels);
                if (texts == Texts::None) {
                  for (engine::Text* label : labels) label->text.clear();
                }
                std::string error;
                engine::Node* levelText = r.FindNode("LevelText", error);
                engine::Node* coinText = r.FindNode("CoinText", error);
                // The chapter end's confetti (the most pieces the game throws at once), kept
                // in the air: thrown again whenever it has settled.
                Quillet::Confetti* confetti = nullptr;
                engine::Random dice(3);
                const std::vector<engine::Color> colours = {engine::Color::White(), engine::Color::FromBytes(255, 206, 60),
                                                            engine::Color::FromBytes(90, 200, 255)};
                if (texts == Texts::WithConfetti) {
                  engine::Node& layer = scene.Root().AddChild("BenchConfetti");
                  layer.Transform().SetAnchors({0, 0}, {1, 1});
                  layer.Transform().sizeDelta = {0, 0};
                  confetti = &layer.AddComponent<Quillet::Confetti>();
                }
                sdl::OffscreenRenderer out(1080, 1920);
                out.Render(scene);
                int frame = 0;
                for (auto _ : state) {
                  if (confetti != nullptr) {
                    if (confetti->Alive() == 0) {
                      confetti->Burst(dice, {-380, -300}, Quillet::CompleteGameView::kChapterConfetti / 2, 25.0f, 1500.0f,
                                      2300.0f, colours);
                      confetti->Burst(dice, {380, -300}, Quillet::CompleteGameView::kChapterConfetti / 2, 25.0f, 1500.0f,
                                      2300.0f, colours);
                    }
                    confetti->Advance(1.0f / 60.0f);
                  }
                  if (texts == Texts::TwoChanging && levelText != nullptr && coinText != nullptr) {
                    ++frame;
                    levelText->AddText().text = "Level " + std::to_string(frame);
                    coinText->AddText().text = std::to_string(1000 + frame);
                  }
                  out.Render(scene);
                }
                state.counters["cached_texts"] = static_cast<double>(out.GetRenderer().Texts().Entries());
                return 0;
              });
}

void BM_GamePlayScreen1080x1920(benchmark::State& state) { RealPlayScreen(state, Texts::AsTheyAre); }
BENCHMARK(BM_GamePlayScreen1080x1920)->Arg(30)->Arg(618)->Unit(benchmark::kMillisecond);

void BM_GamePlayScreenWithConfetti1080x1920(benchmark::State& state) { RealPlayScreen(state, Texts::WithConfetti); }
BENCHMARK(BM_GamePlayScreenWithConfetti1080x1920)->Arg(30)->Unit(benchmark::kMillisecond);

void BM_GamePlayScreenNoText1080x1920(benchmark::State& state) { RealPlayScreen(state, Texts::None); }
BENCHMARK(BM_GamePlayScreenNoText1080x1920)->Arg(30)->Arg(618)->Unit(benchmark::kMillisecond);

void BM_GamePlayScreenTwoLabelsChanging1080x1920(benchmark::State& state) { RealPlayScreen(state, Texts::TwoChanging); }
BENCHMARK(BM_GamePlayScreenTwoLabelsChanging1080x1920)->Arg(30)->Unit(benchmark::kMillisecond);

// The other screens as they stay, stepped a frame each time (home's glow and gift breathing, the
// level end's turning rays), drawn again and again at 1080 x 1920: home; the chapter screen with
// two pages of cards; the level screen of a long chapter; a level's end and a chapter's end with
// their confetti kept in the air (thrown again whenever it has settled).
enum class Screen { Home, Chapters, Levels, LevelEnd, ChapterEnd };

void RealOtherScreen(benchmark::State& state, Screen screen) {
  ScratchFolder data;
  engine::Determinism::SetAwaitBackgroundWork(true);
  headless::HeadlessRunner runner(GameOptions(data, 1080, 1920));
  runner.Host([](headless::HeadlessRunner& r) { BootGame(r, Quillet::kMainScene); },
              [&](headless::HeadlessRunner& r) {
                // Level 200 is in chapter 14 (the second page of chapters); level 12 is in the
                // middle of chapter 3 and level 5 ends chapter 1.
                HomeAtLevel(r, screen == Screen::LevelEnd ? 12 : screen == Screen::ChapterEnd ? 5 : 200);
                const auto step = [&r] { r.StepFrame(); };
                std::string error;
                switch (screen) {
                  case Screen::Home:
                    Tap(r, "PlayButton");
                    r.Advance(1.5);
                    Tap(r, "GotItButton");
                    Tap(r, "BackButton");
                    break;
                  case Screen::Chapters:
                    Tap(r, "HomeChapterButton");
                    break;
                  case Screen::Levels:
                    Tap(r, "HomeChapterButton");
                    r.Advance(1.0);
                    Tap(r, "ChapterItem14");
                    break;
                  case Screen::LevelEnd:
                  case Screen::ChapterEnd:
                    Tap(r, "PlayButton");
                    r.Advance(1.5);
                    Tap(r, "GotItButton");
                    if (!Quillet::ScriptSupport::SolveLevel(r.GetEngine(), step, error)) {
                      state.SkipWithError(error.c_str());
                      return 1;
                    }
                    r.Advance(screen == Screen::ChapterEnd ? 4.0 : 1.2);
                    break;
                }
                r.Advance(1.5);
                static const char* const kScreenNames[] = {"Home", "ChapterSelect", "LevelSelect", "GameComplete",
                                                           "GameComplete"};
                const std::string shown = Quillet::ScriptSupport::CurrentScreenName();
                if (shown != kScreenNames[static_cast<int>(screen)]) {
                  state.SkipWithError(("the screen shown is " + shown).c_str());
                  return 1;
                }
                Quillet::Confetti* confetti = nullptr;
                if (screen == Screen::LevelEnd || screen == Screen::ChapterEnd) {
                  if (engine::Node* view = r.FindNode("CompleteView", error)) {
                    if (auto* complete = view->GetComponent<Quillet::CompleteGameView>()) confetti = complete->confetti;
                  }
                }
                const int pieces = screen == Screen::ChapterEnd ? Quillet::CompleteGameView::kChapterConfetti
                                                                : Quillet::CompleteGameView::kLevelConfetti;
                engine::Random dice(3);
                const std::vector<engine::Color> colours = {engine::Color::White(), engine::Color::FromBytes(255, 206, 60),
                                                            engine::Color::FromBytes(90, 200, 255)};
                engine::Scene& scene = *r.GetEngine().ActiveScene();
                sdl::OffscreenRenderer out(1080, 1920);
                out.Render(scene);
                for (auto _ : state) {
                  if (confetti != nullptr && confetti->Alive() == 0) {
                    confetti->Burst(dice, {-380, -300}, pieces / 2, 25.0f, 1500.0f, 2300.0f, colours);
                    confetti->Burst(dice, {380, -300}, pieces / 2, 25.0f, 1500.0f, 2300.0f, colours);
                  }
                  r.StepFrame();
                  out.Render(scene);
                }
                return 0;
              });
}

void BM_GameHomeScreen1080x1920(benchmark::State& state) { RealOtherScreen(state, Screen::Home); }
BENCHMARK(BM_GameHomeScreen1080x1920)->Unit(benchmark::kMillisecond);

void BM_GameChapterScreen1080x1920(benchmark::State& state) { RealOtherScreen(state, Screen::Chapters); }
BENCHMARK(BM_GameChapterScreen1080x1920)->Unit(benchmark::kMillisecond);

void BM_GameLevelScreen1080x1920(benchmark::State& state) { RealOtherScreen(state, Screen::Levels); }
BENCHMARK(BM_GameLevelScreen1080x1920)->Unit(benchmark::kMillisecond);

void BM_GameLevelEndWithConfetti1080x1920(benchmark::State& state) { RealOtherScreen(state, Screen::LevelEnd); }
BENCHMARK(BM_GameLevelEndWithConfetti1080x1920)->Unit(benchmark::kMillisecond);

void BM_GameChapterEndWithConfetti1080x1920(benchmark::State& state) { RealOtherScreen(state, Screen::ChapterEnd); }
BENCHMARK(BM_GameChapterEndWithConfetti1080x1920)->Unit(benchmark::kMillisecond);

// What `verbosa` does before its first picture: the store opened, the services installed, the
// game's scenes registered and the loading scene loaded, then the window opened (SDL's offscreen
// video driver) and the loading screen's first frame drawn and shown.
void BM_GameStartToLoadingFrame540x960(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  for (auto _ : state) {
    ScratchFolder data;
    headless::HeadlessRunner runner(GameOptions(data, 540, 960));
    runner.Host([](headless::HeadlessRunner& r) { BootGame(r, Quillet::kLoadingScene); },
                [](headless::HeadlessRunner& r) {
                  sdl::WindowOptions options;
                  options.fitCanvasToWindow = true;
                  options.quitRequested = [] { return true; };  // after the first frame is shown
                  return sdl::RunWindow(r.GetEngine(), options);
                });
  }
}
BENCHMARK(BM_GameStartToLoadingFrame540x960)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
