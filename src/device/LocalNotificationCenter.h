#pragma once
// The game's local-notification service: schedules a reminder after a delay and cancels all of
// them. Each reminder goes to the platform (engine::Platform::ScheduleNotification, which a phone
// turns into a system notification) and is also kept in "notifications.json" in the player's data
// folder, so the schedule survives a restart of a desktop build, whose platform keeps it in memory
// only. A desktop front end can take the due ones from the file and show them through the
// desktop's notification service.
//
// Main thread only. Without a platform (no program installed one) nothing is scheduled, with a
// log line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace Quillet {

struct ReminderNotification {
  int id = 0;
  std::string title;
  std::string message;
  int64_t fireTimeUnix = 0;  // wall clock, seconds since the epoch
  int64_t delaySeconds = 0;  // as asked for when it was scheduled
  engine::Color smallIconColor;
  std::string smallIcon;              // the small icon's kind ("heart")
  std::string largeIcon = "app_icon";  // the application icon

  friend bool operator==(const ReminderNotification&, const ReminderNotification&) = default;
};

class LocalNotificationCenter {
 public:
  static constexpr std::string_view kFileName = "notifications.json";
  static constexpr std::string_view kHeartIcon = "heart";

  // Schedules a reminder `delaySeconds` from now (wall clock); returns its id (0 when nothing
  // could be scheduled).
  static int SendNotification(int64_t delaySeconds, std::string_view title, std::string_view message,
                              engine::Color smallIconColor, std::string_view smallIcon = kHeartIcon);
  // Cancels what is still to come; reminders already due stay for TakeDue.
  static void CancelAllNotifications();

  // The kept schedule, in scheduling order.
  static std::vector<ReminderNotification> Scheduled();
  // After a restart: hands every kept reminder that is not yet due back to the platform. Due
  // ones stay in the file for TakeDue.
  static void RestoreIntoPlatform();
  // The kept reminders due at `nowUnix`, removed from the schedule (for the front end to show).
  static std::vector<ReminderNotification> TakeDue(double nowUnix);

  // The schedule file in the data folder; empty without a platform.
  static std::filesystem::path FilePath();
  static std::string ToJson(const std::vector<ReminderNotification>& reminders);
  // nullopt when the text is not a schedule; entries that are not reminders are skipped.
  static std::optional<std::vector<ReminderNotification>> FromJson(std::string_view text);

 private:
  static std::vector<ReminderNotification> Load();
  static bool Save(const std::vector<ReminderNotification>& reminders);
};

}  // namespace Quillet
