// The dictionary page's costs: reading and parsing the English meanings file (what the background
// thread does once per launch), one lookup with its display text, and the frame that opens the
// page over the game's play screen at 1080 x 1920 in the software renderer (the page built, its
// entries and texts drawn for the first time), then a frame of the open page.
// Targets: opening the page within one frame's budget, 8 ms.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "content/SafetyUtils.h"
#include "dictionary/WordMeanings.h"
#include "engine/Determinism.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Window.h"
#include "shell/GameStartup.h"
#include "shell/ScriptSupport.h"

namespace {

void UseAssets() { engine::Resources::SetRoot(VERBOSA_SOURCE_DIR "/assets"); }

void BM_MeaningsFileLoad(benchmark::State& state) {
  UseAssets();
  size_t words = 0;
  for (auto _ : state) {
    const auto table = Quillet::WordMeanings::Parse(Quillet::SafetyUtils::Decompress("Data/usm"));
    words = table->size();
    benchmark::DoNotOptimize(table.get());
  }
  state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(BM_MeaningsFileLoad)->Unit(benchmark::kMillisecond);

void BM_MeaningLookup(benchmark::State& state) {
  UseAssets();
  const auto table = Quillet::WordMeanings::Parse(Quillet::SafetyUtils::Decompress("Data/usm"));
  for (auto _ : state) {
    const auto it = table->find("CAT");
    if (it == table->end()) {
      state.SkipWithError("CAT has no meaning");
      break;
    }
    Quillet::PartOfSpeechMeanings copy = it->second;  // the page shows a copy
    benchmark::DoNotOptimize(copy.Description().size());
  }
}
BENCHMARK(BM_MeaningLookup)->Unit(benchmark::kMicrosecond);

class ScratchFolder {
 public:
  ScratchFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("verbosa-bench-dict-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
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

// Level 7's play screen with a word found, the page opened (open = true: each iteration is the
// frame that opens it) or kept open (each iteration a frame of the open page).
void PageOverPlayScreen(benchmark::State& state, bool open) {
  ScratchFolder data;
  engine::Determinism::SetAwaitBackgroundWork(true);
  headless::RunnerOptions options;
  options.assetsDir = VERBOSA_SOURCE_DIR "/assets";
  options.dataDir = data.Path();
  options.windowWidth = 1080;
  options.windowHeight = 1920;
  options.seed = 1;
  headless::HeadlessRunner runner(options);
  runner.Host(
      [](headless::HeadlessRunner& r) {
        engine::Engine& engine = r.GetEngine();
        engine.SetCanvasSize(sdl::CanvasForWindow(1080, 1920));
        Quillet::RegisterGameScenes(engine, {});
        engine.LoadScene(Quillet::kMainScene);
      },
      [&](headless::HeadlessRunner& r) {
        r.StepFrame();
        r.Advance(2.0);
        r.GetEngine().GetInput().PressBack();  // the day's gift
        r.Advance(1.0);
        r.Store().SetInt("current_unlock_level", 7);
        r.Store().SetInt("last_playing_order", 7);
        Tap(r, "PlayButton");
        r.Advance(2.0);
        Tap(r, "GotItButton");
        std::string error;
        Quillet::ScriptSupport::SpellWord(r.GetEngine(), "ONCE", [&r] { r.StepFrame(); }, error);
        r.Advance(2.0);
        engine::Node* page = r.FindNode("DictionaryPage", error);
        if (page == nullptr) {
          state.SkipWithError("no dictionary page");
          return 1;
        }
        engine::Scene& scene = *r.GetEngine().ActiveScene();
        sdl::OffscreenRenderer out(1080, 1920);
        out.Render(scene);
        if (!open) {
          page->SetActive(true);
          r.Advance(1.0);
          out.Render(scene);
        }
        for (auto _ : state) {
          if (open) {
            page->SetActive(true);
            r.StepFrame();
          }
          out.Render(scene);
          if (open) {
            state.PauseTiming();
            page->SetActive(false);
            r.StepFrame();
            state.ResumeTiming();
          }
        }
        return 0;
      });
}

void BM_DictionaryPageOpenFrame1080x1920(benchmark::State& state) { PageOverPlayScreen(state, true); }
BENCHMARK(BM_DictionaryPageOpenFrame1080x1920)->Unit(benchmark::kMillisecond);

void BM_DictionaryPageFrame1080x1920(benchmark::State& state) { PageOverPlayScreen(state, false); }
BENCHMARK(BM_DictionaryPageFrame1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
