#include "uikit/GUICountDown.h"

#include <charconv>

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

GUICountDown::GUICountDown(engine::Scheduler& scheduler, engine::SettingsStore& store)
    : scheduler_(scheduler), store_(store) {}

GUICountDown::~GUICountDown() { Stop(); }

void GUICountDown::GetSetGo(std::string_view key, int64_t time) {
  int64_t start = 0;
  if (ParseTicks(store_.GetString(key, ""), start)) {
    lastCountTime = start;
  } else {
    lastCountTime = engine::WallClock::Current().NowLocalTicks();
    store_.SetString(key, std::to_string(lastCountTime));
  }
  SetTimeToGo(time);
}

void GUICountDown::SetTimeToGo(int64_t seconds) {
  _time = seconds;
  // A second start replaces the running tick instead of adding another one beside it.
  Stop();
  nextDue_ = scheduler_.Now() + FirstTickDelay;
  ScheduleNext();
}

void GUICountDown::Stop() {
  if (tickHandle_ != 0) scheduler_.Cancel(tickHandle_);
  tickHandle_ = 0;
}

void GUICountDown::ScheduleNext() {
  tickHandle_ = scheduler_.After(this, nextDue_ - scheduler_.Now(), [this] { Tick(); });
}

void GUICountDown::Tick() {
  tickHandle_ = 0;
  const int64_t now = engine::WallClock::Current().NowLocalTicks();
  timeSpan = (now - lastCountTime) / engine::LocalDateTime::TicksPerSecond;
  if (timeSpan > _time) {
    // Last thing this object does: the finish callback may destroy it.
    const auto finish = FinishCountDownAction;
    if (finish) finish();
    return;
  }
  nextDue_ += TickInterval;
  ScheduleNext();
  const int64_t left = _time - timeSpan;
  if (UpdateAction) UpdateAction(left % 3600 / 60, left % 60);
}

}  // namespace Quillet
