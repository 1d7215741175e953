#include "device/AccessAndroidNotification.h"

#include <vector>

#include "content/BackgroundControl.h"
#include "device/LocalNotificationCenter.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "state/GUITypedStore.h"
#include "state/GameConfig.h"
#include "state/GameData.h"
#include "state/GameSetting.h"
#include "uikit/GUITextTool.h"

namespace Quillet {

namespace {

bool NotificationsOn() {
  if (const GameSetting* setting = GameSetting::Instance()) return setting->NotificaitonOn();
  // Before the settings component wakes, the same key with the same default.
  return GUITypedStore::GetBool(GameSetting::NotificationKey, true);
}

// The words of the level under way not found yet; empty entries of a damaged list are skipped.
std::vector<std::string> UnfoundWords() {
  std::vector<std::string> words;
  for (std::string& word : GameData::stringToList(GUITypedStore::GetString(GameData::unmatchLevelWordKey, ""))) {
    if (!word.empty()) words.push_back(std::move(word));
  }
  return words;
}

void Schedule(int64_t delaySeconds, const std::string& message) {
  LocalNotificationCenter::SendNotification(delaySeconds, AccessAndroidNotification::AppName, message,
                                            AccessAndroidNotification::kSmallIconColor,
                                            LocalNotificationCenter::kHeartIcon);
}

}  // namespace

AccessAndroidNotification& AccessAndroidNotification::Instance() {
  static AccessAndroidNotification instance;
  return instance;
}

int AccessAndroidNotification::SecondsToTarget(const engine::LocalDateTime& now, bool launchHourChoice,
                                               int launchHour) {
  if (launchHourChoice) return (launchHour - now.hour) * 3600 - now.minute * 60 - now.second;
  return kEveningHour * 3600 - now.minute * 60 - now.hour * 3600 - now.second;
}

int64_t AccessAndroidNotification::ReminderDelaySeconds(int seconds, int days) {
  // C++ division truncates toward zero and the remainder keeps the dividend's sign, which is
  // exactly the split the reminders are counted with.
  const int hours = seconds / 3600;
  const int rest = seconds % 3600;
  const int minutes = rest / 60;
  const int secs = rest % 60;
  return static_cast<int64_t>(hours + 24 * days) * 3600 + static_cast<int64_t>(minutes) * 60 + secs;
}

std::string AccessAndroidNotification::BuildMessage(std::string_view text, std::string_view word, bool arabic) {
  if (arabic) return std::string(text) + " " + std::string(word);
  return GUITextTool::Format(text, word);
}

void AccessAndroidNotification::SendNotice() { SendNotice(engine::Random::Global()); }

void AccessAndroidNotification::SendNotice(engine::Random& random) {
  if (!NotificationsOn()) return;
  engine::Log::Info("NOTIFY:REGISTER");
  // Near the end of the levels there is nothing to come back for (earlier reminders stay).
  // No catalogue (a count of 0): nothing to compare with.
  if (const int levelCount = GameData::links().levelCount(); levelCount > 0) {
    if (GameData::TryGetLastPlayingLevelOrder() >= levelCount - kLevelsBeforeEndWithoutReminders) return;
  }
  LocalNotificationCenter::CancelAllNotifications();

  const engine::LocalDateTime now = engine::WallClock::Current().NowLocal();
  const bool launchHourChoice = random.Value() <= 0.5f;
  const int seconds = SecondsToTarget(now, launchHourChoice, GameConfig::LaunchHour);
  Schedule(ReminderDelaySeconds(seconds, 1), GameData::language_notification1);

  const std::vector<std::string> words = UnfoundWords();
  if (words.empty()) return;
  const int count = static_cast<int>(words.size());
  const size_t first = static_cast<size_t>(random.Range(0, count));
  const size_t second = static_cast<size_t>(random.Range(0, count));
  const bool arabic = BackgroundControl::is_ar_language;
  Schedule(ReminderDelaySeconds(seconds, 2), BuildMessage(GameData::language_notification2, words[first], arabic));
  Schedule(ReminderDelaySeconds(seconds, 3), BuildMessage(GameData::language_notification3, words[second], arabic));
}

void AccessAndroidNotification::CancelNotification() {
  engine::Log::Info("NOTIFY:CANCELALL");
  LocalNotificationCenter::CancelAllNotifications();
}

}  // namespace Quillet
