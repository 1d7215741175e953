// The letter wheel under a finger: one frame of a held stroke with six letters selected (pointer
// dispatch over the wheel, the gesture update and the path redraw), and a whole seven-letter
// stroke from press to the verdict on release. Both run every frame of play, so they should
// stay a small part of a 16 ms frame.
//
//   build/release/bench/word_stroke

#include <benchmark/benchmark.h>

#include <vector>

#include "board/GameEventController.h"
#include "board/GameInfoHolder.h"
#include "board/MatchedWordHandler.h"
#include "content/WordLevel.h"
#include "engine/Link.h"
#include "support/FakePlatform.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "input/GUILinePath.h"
#include "input/LetterTray.h"
#include "input/PickupedLetterHandler.h"
#include "input/WordInputHooks.h"
#include "input/WordInputLayout.h"
#include "shell/GameLinks.h"
#include "state/GameData.h"

namespace {

using Quillet::WordLevel;

constexpr double kFrame = 1.0 / 60.0;

struct Wheel {
  Wheel() : services({&store, &platform, nullptr, nullptr}) {
    WordLevel level;
    level.order = 1;
    level.words = Quillet::SharedText("ABCDEFG");
    level.rowLength = 1;
    level.columnLength = 7;
    // The stroke spells ABCDEFG, a word of a length the level has but not one of its words: the
    // whole verdict runs and nothing is found, so every iteration is the same.
    level.puzzleItems.push_back({Quillet::SharedText("GFEDCBA"), 0, 0, Quillet::PuzzleDirection::Horizontal});
    level.puzzleItems.push_back({Quillet::SharedText("ABC"), 0, 0, Quillet::PuzzleDirection::Horizontal});
    levels.push_back(level);
    Quillet::WireGameLinks();
    Quillet::GameData::links().levelCount = [this] { return static_cast<int>(levels.size()); };
    Quillet::GameInfoHolder::links().catalogue = [this] { return &levels; };
    scene.Build([this](engine::Scene& s) {
      engine::Node& managers = s.Root().AddChild("Managers");
      managers.AddComponent<Quillet::GameData>();
      managers.AddComponent<Quillet::GameEventController>();
      managers.AddComponent<Quillet::GameInfoHolder>();
      engine::Node& play = s.Root().AddChild("PlayView");
      play.AddComponent<Quillet::MatchedWordHandler>();
      engine::Node& area = play.AddChild("WheelArea");
      area.Transform().SetAnchors({0, 0}, {1, 0});
      area.Transform().pivot = {0.5f, 0.0f};
      area.Transform().sizeDelta = {0, 858};
      views = Quillet::WordInputLayout::Build(area);
    });
    scene.Step(kFrame);
    Quillet::WordInputHooks::onViewWillAppear.Raise();
    for (int i = 0; i < 60; ++i) scene.Step(kFrame);
  }
  ~Wheel() { engine::ResetAllLinks(); }
  engine::Vec2 LetterAt(size_t slot) const {
    return scene.Canvas().ToCanvas(views.tray->letterSlots[slot]->WorldPosition());
  }
  void Frame(bool held, engine::Vec2 at) {
    scene.GetInput().SetPointer(held, at);
    scene.Step(kFrame);
  }

  engine::MemorySettingsStore store;
  engine::FakePlatform platform;
  engine::ScopedServices services;
  std::vector<WordLevel> levels;
  engine::Scene scene;
  Quillet::WordInputViews views;
};

void BM_HeldStrokeFrame(benchmark::State& state) {
  Wheel wheel;
  for (size_t i = 0; i < 6; ++i) wheel.Frame(true, wheel.LetterAt(i));
  const engine::Vec2 centre{540, 1491};
  float wobble = 0.0f;
  for (auto _ : state) {
    wobble = wobble > 20.0f ? 0.0f : wobble + 1.0f;
    wheel.Frame(true, {centre.x + wobble, centre.y});
  }
  state.counters["pathPoints"] = static_cast<double>(wheel.views.path->anchorPointsList.size());
}
BENCHMARK(BM_HeldStrokeFrame);

void BM_WholeStroke(benchmark::State& state) {
  Wheel wheel;
  for (auto _ : state) {
    for (size_t i = 0; i < 7; ++i) wheel.Frame(true, wheel.LetterAt(i));
    wheel.Frame(false, wheel.LetterAt(6));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WholeStroke);

}  // namespace

BENCHMARK_MAIN();
