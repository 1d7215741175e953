// Cost of building the level catalogue at start-up against the bare decompression of the same
// level file, and the catalogue's memory.
//
//   build/release/bench/content_load
//
// The shipped English level file (assets/Data/usl) is measured the same way against a bare
// libdeflate inflate of its gzip stream (BM_Shipped_*), the measure the start-up goal is set in.
//
// The level file is synthetic but shaped like the real ones: 3000 levels, 4 to 8 words of 3 to
// 7 letters each, the wheel letters, board sizes and placements. Three measurements run on the
// same packed bytes:
//   BM_DecompressOnly       header skip + inflate + UTF-8 check
//   BM_BuildNoRepeats       decompress + parse into the catalogue (a player early in the file)
//   BM_BuildWithRepeats     the same plus the 12000 repeat draws (a player near the end)
// After the run the ratios build / decompress (fastest of 7 repetitions each) are printed; the
// build benchmarks also report the catalogue's bytes (counted structures, and malloc's view).

#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>

#include "content/LevelCatalogue.h"
#include "content/LevelFileReader.h"
#include "content/SafetyUtils.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

constexpr int kLevels = 3000;

std::string RandomWord(std::mt19937& rng, int length) {
  static constexpr char kLetters[] = "EEEEAAAIIOOUTNSRHLDCMPBGFYWKV";
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kLetters) - 2);
  std::string word;
  for (int i = 0; i < length; ++i) word.push_back(kLetters[pick(rng)]);
  return word;
}

std::string SyntheticLevelFile() {
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> wordCount(4, 8), wordLength(3, 7), board(5, 10), coin(0, 1);
  std::string json = "{\"LevelItems\":[";
  for (int order = 1; order <= kLevels; ++order) {
    const int words = wordCount(rng);
    const int rows = board(rng), columns = board(rng);
    const std::string wheel = RandomWord(rng, std::min(7, 3 + order % 5));
    if (order > 1) json += ',';
    json += "{\"o\":" + std::to_string(order) + ",\"c\":" + std::to_string(columns) + ",\"r\":" +
            std::to_string(rows) + ",\"words\":\"" + wheel + "\",\"p\":[";
    for (int w = 0; w < words; ++w) {
      const int length = wordLength(rng);
      const bool vertical = coin(rng) == 1;
      if (w > 0) json += ',';
      json += "{\"p\":\"" + RandomWord(rng, length) + "\",\"r\":" +
              std::to_string(vertical ? 0 : w % rows) + ",\"c\":" + std::to_string(vertical ? w % columns : 0) +
              ",\"d\":" + (vertical ? "1" : "0") + "}";
    }
    json += "]}";
  }
  return json + "]}";
}

const std::string& PackedFile() {
  static const std::string packed = Quillet::SafetyUtils::Compress(SyntheticLevelFile());
  return packed;
}

void BM_DecompressOnly(benchmark::State& state) {
  const std::string& packed = PackedFile();
  size_t textBytes = 0;
  for (auto _ : state) {
    Quillet::DecompressResult result = Quillet::SafetyUtils::DecompressBytes(packed);
    textBytes = result.text.size();
    benchmark::DoNotOptimize(result.text.data());
  }
  state.counters["packed_bytes"] = static_cast<double>(packed.size());
  state.counters["text_bytes"] = static_cast<double>(textBytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(textBytes));
}
// The machine may be busy with other work: each measurement is repeated and the fastest
// repetition is compared, which is the least disturbed one.
double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }
#define CONTENT_BENCH(fn) \
  BENCHMARK(fn)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ComputeStatistics("min", Fastest)->ReportAggregatesOnly(true)

CONTENT_BENCH(BM_DecompressOnly);

