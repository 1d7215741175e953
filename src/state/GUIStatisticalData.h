#pragma once
// Launch statistics: the time of the first launch, written once and never changed.

#include <string_view>

#include "engine/SingleInstance.h"
#include "engine/WallClock.h"

namespace Quillet {

class GUIStatisticalData final : public engine::SingleInstance<GUIStatisticalData> {
 public:
  static constexpr std::string_view FirstLaunchKey = "hajimemashite";

  // Stores now as the first launch when none is stored yet.
  void OnAppLaunch();

  // Reading an absent key gives now.
  engine::LocalDateTime FirstLaunchTime() const;
  void SetFirstLaunchTime(const engine::LocalDateTime& value);
  // Whole days from the first launch to now, truncated toward zero.
  int InstalledDays() const;

 protected:
  void Awake() override;
};

}  // namespace Quillet
