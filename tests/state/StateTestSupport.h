#pragma once
// Shared set-up for the state tests: a fresh in-memory store and a fake platform installed as the
// game's services, a fake wall clock, an engine scheduler driven frame by frame, and GameData's
// links reset.

#include <string>
#include <vector>

#include "engine/FakePlatform.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Scheduler.h"
#include "engine/Services.h"
#include "engine/WallClock.h"
#include "state/GUITypedStore.h"
#include "state/GameData.h"

namespace Quillet::testing {

class StateWorld {
 public:
  StateWorld() : scopedServices_({&store, &platform, nullptr, nullptr}), scopedClock_(clock) {
    clock.SetLocal(2024, 11, 5, 10, 0, 0);
    GameData::links() = GameData::Links{};
  }
  ~StateWorld() { GameData::links() = GameData::Links{}; }

  // Runs frames of 1/60 s on both clocks, as the headless runner would.
  void RunFor(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      ++frame_;
      clock.Advance(1.0 / 60.0);
      scheduler.RunDue(static_cast<double>(frame_) / 60.0);
    }
  }
  double EngineNow() const { return static_cast<double>(frame_) / 60.0; }

  engine::MemorySettingsStore store;
  engine::FakePlatform platform;
  engine::FakeWallClock clock;
  engine::Scheduler scheduler;

 private:
  engine::ScopedServices scopedServices_;
  engine::ScopedWallClock scopedClock_;
  long frame_ = 0;
};

}  // namespace Quillet::testing
