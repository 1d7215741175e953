// Cost of the settings store's reads and writes, in memory and on the SQLite file. The game reads
// keys every frame in places and writes a few per found word; these show what that costs.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/Log.h"
#include "engine/MemorySettingsStore.h"
#include "platform/desktop/SqliteSettingsStore.h"

namespace {

namespace fs = std::filesystem;

class BenchDir {
 public:
  BenchDir() {
    std::random_device random;
    path_ = fs::temp_directory_path() / ("verbosa-bench-store-" + std::to_string(random()));
    fs::create_directories(path_);
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string KeyName(int i) {
  std::string key = "key_";
  key += std::to_string(i);
  return key;
}

void Fill(engine::SettingsStore& store) {
  for (int i = 0; i < 200; ++i) store.SetInt(KeyName(i), i);
  store.SetString("matched_level_word", "CAT,ACT,TAC,AT,TA");
}

void BM_MemoryGetInt(benchmark::State& state) {
  engine::MemorySettingsStore store;
  Fill(store);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("key_150"));
}
BENCHMARK(BM_MemoryGetInt);

void BM_SqliteGetInt(benchmark::State& state) {
  engine::Log::SetConsole(false);
  BenchDir dir;
  desktop::SqliteSettingsStore store;
  if (!store.Open(dir.path()).empty()) return state.SkipWithError("cannot open store");
  Fill(store);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("key_150"));
}
BENCHMARK(BM_SqliteGetInt);

void BM_SqliteGetString(benchmark::State& state) {
  engine::Log::SetConsole(false);
  BenchDir dir;
  desktop::SqliteSettingsStore store;
  if (!store.Open(dir.path()).empty()) return state.SkipWithError("cannot open store");
  Fill(store);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetString("matched_level_word"));
}
BENCHMARK(BM_SqliteGetString);

// One committed write (WAL append, no fsync; checkpoints included as they come).
void BM_SqliteSetInt(benchmark::State& state) {
  engine::Log::SetConsole(false);
  BenchDir dir;
  desktop::SqliteSettingsStore store;
  if (!store.Open(dir.path()).empty()) return state.SkipWithError("cannot open store");
  Fill(store);
  int value = 0;
  for (auto _ : state) store.SetInt("key_150", ++value);
}
BENCHMARK(BM_SqliteSetInt);

// Save: checkpoint and sync, as when the game goes to the background.
void BM_SqliteWriteThenSave(benchmark::State& state) {
  engine::Log::SetConsole(false);
  BenchDir dir;
  desktop::SqliteSettingsStore store;
  if (!store.Open(dir.path()).empty()) return state.SkipWithError("cannot open store");
  Fill(store);
  int value = 0;
  for (auto _ : state) {
    store.SetInt("key_150", ++value);
    store.Save();
  }
}
BENCHMARK(BM_SqliteWriteThenSave);

void BM_SqliteOpen(benchmark::State& state) {
  engine::Log::SetConsole(false);
  BenchDir dir;
  {
    desktop::SqliteSettingsStore store;
    if (!store.Open(dir.path()).empty()) return state.SkipWithError("cannot open store");
    Fill(store);
  }
  for (auto _ : state) {
    desktop::SqliteSettingsStore store;
    benchmark::DoNotOptimize(store.Open(dir.path()));
  }
}
BENCHMARK(BM_SqliteOpen);

}  // namespace

BENCHMARK_MAIN();