void BuildCatalogue(benchmark::State& state, int32_t lastPlayingOrder) {
  engine::Log::SetConsole(false);
  const std::string& packed = PackedFile();
  size_t levels = 0, bytes = 0;
  for (auto _ : state) {
    Quillet::DecompressResult result = Quillet::SafetyUtils::DecompressBytes(packed);
    Quillet::LevelCatalogue catalogue = Quillet::LevelCatalogue::Build(result.text, lastPlayingOrder);
    levels = catalogue.levels.size();
    benchmark::DoNotOptimize(catalogue.levels.data());
    // The game keeps its catalogue for the whole run: freeing it is not part of the build.
    state.PauseTiming();
    result = {};
    catalogue = {};
    state.ResumeTiming();
  }
  // Memory of one catalogue, measured outside the timed loop: counted structure bytes and the
  // heap growth seen by malloc while it is alive (the decompressed text already released).
  {
    const Quillet::DecompressResult result = Quillet::SafetyUtils::DecompressBytes(packed);
    const size_t heapBefore = mallinfo2().uordblks;
    const Quillet::LevelCatalogue catalogue = Quillet::LevelCatalogue::Build(result.text, lastPlayingOrder);
    state.counters["heap_bytes"] = static_cast<double>(mallinfo2().uordblks - heapBefore);
    bytes = Quillet::LevelCatalogue::MemoryBytes(catalogue.levels);
  }
  state.counters["levels"] = static_cast<double>(levels);
  state.counters["catalogue_bytes"] = static_cast<double>(bytes);
}

void BM_BuildNoRepeats(benchmark::State& state) { BuildCatalogue(state, 1); }
CONTENT_BENCH(BM_BuildNoRepeats);

void BM_BuildWithRepeats(benchmark::State& state) { BuildCatalogue(state, kLevels); }
CONTENT_BENCH(BM_BuildWithRepeats);

// The parse on its own, from the decompressed text to the file's levels.
void ParseOnly(benchmark::State& state, const std::string& packed) {
  const Quillet::DecompressResult result = Quillet::SafetyUtils::DecompressBytes(packed);
  std::vector<Quillet::WordLevel> levels;
  std::string error;
  for (auto _ : state) {
    Quillet::LevelFileReader::Parse(result.text, levels, error);
    benchmark::DoNotOptimize(levels.data());
    state.PauseTiming();
    levels = {};
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(result.text.size()));
}
void BM_ParseOnly(benchmark::State& state) { ParseOnly(state, PackedFile()); }
CONTENT_BENCH(BM_ParseOnly);

// The repeat step on its own: the 12000 draws and the copies they make of 3000 file levels.
void RepeatStepOnly(benchmark::State& state, const std::string& packed) {
  engine::Log::SetConsole(false);
  const Quillet::DecompressResult result = Quillet::SafetyUtils::DecompressBytes(packed);
  const Quillet::LevelCatalogue parsed = Quillet::LevelCatalogue::Build(result.text, 1);
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<Quillet::WordLevel> levels = parsed.levels;
    state.ResumeTiming();
    Quillet::LevelCatalogue::AppendRepeatLevels(levels, parsed.sourceCount);
    benchmark::DoNotOptimize(levels.data());
    state.PauseTiming();
    levels = {};
    state.ResumeTiming();
  }
}
void BM_RepeatStepOnly(benchmark::State& state) { RepeatStepOnly(state, PackedFile()); }
CONTENT_BENCH(BM_RepeatStepOnly);

// --- The shipped English level file ---

const std::string& ShippedFile() {
  static const std::string bytes =
      engine::ReadFileBytes(std::string(VERBOSA_SOURCE_DIR) + "/assets/Data/usl").value_or(std::string());
  return bytes;
}

