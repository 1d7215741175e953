#pragma once
// Launch statistics: the time of the first launch, written once and never changed.

#include <string_view>

#include "engine/WallClock.h"

namespace Quillet {

class GUIStatisticalData {
 public:
  static constexpr std::string_view FirstLaunchKey = "hajimemashite";

  static GUIStatisticalData* Instance();

  GUIStatisticalData() = default;
  ~GUIStatisticalData();
  GUIStatisticalData(const GUIStatisticalData&) = delete;
  GUIStatisticalData& operator=(const GUIStatisticalData&) = delete;

  void Awake();
  // Stores now as the first launch when none is stored yet.
  void OnAppLaunch();

  // Reading an absent key gives now.
  engine::LocalDateTime FirstLaunchTime() const;
  void SetFirstLaunchTime(const engine::LocalDateTime& value);
  // Whole days from the first launch to now, truncated toward zero.
  int InstalledDays() const;
};

}  // namespace Quillet
