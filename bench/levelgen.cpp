// Level generation speed for English: 5000 levels from the common SCOWL-based list, the larger
// list for bonus words and the spoken-English counts that scripts/make-content prepares.
// Target: 5000 levels in under 20 s on one core.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "levelgen/LevelGenerator.h"

namespace {

const levelgen::Lexicon* EnglishLexicon(std::string& error) {
  static levelgen::Lexicon lexicon;
  static bool loaded = false;
  static std::string loadError;
  if (!loaded) {
    loaded = true;
    levelgen::LexiconSources sources;
    sources.boardWords = {"/usr/share/dict/american-english-small"};
    sources.bonusWords = {"/usr/share/dict/american-english"};
    const std::string freq = std::string(VERBOSA_SOURCE_DIR) + "/build/content/freq-us.tsv";
    if (std::filesystem::exists(freq)) {
      sources.frequencyList = freq;
      sources.minCorpusCount = 20;
    }
    if (!lexicon.Load(sources, *levelgen::FindLanguage("us"), loadError)) {
      loadError += " (install the word lists: scripts/make-content us)";
    }
  }
  error = loadError;
  return error.empty() ? &lexicon : nullptr;
}

void BM_GenerateEnglishLevels(benchmark::State& state) {
  std::string error;
  const levelgen::Lexicon* lexicon = EnglishLexicon(error);
  if (lexicon == nullptr) {
    state.SkipWithError(error.c_str());
    return;
  }
  levelgen::GeneratorOptions options;
  options.count = static_cast<int>(state.range(0));
  options.firstTutorialWord = u"CAT";
  options.secondTutorialWord = u"ACT";
  levelgen::LevelGenerator generator(*lexicon, *levelgen::FindLanguage("us"));
  std::vector<levelgen::GeneratedLevel> levels;
  for (auto _ : state) {
    if (!generator.Generate(options, levels, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(levels.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * options.count);
  state.counters["board_words"] = static_cast<double>(lexicon->BoardWordCount());
}
BENCHMARK(BM_GenerateEnglishLevels)->Arg(5000)->Unit(benchmark::kMillisecond);

// Loading the lists is part of a content build too.
void BM_LoadEnglishLexicon(benchmark::State& state) {
  std::string error;
  if (EnglishLexicon(error) == nullptr) {
    state.SkipWithError(error.c_str());
    return;
  }
  levelgen::LexiconSources sources;
  sources.boardWords = {"/usr/share/dict/american-english-small"};
  sources.bonusWords = {"/usr/share/dict/american-english"};
  for (auto _ : state) {
    levelgen::Lexicon lexicon;
    lexicon.Load(sources, *levelgen::FindLanguage("us"), error);
    benchmark::DoNotOptimize(lexicon.words().data());
  }
}
BENCHMARK(BM_LoadEnglishLexicon)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
