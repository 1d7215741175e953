/*
 * Keeps the time of the first launch in the settings store and counts the days since then. Awake
 * calls OnAppLaunch, which writes only while the key is absent.
 */
#include "state/GUIStatisticalData.h"

#include "state/GUITypedStore.h"

namespace Quillet {

void GUIStatisticalData::Awake() { OnAppLaunch(); }

void GUIStatisticalData::OnAppLaunch() {
  if (!GUITypedStore::HasKey(FirstLaunchKey)) SetFirstLaunchTime(engine::WallClock::Current().NowLocal());
}

engine::LocalDateTime GUIStatisticalData::FirstLaunchTime() const {
  return GUITypedStore::GetDate(FirstLaunchKey, engine::WallClock::Current().NowLocal());
}

void GUIStatisticalData::SetFirstLaunchTime(const engine::LocalDateTime& value) {
  GUITypedStore::SetDate(FirstLaunchKey, value);
}

int GUIStatisticalData::InstalledDays() const {
  const int64_t now = engine::WallClock::Current().NowLocalTicks();
  const int64_t elapsed = now - FirstLaunchTime().Ticks();
  // Integer division drops the part day: 36 hours give 1.
  return static_cast<int>(elapsed / engine::LocalDateTime::TicksPerDay);
}

}  // namespace Quillet
