#pragma once
// Decides once per launch whether today is a new calendar day (the daily gift depends on it).
// The answer is fixed when the component wakes and holds for the whole launch, even past
// midnight; the day is stored at that moment, so a second launch on the same day gets false.

#include <string>
#include <string_view>

#include "engine/SingleInstance.h"
#include "engine/WallClock.h"

namespace Quillet {

class GUIDateTime final : public engine::SingleInstance<GUIDateTime> {
 public:
  static constexpr std::string_view AnotherDayKey = "another_day";

  bool isNewDay = false;

  // Year, month and day without leading zeros or separators: 5 November 2024 is "2024115".
  static std::string DayText(const engine::LocalDateTime& date);
  // Compares today with the stored day and stores today when it differs.
  static bool UpdateIsNewDay();

  // The day the daily gift was last paid ("2024-11-05"): home's gift button reopens the panel
  // until the day's gift is taken, however the panel was left.
  static constexpr std::string_view GiftTakenDayKey = "daily_gift_taken_day";
  static bool GiftTakenToday();
  static void MarkGiftTaken();

 protected:
  void Awake() override;
};

}  // namespace Quillet
