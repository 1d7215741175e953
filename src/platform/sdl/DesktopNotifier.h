#pragma once
// Shows a due reminder through the desktop's notification service while the game runs (it is
// minimised or in the background when a reminder comes due). Uses the freedesktop `notify-send`
// client when the desktop has one; without it the reminder is only logged.

#include <string>

namespace sdl {

class DesktopNotifier {
 public:
  // Whether a notification client was found (looked up once).
  static bool Available();
  // Hands the reminder to the notification service without waiting for it; false when there
  // is no service or it could not be started. The texts go as plain arguments (no shell).
  static bool Show(const std::string& title, const std::string& message);
};

}  // namespace sdl
