/*
 * Tells whether today is a new calendar day and whether today's gift was taken, by comparing texts
 * of the local date kept in the settings store. Awake runs the new-day check, which also stores
 * today, so asking again on the same day answers false.
 */
#include "state/GUIDateTime.h"

#include <cstdio>

#include "state/GUITypedStore.h"

namespace Quillet {

void GUIDateTime::Awake() {
  isNewDay = UpdateIsNewDay();
}

std::string GUIDateTime::DayText(const engine::LocalDateTime& date) {
  return std::to_string(date.year) + std::to_string(date.month) + std::to_string(date.day);
}

bool GUIDateTime::UpdateIsNewDay() {
  const std::string today = DayText(engine::WallClock::Current().NowLocal());
  // Any differing day counts as new, even an earlier one after the clock is set back.
  if (GUITypedStore::HasKey(AnotherDayKey) && GUITypedStore::GetString(AnotherDayKey) == today) return false;
  GUITypedStore::SetString(AnotherDayKey, today);
  return true;
}

namespace {

std::string IsoDay(const engine::LocalDateTime& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

}  // namespace

bool GUIDateTime::GiftTakenToday() {
  return GUITypedStore::GetString(GiftTakenDayKey) == IsoDay(engine::WallClock::Current().NowLocal());
}

void GUIDateTime::MarkGiftTaken() {
  GUITypedStore::SetString(GiftTakenDayKey, IsoDay(engine::WallClock::Current().NowLocal()));
}

}  // namespace Quillet
