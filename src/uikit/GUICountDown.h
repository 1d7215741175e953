#pragma once
// A second-resolution countdown whose start instant survives restarts: the start is kept under
// a store key as local-time ticks, so a timer started again with the same key goes on from where
// the first one began. Ticks run on the engine clock; elapsed time is read from the wall clock.
// A wall clock set back before the start moves the start to the current time.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/SettingsStore.h"

namespace Quillet {

class GUICountDown : public engine::Component {
 public:
  // `store` holds the start instants (not owned); nullptr uses the installed store.
  explicit GUICountDown(engine::SettingsStore* store = nullptr) : store_(store) {}

  // Called at every tick with the minutes (within the hour) and seconds left.
  std::function<void(int64_t minutes, int64_t seconds)> UpdateAction;
  // Called once, at the first tick after the time has run out; the timer then stops.
  std::function<void()> FinishCountDownAction;

  // Takes the start instant from `key` if it holds a 64-bit number, otherwise stores now there;
  // then runs for `time` seconds from that start.
  void GetSetGo(std::string_view key, int64_t time);

  int64_t TimeToGo() const { return _time; }
  // Also (re)starts ticking: the first tick 0.1 s from now, then one every second.
  void SetTimeToGo(int64_t seconds);

  void Stop();
  bool IsTicking() const { return tickHandle_ != 0; }

  int64_t lastCountTime = 0;  // start instant, local-time ticks
  int64_t timeSpan = 0;       // whole seconds elapsed at the last tick

  static constexpr double FirstTickDelay = 0.1;
  static constexpr double TickInterval = 1.0;

 private:
  engine::SettingsStore& Store() const;
  void Tick();
  void ScheduleNext();

  engine::SettingsStore* store_;
  std::string key_;  // where the start instant is kept (empty when started without one)
  int64_t _time = 0;
  engine::TimerHandle tickHandle_ = 0;
  double nextDue_ = 0;  // kept on the engine clock so ticks do not drift by a frame each
};

}  // namespace Quillet
