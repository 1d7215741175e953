#include "uikit/GUICountDown.h"

#include <charconv>

#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/WallClock.h"

namespace Quillet {
namespace {

bool ParseTicks(std::string_view text, int64_t& value) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const auto result = std::from_chars(first, last, value);
  return first != last && result.ec == std::errc{} && result.ptr == last;
}

}  // namespace

engine::SettingsStore& GUICountDown::Store() const { return store_ ? *store_ : engine::Services::Store(); }

void GUICountDown::GetSetGo(std::string_view key, int64_t time) {
  key_ = std::string(key);
  int64_t start = 0;
  if (ParseTicks(Store().GetString(key, ""), start)) {
    lastCountTime = start;
  } else {
    lastCountTime = engine::WallClock::Current().NowLocalTicks();
    Store().SetString(key, std::to_string(lastCountTime));
  }
  SetTimeToGo(time);
}

void GUICountDown::SetTimeToGo(int64_t seconds) {
  _time = seconds;
  // A second start replaces the running tick instead of adding another one beside it.
  Stop();
  nextDue_ = GetScene().GetScheduler().Now() + FirstTickDelay;
  ScheduleNext();
}

void GUICountDown::Stop() {
  if (tickHandle_ != 0) CancelTimer(tickHandle_);
  tickHandle_ = 0;
}

void GUICountDown::ScheduleNext() {
  tickHandle_ = After(nextDue_ - GetScene().GetScheduler().Now(), [this] { Tick(); });
}

void GUICountDown::Tick() {
  tickHandle_ = 0;
  const int64_t now = engine::WallClock::Current().NowLocalTicks();
  if (now < lastCountTime) {
    // The phone's clock was set back past the start: count from now rather than report more
    // time left than the period has.
    lastCountTime = now;
    if (!key_.empty()) Store().SetString(key_, std::to_string(lastCountTime));
  }
  timeSpan = (now - lastCountTime) / engine::LocalDateTime::TicksPerSecond;
  // Callbacks run from copies: a handler may replace them or destroy this timer.
  if (timeSpan > _time) {
    if (const auto finish = FinishCountDownAction) finish();
    return;
  }
  nextDue_ += TickInterval;
  ScheduleNext();
  const int64_t left = _time - timeSpan;
  if (const auto update = UpdateAction) update(left % 3600 / 60, left % 60);
}

}  // namespace Quillet
