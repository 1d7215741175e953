// The economy simulator at the size a tuning run uses: 1000 players x 1000 levels of the
// shipped English catalogue on the packaged configuration, players split across every core.
// Target: at most 60 s for the million player-levels. Reported: levels per second in all and
// per core (the threads the run used).
#include <benchmark/benchmark.h>

#include <thread>

#include "economy/Simulator.h"
#include "engine/Resources.h"

namespace {

struct Inputs {
  economy::EconomyConfig config;
  std::vector<economy::LevelFacts> levels;
  std::string error;
};

const Inputs& Load() {
  static const Inputs inputs = [] {
    Inputs in;
    const std::string assets = VERBOSA_SOURCE_DIR "/assets";
    engine::Resources::SetRoot(assets);
    const auto document = engine::ReadFileBytes(assets + "/Data/quillet");
    if (!document) {
      in.error = "cannot read the packaged configuration";
    } else if (economy::ReadConfig(*document, in.config, in.error)) {
      economy::LoadLevels(assets, "us", 1000, in.levels, in.error);
    }
    return in;
  }();
  return inputs;
}

void BM_Simulate(benchmark::State& state) {
  const Inputs& in = Load();
  if (!in.error.empty()) {
    state.SkipWithError(in.error.c_str());
    return;
  }
  economy::RunSettings settings;
  settings.players = static_cast<int>(state.range(0));
  settings.levels = 1000;
  settings.threads = static_cast<int>(state.range(1));
  const unsigned threads = settings.threads > 0 ? static_cast<unsigned>(settings.threads)
                                                : std::max(1u, std::thread::hardware_concurrency());
  const std::vector<economy::Habits> types = {*economy::FindPreset("regular")};
  int64_t levels = 0;
  for (auto _ : state) {
    const auto runs = economy::Simulate(in.config, in.levels, types, settings);
    benchmark::DoNotOptimize(runs.front().samples.back().back().coins);
    levels += static_cast<int64_t>(settings.players) * settings.levels;
  }
  state.counters["levels_per_second"] = benchmark::Counter(static_cast<double>(levels), benchmark::Counter::kIsRate);
  state.counters["levels_per_second_per_core"] =
      benchmark::Counter(static_cast<double>(levels) / threads, benchmark::Counter::kIsRate);
  state.counters["threads"] = threads;
}

// 1000 players on every core (0), and 100 players on one core for the per-core figure alone.
BENCHMARK(BM_Simulate)->Args({1000, 0})->Args({100, 1})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
