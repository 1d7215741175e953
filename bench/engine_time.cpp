// Per-frame cost of the engine clock's parts: timed callbacks, routines, tweens and events.
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Schedules n callbacks spread over one second and runs the frames that fire them.
void BM_SchedulerSecondOfTimers(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  int fired = 0;
  for (auto _ : state) {
    engine::Scheduler scheduler;
    for (int i = 0; i < n; ++i) scheduler.After(nullptr, (i % 60) * kFrame, [&fired] { ++fired; });
    for (int frame = 0; frame <= 60; ++frame) scheduler.RunDue(frame * kFrame);
  }
  benchmark::DoNotOptimize(fired);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SchedulerSecondOfTimers)->Arg(100)->Arg(1000);

engine::Routine Ticker(int& ticks) {
  for (;;) {
    ++ticks;
    co_await engine::NextFrame{};
  }
}

// One frame's Resume with n routines waiting a frame each.
void BM_RoutinesResumeFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::RoutineRunner runner;
  int ticks = 0;
  for (int i = 0; i < n; ++i) runner.Start(nullptr, Ticker(ticks));
  double now = 0.0;
  for (auto _ : state) {
    now += kFrame;
    runner.Resume(now);
  }
  benchmark::DoNotOptimize(ticks);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutinesResumeFrame)->Arg(100)->Arg(1000);

// One frame's Advance with n endless float tweens (the game's ornaments and fades).
void BM_TweensAdvanceFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::TweenManager tweens;
  std::vector<float> values(static_cast<size_t>(n), 0.0f);
  for (float& value : values) {
    tweens.To(&value, 1.0f, 1.0).SetLoops(-1, engine::LoopType::Yoyo);
  }
  for (auto _ : state) tweens.Advance(kFrame);
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweensAdvanceFrame)->Arg(100)->Arg(1000);

// One frame's Advance with n three-keyframe sequences looping without end.
void BM_SequencesAdvanceFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::TweenManager tweens;
  std::vector<float> values(static_cast<size_t>(n), 1.0f);
  for (float& value : values) {
    tweens.NewSequence()
        .Append(tweens.To(&value, 1.05f, 0.3))
        .Append(tweens.To(&value, 0.95f, 0.3))
        .Append(tweens.To(&value, 1.0f, 0.3))
        .SetLoops(-1);
  }
  for (auto _ : state) tweens.Advance(kFrame);
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SequencesAdvanceFrame)->Arg(100)->Arg(1000);

// Making and finishing short tweens, as the letter and coin flights do.
void BM_TweenCreateAndFinish(benchmark::State& state) {
  engine::TweenManager tweens;
  float value = 0.0f;
  for (auto _ : state) {
    tweens.To(&value, 1.0f, 0.0);
    tweens.Advance(kFrame);
  }
  benchmark::DoNotOptimize(value);
}
BENCHMARK(BM_TweenCreateAndFinish);

void BM_EventRaise(benchmark::State& state) {
  engine::Event<int> event;
  int sum = 0;
  for (int i = 0; i < state.range(0); ++i) event.Subscribe([&sum](int v) { sum += v; });
  for (auto _ : state) event.Raise(1);
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(10);

}  // namespace

BENCHMARK_MAIN();
