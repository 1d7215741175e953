// Level generation speed for English as `make content` runs it: 10000 levels from the common
// SCOWL-based list, the larger list for bonus words, the spoken-English counts, the offensive,
// themes and no-word lists, the second dictionary's verdict, the wheel-order rule and the
// 500-level repeat window (the lists that scripts/make-content prepares under build/content).
// Target: 10000 levels in under 20 s on one core.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "content/WheelWords.h"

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
    const std::string work = std::string(VERBOSA_SOURCE_DIR) + "/build/content/";
    const std::string data = std::string(VERBOSA_SOURCE_DIR) + "/tools/levelgen/data/";
    if (std::filesystem::exists(work + "freq-us.tsv")) {
      sources.frequencyList = work + "freq-us.tsv";
      sources.minCorpusCount = 20;
    }
    if (std::filesystem::exists(work + "blocklist-us.txt")) sources.blocklists = {work + "blocklist-us.txt"};
    if (std::filesystem::exists(work + "accepted-us.txt")) sources.accepted = {work + "accepted-us.txt"};
    sources.themes = {data + "themes/us.txt"};
    sources.notWords = {data + "notwords/us.txt"};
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
  const levelgen::LanguageRules& rules = *levelgen::FindLanguage("us");
  Quillet::WheelWords wheelWords;
  for (const std::u16string& word : lexicon->blocklist().words()) wheelWords.Add(word);
  levelgen::GeneratorOptions options;
  options.count = static_cast<int>(state.range(0));
  options.firstTutorialWord = u"CAT";
  options.secondTutorialWord = u"ACT";
  options.repeatWindow = rules.repeatWindow;
  if (!wheelWords.empty()) options.wheelWords = &wheelWords;
  levelgen::LevelGenerator generator(*lexicon, rules);
  std::vector<levelgen::GeneratedLevel> levels;
  for (auto _ : state) {
    if (!generator.Generate(options, levels, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(levels.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * options.count);
  state.counters["board_words"] = static_cast<double>(lexicon->BoardWordCount());
}
BENCHMARK(BM_GenerateEnglishLevels)->Arg(10000)->Unit(benchmark::kMillisecond);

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
