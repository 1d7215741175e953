// One engine frame with 1000 active components doing a little Update work each and 500 running
// tweens, the load of a busy play screen (target: under 50 us per frame); and building the draw
// list with a raycast over 1000 drawn nodes.
//
//   build/release/bench/engine_frame

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Scene.h"

namespace {

class Drifter : public engine::Component {
 protected:
  void Update() override {
    phase_ += static_cast<float>(GetScene().DeltaTime());
    auto& t = GetNode().Transform();
    t.anchoredPosition.x += phase_ > 1.0f ? -0.5f : 0.5f;
    if (phase_ > 2.0f) phase_ = 0.0f;
  }

 private:
  float phase_ = 0.0f;
};

void BM_EngineFrame(benchmark::State& state) {
  engine::Scene scene;
  std::vector<float> values(500, 0.0f);
  for (int screen = 0; screen < 10; ++screen) {
    engine::Node& parent = scene.Root().AddChild("screen" + std::to_string(screen));
    for (int i = 0; i < 100; ++i) {
      engine::Node& node = parent.AddChild("item" + std::to_string(i));
      node.AddImage();
      node.AddComponent<Drifter>();
    }
  }
  for (size_t i = 0; i < values.size(); ++i) {
    engine::Node& target = scene.Root().Child(i % 10).Child(i / 10);
    scene.GetTweens().To<float>(&target, [&values, i] { return values[i]; },
                                [&values, i](const float& v) { values[i] = v; }, 1.0f, 1.0e9);
  }
  scene.Step(1.0 / 60.0);  // Starts run once
  for (auto _ : state) {
    scene.Step(1.0 / 60.0);
  }
  state.counters["components"] = static_cast<double>(scene.ComponentCount());
  state.counters["tweens"] = static_cast<double>(scene.GetTweens().ActiveCount());
  benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// What the renderer asks for every frame, and a pointer frame's raycast: 1000 drawn nodes in ten
// screens, two of them with their own canvas.
void BM_DrawListAndRaycast(benchmark::State& state) {
  engine::Scene scene;
  for (int screen = 0; screen < 10; ++screen) {
    engine::Node& parent = scene.Root().AddChild("screen" + std::to_string(screen));
    if (screen % 5 == 0) parent.AddCanvas().sortingOrder = screen;
    for (int i = 0; i < 100; ++i) {
      engine::Node& node = parent.AddChild("item" + std::to_string(i));
      node.Transform().anchoredPosition = {static_cast<float>(i * 7 % 1000) - 500.0f, static_cast<float>(i * 13 % 1800) - 900.0f};
      node.Transform().localRotation = static_cast<float>(i);
      node.AddImage();
    }
  }
  engine::DrawList list;
  for (auto _ : state) {
    scene.BuildDrawList(list);
    benchmark::DoNotOptimize(list.Raycast(scene.Canvas().ToWorld({540, 960})));
  }
}
BENCHMARK(BM_DrawListAndRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
