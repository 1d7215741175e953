/*
 * Keeps a reminder schedule twice: with the platform, and in a JSON file holding the full records.
 * Each change loads the whole file, edits the list and saves it whole. Scheduling adds to both;
 * cancelling clears the platform but keeps due records in the file; RestoreIntoPlatform hands
 * future records over again, and TakeDue removes the due ones and returns them. Times are Unix
 * seconds, and a record is due once its time is equal to or below now.
 */
#include "device/LocalNotificationCenter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <type_traits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Services.h"
#include "engine/WallClock.h"

namespace Quillet {

namespace {

using Json = nlohmann::json;

// Services::Device is reached only after this test, as the platform pointer may be unset.
bool HasPlatform() { return engine::Services::Current().platform != nullptr; }

engine::LocalNotification ForPlatform(const ReminderNotification& reminder) {
  return engine::LocalNotification{reminder.id, reminder.title, reminder.message, reminder.fireTimeUnix};
}

// A whole number that fits `T`; a fraction, a text or an out-of-range number is not one.
template <typename T>
std::optional<T> WholeNumber(const Json& value) {
  // The parser stores 5 as unsigned and -5 as signed, and is_number_integer is true for both, so
  // the unsigned case goes first. Read as int64_t, a value above its maximum would turn negative
  // and could pass the range test.
  if (value.is_number_unsigned()) {
    const auto n = value.get<uint64_t>();
    // With T as int, 3000000000 is above 2147483647 and is refused instead of being cut down.
    if (n > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
    return static_cast<T>(n);
  }
  if (!value.is_number_integer()) return std::nullopt;
  const auto n = value.get<int64_t>();
  if (n < static_cast<int64_t>(std::numeric_limits<T>::min()) || n > static_cast<int64_t>(std::numeric_limits<T>::max())) {
    return std::nullopt;
  }
  return static_cast<T>(n);
}

// One kept reminder; nullopt with the reason when a field is missing or of the wrong kind, so
// a hand-edited or damaged entry costs that entry only.
std::optional<ReminderNotification> ReadReminder(const Json& item, std::string& why) {
  if (!item.is_object()) {
    why = "not an object";
    return std::nullopt;
  }
  ReminderNotification r;
  // The target type comes from the field itself, so id and fire_time are each held to their own
  // range. The field is written only when the value is valid, and why names the key that failed.
  const auto required = [&](const char* name, auto& field) {
    const auto it = item.find(name);
    const auto value = it == item.end() ? std::nullopt : WholeNumber<std::remove_reference_t<decltype(field)>>(*it);
    if (!value) why = std::string(name) + (it == item.end() ? " is missing" : " is not a whole number");
    if (value) field = *value;
    return value.has_value();
  };
  if (!required("id", r.id) || !required("fire_time", r.fireTimeUnix)) return std::nullopt;
  // An absent text is accepted and leaves the field as it was; only a wrong kind rejects the
  // entry.
  const auto text = [&](const char* name, std::string& field) {
    const auto it = item.find(name);
    if (it == item.end()) return true;
    if (!it->is_string()) {
      why = std::string(name) + " is not a text";
      return false;
    }
    field = it->get<std::string>();
    return true;
  };
  // Emptied first, so an entry without large_icon reads as having none rather than keeping
  // whatever the struct starts with.
  r.largeIcon.clear();
  if (!text("title", r.title) || !text("message", r.message) || !text("small_icon", r.smallIcon) ||
      !text("large_icon", r.largeIcon)) {
    return std::nullopt;
  }
  if (const auto delay = item.find("delay_seconds"); delay != item.end()) {
    const auto value = WholeNumber<int64_t>(*delay);
    if (!value) {
      why = "delay_seconds is not a whole number";
      return std::nullopt;
    }
    r.delaySeconds = *value;
  }
  if (const auto color = item.find("small_icon_color"); color != item.end()) {
    if (!color->is_array() || color->size() != 4 ||
        !std::all_of(color->begin(), color->end(), [](const Json& c) { return c.is_number(); })) {
      why = "small_icon_color is not four numbers";
      return std::nullopt;
    }
    // Channels outside 0..1 are clamped rather than carried into the colour.
    const auto channel = [&](size_t i) { return static_cast<float>(std::clamp((*color)[i].get<double>(), 0.0, 1.0)); };
    r.smallIconColor = {channel(0), channel(1), channel(2), channel(3)};
  }
  return r;
}

}  // namespace

// An empty path means there is nowhere to keep the schedule: Load then returns no reminders and
// Save returns false.
std::filesystem::path LocalNotificationCenter::FilePath() {
  if (!HasPlatform()) return {};
  const std::string folder = engine::Services::Device().PersistentDataPath();
  if (folder.empty()) return {};
  return std::filesystem::path(folder) / kFileName;
}

std::string LocalNotificationCenter::ToJson(const std::vector<ReminderNotification>& reminders) {
  Json list = Json::array();
  for (const ReminderNotification& r : reminders) {
    list.push_back(Json{{"id", r.id},
                        {"title", r.title},
                        {"message", r.message},
                        {"fire_time", r.fireTimeUnix},
                        {"delay_seconds", r.delaySeconds},
                        {"small_icon", r.smallIcon},
                        {"small_icon_color", {r.smallIconColor.r, r.smallIconColor.g, r.smallIconColor.b, r.smallIconColor.a}},
                        {"large_icon", r.largeIcon}});
  }
  // The replace handler swaps invalid UTF-8 for a replacement character, where the default would
  // throw and lose the whole save.
  return Json{{"notifications", std::move(list)}}.dump(2, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::vector<ReminderNotification>> LocalNotificationCenter::FromJson(std::string_view text) {
  // With exceptions off, broken text gives a discarded value, which is not an object, so it ends
  // as nullopt. A valid file with an empty list gives an empty vector instead, and Load logs
  // damage only for the first.
  const Json doc = Json::parse(text, nullptr, false);
  if (!doc.is_object()) return std::nullopt;
  const auto list = doc.find("notifications");
  if (list == doc.end() || !list->is_array()) return std::nullopt;
  std::vector<ReminderNotification> out;
  size_t index = 0;
  for (const Json& item : *list) {
    std::string why;
    if (auto reminder = ReadReminder(item, why)) {
      out.push_back(std::move(*reminder));
    } else {
      engine::Log::Warning("NOTIFY:reminder " + std::to_string(index) + " of the schedule is dropped: " + why);
    }
    ++index;
  }
  return out;
}

std::vector<ReminderNotification> LocalNotificationCenter::Load() {
  const std::filesystem::path path = FilePath();
  if (path.empty()) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  if (auto reminders = FromJson(text)) return std::move(*reminders);
  engine::Log::Error("NOTIFY:the schedule file is damaged and is started again: " + path.string());
  return {};
}

bool LocalNotificationCenter::Save(const std::vector<ReminderNotification>& reminders) {
  const std::filesystem::path path = FilePath();
  if (path.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  // Written beside and moved over, so a crash mid-write leaves the old schedule, not half a file.
  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    // The inner block destroys the stream before the rename, so the file is flushed and closed by
    // then.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << ToJson(reminders);
    if (!out) {
      engine::Log::Error("NOTIFY:could not write " + temp.string());
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    engine::Log::Error("NOTIFY:could not replace " + path.string() + ": " + ec.message());
    return false;
  }
  return true;
}

int LocalNotificationCenter::SendNotification(int64_t delaySeconds, std::string_view title,
                                              std::string_view message, engine::Color smallIconColor,
                                              std::string_view smallIcon) {
  if (!HasPlatform()) {
    engine::Log::Error("NOTIFY:no platform to schedule on");
    return 0;
  }
  std::vector<ReminderNotification> reminders = Load();
  int id = 1;
  // One above the highest id on file: 3 and 7 give 8, an empty schedule gives 1. Due reminders
  // still kept in the file count too, so a new one does not share their id.
  for (const ReminderNotification& r : reminders) id = std::max(id, r.id + 1);
  ReminderNotification reminder;
  reminder.id = id;
  reminder.title = std::string(title);
  reminder.message = std::string(message);
  reminder.delaySeconds = delaySeconds;
  // The clock's fraction is dropped before the delay is added: 1000.9 and a delay of 60 give 1060.
  reminder.fireTimeUnix =
      static_cast<int64_t>(std::floor(engine::WallClock::Current().NowUnixSeconds())) + delaySeconds;
  reminder.smallIconColor = smallIconColor;
  reminder.smallIcon = std::string(smallIcon);
  engine::Services::Device().ScheduleNotification(ForPlatform(reminder));
  reminders.push_back(std::move(reminder));
  Save(reminders);
  return id;
}

void LocalNotificationCenter::CancelAllNotifications() {
  if (!HasPlatform()) return;
  engine::Services::Device().CancelAllNotifications();
  const std::filesystem::path path = FilePath();
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return;
  // Only what is still to come is cancelled. A reminder that came due while the game was away
  // has, on a phone, been shown already; the desktop has no service that shows it while the game
  // is closed, so it stays for the front end to show (TakeDue) when the game is back.
  const double now = engine::WallClock::Current().NowUnixSeconds();
  std::vector<ReminderNotification> due;
  for (ReminderNotification& r : Load()) {
    // At now = 1000 a reminder for 1000 stays and one for 1001 goes.
    if (static_cast<double>(r.fireTimeUnix) <= now) due.push_back(std::move(r));
  }
  Save(due);
}

std::vector<ReminderNotification> LocalNotificationCenter::Scheduled() { return Load(); }

void LocalNotificationCenter::RestoreIntoPlatform() {
  if (!HasPlatform()) return;
  const double now = engine::WallClock::Current().NowUnixSeconds();
  for (const ReminderNotification& r : Load()) {
    // Strictly later than now, the opposite of the test in TakeDue, so a due reminder is left for
    // that call instead of being scheduled again.
    if (static_cast<double>(r.fireTimeUnix) > now) engine::Services::Device().ScheduleNotification(ForPlatform(r));
  }
}

std::vector<ReminderNotification> LocalNotificationCenter::TakeDue(double nowUnix) {
  std::vector<ReminderNotification> reminders = Load();
  std::vector<ReminderNotification> due;
  std::vector<ReminderNotification> later;
  for (ReminderNotification& r : reminders) {
    (static_cast<double>(r.fireTimeUnix) <= nowUnix ? due : later).push_back(std::move(r));
  }
  // Writing back only the later ones keeps the next call from returning the same reminders; with
  // nothing due the file is left untouched.
  if (!due.empty()) Save(later);
  return due;
}

}  // namespace Quillet
