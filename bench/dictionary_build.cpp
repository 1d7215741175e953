// The word dictionary's table build against the bare decompression of its two files.
//
// Uses the shipped English files (assets/Data/usb and assets/Data/uss) when they exist, or else
// synthetic files of the same shape: 5000 levels of 25 bonus words and a special word on every
// level. The build runs with repeat levels, the larger case. Every benchmark's label names the
// files it used.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "content/SafetyUtils.h"
#include "dictionary/WordDictionary.h"
#include "dictionary/WordTableBuild.h"
#include "dictionary/WordTables.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "state/GameData.h"

namespace {

using Quillet::LevelRepeatSource;
using Quillet::SafetyUtils;
using Quillet::WordTables;

constexpr int32_t kSyntheticLevels = 5000;
constexpr int kSyntheticWords = 25;

// A word of 3 to 7 letters, different for every (level, index).
std::string SyntheticWord(int32_t level, int index) {
  std::string word;
  uint32_t x = static_cast<uint32_t>(level) * 2654435761u + static_cast<uint32_t>(index) * 40503u;
  const int length = 3 + static_cast<int>(x % 5);
  for (int i = 0; i < length; ++i) {
    x = x * 1103515245u + 12345u;
    word.push_back(static_cast<char>('A' + (x >> 16) % 26));
  }
  return word;
}

struct WordFiles {
  std::string label;
  std::string bonusBytes;    // as packaged: header + gzip
  std::string specialBytes;
  std::string bonusText;     // decompressed
  std::string specialText;
  int32_t levels = 0;
};

WordFiles MakeFiles() {
  WordFiles files;
  engine::Log::SetConsole(false);  // the build logs its counts on every run
  engine::Resources::SetRoot(std::string(VERBOSA_SOURCE_DIR) + "/assets");
  auto bonus = engine::Resources::ReadBytes("Data/usb");
  auto special = engine::Resources::ReadBytes("Data/uss");
  if (bonus && special) {
    files.label = "shipped English files";
    files.bonusBytes = std::move(*bonus);
    files.specialBytes = std::move(*special);
  } else {
    files.label = "synthetic 5000-level files";
    std::string bonusText, specialText;
    for (int32_t level = 1; level <= kSyntheticLevels; ++level) {
      if (level > 1) {
        bonusText += '\n';
        specialText += '\n';
      }
      const std::string number = std::to_string(level);
      bonusText += number;
      bonusText += '-';
      for (int i = 0; i < kSyntheticWords; ++i) {
        if (i > 0) bonusText += ';';
        bonusText += SyntheticWord(level, i);
      }
      specialText += number;
      specialText += '-';
      specialText += SyntheticWord(level, kSyntheticWords);
    }
    files.bonusBytes = SafetyUtils::Compress(bonusText);
    files.specialBytes = SafetyUtils::Compress(specialText);
  }
  files.bonusText = SafetyUtils::DecompressBytes(files.bonusBytes).text;
  files.specialText = SafetyUtils::DecompressBytes(files.specialBytes).text;
  files.levels = static_cast<int32_t>(std::count(files.bonusText.begin(), files.bonusText.end(), '\n')) + 1;
  return files;
}

const WordFiles& Files() {
  static const WordFiles files = MakeFiles();
  return files;
}

void Describe(benchmark::State& state, const WordFiles& files) {
  state.SetLabel(files.label);
  state.counters["levels"] = files.levels;
  state.counters["text_KiB"] = static_cast<double>(files.bonusText.size() + files.specialText.size()) / 1024.0;
  state.counters["packed_KiB"] = static_cast<double>(files.bonusBytes.size() + files.specialBytes.size()) / 1024.0;
}

// What the dictionary does on the main thread before the build: decompress both files.
void BM_DecompressWordFiles(benchmark::State& state) {
  const WordFiles& files = Files();
  for (auto _ : state) {
    auto bonus = SafetyUtils::DecompressBytes(files.bonusBytes);
    auto special = SafetyUtils::DecompressBytes(files.specialBytes);
    benchmark::DoNotOptimize(bonus.text.data());
    benchmark::DoNotOptimize(special.text.data());
  }
  Describe(state, files);
}
BENCHMARK(BM_DecompressWordFiles)->Unit(benchmark::kMillisecond);

// The background build itself: both tables from the decompressed texts, with repeat levels.
void BM_BuildWordTables(benchmark::State& state) {
  const WordFiles& files = Files();
  size_t entries = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string bonus = files.bonusText;
    std::string special = files.specialText;
    state.ResumeTiming();
    auto tables = WordTables::Build(std::move(bonus), std::move(special), LevelRepeatSource{files.levels, true});
    entries = tables->AllLevelBonusWord.size();
    benchmark::DoNotOptimize(tables.get());
    state.PauseTiming();
    tables.reset();  // freeing is not part of the build
    state.ResumeTiming();
  }
  Describe(state, files);
  state.counters["bonus_entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_BuildWordTables)->Unit(benchmark::kMillisecond);

// Start to publish on the background thread, as the game sees it (thread start included).
void BM_BuildOnItsThread(benchmark::State& state) {
  const WordFiles& files = Files();
  for (auto _ : state) {
    Quillet::WordTableBuild build;
    build.Start(files.bonusText, files.specialText, LevelRepeatSource{files.levels, true});
    build.WaitUntilFinished(std::chrono::minutes(1));
    benchmark::DoNotOptimize(build.Tables().get());
  }
  Describe(state, files);
}
BENCHMARK(BM_BuildOnItsThread)->Unit(benchmark::kMillisecond)->UseRealTime();

// The interface texts, set on the main thread when the dictionary wakes.
void BM_LoadInterfaceTexts(benchmark::State& state) {
  Files();  // sets the resource root
  std::string json = engine::Resources::ReadBytes("Language/ust").value_or("");
  state.SetLabel(json.empty() ? "synthetic strings" : "shipped English strings");
  if (json.empty()) {
    json.push_back('{');
    for (const auto& entry : Quillet::GameData::InterfaceTexts()) {
      if (json.size() > 1) json += ',';
      json += '"';
      json += entry.key;
      json += "\":\"A label of moderate length for this key\"";
    }
    json += '}';
  }
  for (auto _ : state) {
    Quillet::WordDictionary::LoadInterfaceTexts(json);
    benchmark::DoNotOptimize(Quillet::GameData::language_play.data());
  }
  state.counters["json_bytes"] = static_cast<double>(json.size());
}
BENCHMARK(BM_LoadInterfaceTexts)->Unit(benchmark::kMicrosecond);

// One lookup once the tables are published: a hash by level order, then a scan of its list.
void BM_BonusLookup(benchmark::State& state) {
  const WordFiles& files = Files();
  const auto tables = WordTables::Build(files.bonusText, files.specialText, LevelRepeatSource{files.levels, true});
  const int32_t order = files.levels / 2;
  const auto& words = tables->AllLevelBonusWord.at(order);
  const std::string last = words.empty() ? std::string("NONE") : std::string(words.back());
  for (auto _ : state) {
    bool known = false;
    benchmark::DoNotOptimize(tables->IsBonusWord(order, last, known));
    benchmark::DoNotOptimize(tables->IsBonusWord(order, "NOTAWORD", known));
  }
  Describe(state, files);
}
BENCHMARK(BM_BonusLookup);

}  // namespace

BENCHMARK_MAIN();
