// The kept reminder schedule (notifications.json): whatever it reads, it writes and reads back
// the same.
#include "FuzzSupport.h"
#include "device/LocalNotificationCenter.h"

static const fuzz::QuietLog quiet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto reminders = Quillet::LocalNotificationCenter::FromJson(fuzz::Text(data, size));
  if (!reminders) return 0;
  const auto again = Quillet::LocalNotificationCenter::FromJson(Quillet::LocalNotificationCenter::ToJson(*reminders));
  if (!again || again->size() != reminders->size()) __builtin_trap();
  for (size_t i = 0; i < again->size(); ++i) {
    const auto& a = (*again)[i];
    const auto& b = (*reminders)[i];
    if (a.id != b.id || a.fireTimeUnix != b.fireTimeUnix || a.delaySeconds != b.delaySeconds) __builtin_trap();
  }
  return 0;
}
