#include "state/GUIDateTime.h"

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
  if (GUITypedStore::HasKey(AnotherDayKey) && GUITypedStore::GetString(AnotherDayKey) == today) return false;
  GUITypedStore::SetString(AnotherDayKey, today);
  return true;
}

}  // namespace Quillet
