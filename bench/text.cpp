// Cost of preparing texts for display: right-to-left shaping of an Arabic interface text and
// language-aware upper-casing of a word. Labels are shaped when they are set and words are
// upper-cased when they are compared, so these run many times per screen.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/TextShaper.h"
#include "engine/Utf.h"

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

}  // namespace

BENCHMARK_MAIN();
