#pragma once
// The reminders of a player who leaves: when the game goes to the background it schedules one
// reminder for each of the next three days at the same time of day - either the hour the game
// was launched or 19:00, half and half - the second and third naming a word of the level under
// way that the player has not found yet. Coming back cancels them all.
//
// Nothing is scheduled with notifications switched off or within five levels of the end.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Color.h"

namespace engine {
class Random;
struct LocalDateTime;
}  // namespace engine

namespace Quillet {

class AccessAndroidNotification {
 public:
  static constexpr std::string_view AppName = "Verbosa";
  static constexpr engine::Color kSmallIconColor{0.0f, 0.6f, 1.0f, 1.0f};
  static constexpr int kEveningHour = 19;
  static constexpr int kLevelsBeforeEndWithoutReminders = 5;

  static AccessAndroidNotification& Instance();

  // Going to the background: replaces the schedule (see the class comment). Draws from the
  // game's generator unless given one.
  void SendNotice();
  void SendNotice(engine::Random& random);
  // Coming back: cancels every scheduled reminder.
  void CancelNotification();

  // Seconds from `now` to today's target time of day (negative when it has passed today).
  static int SecondsToTarget(const engine::LocalDateTime& now, bool launchHourChoice, int launchHour);
  // The delay of the reminder `days` days after the target, from the split of `seconds` into
  // hours, minutes and seconds (each keeping the sign of `seconds`).
  static int64_t ReminderDelaySeconds(int seconds, int days);
  // The message naming `word`: the text, a space and the word on an Arabic interface, otherwise
  // the text with {0} replaced by the word.
  static std::string BuildMessage(std::string_view text, std::string_view word, bool arabic);

 private:
  AccessAndroidNotification() = default;
};

}  // namespace Quillet
