// Cost of preparing texts for display: right-to-left shaping of an Arabic interface text and
// language-aware upper-casing of a word. Labels are shaped when they are set and words are
// upper-cased when they are compared, so these run many times per screen.
// Then building a label's layout in the SDL renderer's text cache (font choice, wrapping, best
// fit and rendering of the runs), what a label that changes pays on the frame it changes: a
// one-word caption, a paragraph wrapped into a popup's box, the same with best fit, and an
// Arabic paragraph.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/TextShaper.h"
#include "engine/Utf.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/TextCache.h"

namespace {

const std::string kArabicSentence = "اجمع الكلمات الإضافية لتحصل على 25 قطعة نقدية";

void BM_ShapeArabicSentence(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::ShapeRightToLeft(kArabicSentence));
}
BENCHMARK(BM_ShapeArabicSentence);

void BM_ShapeLatinPassThrough(benchmark::State& state) {
  const std::string text = "Collect bonus words to earn 25 coins";
  for (auto _ : state) benchmark::DoNotOptimize(engine::ShapeRightToLeft(text));
}
BENCHMARK(BM_ShapeLatinPassThrough);

void BM_ToUpperTurkishWord(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::ToUpper("istanbul", "tr"));
}
BENCHMARK(BM_ToUpperTurkishWord);

void BM_Utf16Length(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::Utf16Length(kArabicSentence));
}
BENCHMARK(BM_Utf16Length);

// Each round lays the text out in a box one pixel taller than the last (a new cache entry, the
// same lines); the cache is emptied now and then outside the timing.
void BuildLayouts(benchmark::State& state, engine::Text text, int pixelSize, int boxWidth, int boxHeight) {
  engine::Resources::SetRoot(VERBOSA_SOURCE_DIR "/assets");
  sdl::OffscreenRenderer out(64, 64);
  sdl::TextCache& cache = out.GetRenderer().Texts();
  int round = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cache.Get(text, pixelSize, boxWidth, boxHeight + round % 512).runs.data());
    if (++round % 512 == 0) {
      state.PauseTiming();
      for (int i = 0; i < 200; ++i) cache.EndFrame();
      state.ResumeTiming();
    }
  }
}

engine::Text Label(std::string text, bool bestFit = false) {
  engine::Text t;
  t.text = std::move(text);
  t.bestFit = bestFit;
  return t;
}

const char* const kParagraph =
    "Find bonus words that are not on the board. Every ten bonus words earn you coins to spend on hints.";

void BM_BuildCaption(benchmark::State& state) { BuildLayouts(state, Label("Settings"), 48, 400, 80); }
BENCHMARK(BM_BuildCaption)->Unit(benchmark::kMicrosecond);

void BM_BuildWrappedParagraph(benchmark::State& state) { BuildLayouts(state, Label(kParagraph), 40, 700, 400); }
BENCHMARK(BM_BuildWrappedParagraph)->Unit(benchmark::kMicrosecond);

void BM_BuildBestFitParagraph(benchmark::State& state) { BuildLayouts(state, Label(kParagraph, true), 48, 600, 200); }
BENCHMARK(BM_BuildBestFitParagraph)->Unit(benchmark::kMicrosecond);

void BM_BuildArabicParagraph(benchmark::State& state) {
  BuildLayouts(state, Label(engine::ShapeRightToLeft(kArabicSentence + " " + kArabicSentence)), 40, 500, 400);
}
BENCHMARK(BM_BuildArabicParagraph)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