// The floor: libdeflate on the gzip stream after the 8-byte header, into a buffer sized from the
// stream's own trailer, nothing else.
void BM_Shipped_InflateLibdeflate(benchmark::State& state) {
  const std::string& file = ShippedFile();
  if (file.size() < Quillet::SafetyUtils::kHeaderSize + 18) {
    state.SkipWithError("assets/Data/usl is missing");
    return;
  }
  const char* stream = file.data() + Quillet::SafetyUtils::kHeaderSize;
  const size_t streamBytes = file.size() - Quillet::SafetyUtils::kHeaderSize;
  uint32_t isize = 0;
  std::memcpy(&isize, stream + streamBytes - 4, 4);
  libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
  std::string text;
  for (auto _ : state) {
    text.resize(isize);
    size_t produced = 0;
    if (libdeflate_gzip_decompress(decompressor, stream, streamBytes, text.data(), text.size(), &produced) !=
        LIBDEFLATE_SUCCESS) {
      state.SkipWithError("libdeflate cannot read assets/Data/usl");
      break;
    }
    benchmark::DoNotOptimize(text.data());
    state.PauseTiming();
    text = {};
    state.ResumeTiming();
  }
  libdeflate_free_decompressor(decompressor);
  state.counters["text_bytes"] = static_cast<double>(isize);
}
CONTENT_BENCH(BM_Shipped_InflateLibdeflate);

// What the game's reader does with the file: inflate and the UTF-8 check.
void BM_Shipped_Decompress(benchmark::State& state) {
  const std::string& file = ShippedFile();
  for (auto _ : state) {
    Quillet::DecompressResult result = Quillet::SafetyUtils::DecompressBytes(file);
    if (!result.ok) {
      state.SkipWithError(result.error.c_str());
      break;
    }
    benchmark::DoNotOptimize(result.text.data());
    state.PauseTiming();
    result = {};
    state.ResumeTiming();
  }
}
CONTENT_BENCH(BM_Shipped_Decompress);

// The catalogue as a player at the end of the file gets it: inflate, parse and repeats.
void BM_Shipped_BuildWithRepeats(benchmark::State& state) {
  engine::Log::SetConsole(false);
  const std::string& file = ShippedFile();
  const int32_t lastOrder = [&] {
    const Quillet::DecompressResult result = Quillet::SafetyUtils::DecompressBytes(file);
    return Quillet::LevelCatalogue::Build(result.text, 1).sourceCount;
  }();
  size_t levels = 0;
  for (auto _ : state) {
    Quillet::DecompressResult result = Quillet::SafetyUtils::DecompressBytes(file);
    Quillet::LevelCatalogue catalogue = Quillet::LevelCatalogue::Build(result.text, lastOrder);
    levels = catalogue.levels.size();
    benchmark::DoNotOptimize(catalogue.levels.data());
    state.PauseTiming();
    result = {};
    catalogue = {};
    state.ResumeTiming();
  }
  state.counters["levels"] = static_cast<double>(levels);
}
CONTENT_BENCH(BM_Shipped_BuildWithRepeats);

void BM_Shipped_ParseOnly(benchmark::State& state) { ParseOnly(state, ShippedFile()); }
CONTENT_BENCH(BM_Shipped_ParseOnly);
void BM_Shipped_RepeatStepOnly(benchmark::State& state) { RepeatStepOnly(state, ShippedFile()); }
CONTENT_BENCH(BM_Shipped_RepeatStepOnly);

// Console output as usual, plus the ratios once every benchmark has run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min" && !run.error_occurred) {
        times_[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto base = times_.find("BM_DecompressOnly");
    if (base != times_.end() && base->second > 0) {
      for (const char* name : {"BM_BuildNoRepeats", "BM_BuildWithRepeats"}) {
        const auto it = times_.find(name);
        if (it != times_.end()) {
          // Set against zlib's inflate once; the reader inflates with libdeflate now, so this ratio
          // grew while the build got faster. The goal is the shipped file's ratio below.
          std::printf("ratio %s / BM_DecompressOnly (fastest runs): %.2f\n", name,
                      it->second / base->second);
        }
      }
    }
    const auto floor = times_.find("BM_Shipped_InflateLibdeflate");
    if (floor == times_.end() || floor->second <= 0) return;
    for (const char* name : {"BM_Shipped_Decompress", "BM_Shipped_BuildWithRepeats"}) {
      const auto it = times_.find(name);
      if (it != times_.end()) {
        std::printf("ratio %s / BM_Shipped_InflateLibdeflate (fastest runs): %.2f%s\n", name, it->second / floor->second,
                    std::strcmp(name, "BM_Shipped_BuildWithRepeats") == 0 ? " (goal <= 2.00)" : "");
      }
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
