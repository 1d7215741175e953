#pragma once
// Shared set-up for the state tests: a fresh in-memory store and a fake platform installed as the
// game's services, a fake wall clock, a scene stepped in 1/60 s frames, and GameData's links
// answering as if the parts above it were absent.

#include <memory>
#include <string>

#include "engine/Link.h"
#include "support/FakePlatform.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/WallClock.h"
#include "state/GameData.h"

namespace Quillet::testing {

class StateWorld {
 public:
  StateWorld() : scopedServices_({&store, &platform, nullptr, nullptr}), scopedClock_(clock) {
    clock.SetLocal(2024, 11, 5, 10, 0, 0);
    // The parts above the store are not there: no catalogue, configuration, sync or hub.
    engine::StubEmptyLinks("GameData.");
  }
  ~StateWorld() {
    scene_.reset();
  }

  engine::Scene& Scene() { return *scene_; }
  // A new active node in the scene; components added to it wake at once.
  engine::Node& NewNode(std::string name) { return scene_->Root().AddChild(std::move(name)); }
  // The game is killed and started again: the scene and everything in it go, the store stays.
  void Restart() {
    scene_.reset();
    scene_ = std::make_unique<engine::Scene>("main");
  }

  // Runs frames of 1/60 s on both clocks, as the headless runner would.
  void RunFor(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      clock.Advance(1.0 / 60.0);
      scene_->Step(1.0 / 60.0);
    }
  }

  engine::MemorySettingsStore store;
  engine::FakePlatform platform;
  engine::FakeWallClock clock;

 private:
  engine::ScopedServices scopedServices_;
  engine::ScopedWallClock scopedClock_;
  std::unique_ptr<engine::Scene> scene_ = std::make_unique<engine::Scene>("main");
};

}  // namespace Quillet::testing
