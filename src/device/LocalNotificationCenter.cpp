#include "device/LocalNotificationCenter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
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

bool HasPlatform() { return engine::Services::Current().platform != nullptr; }

engine::LocalNotification ForPlatform(const ReminderNotification& reminder) {
  return engine::LocalNotification{reminder.id, reminder.title, reminder.message, reminder.fireTimeUnix};
}

}  // namespace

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
  return Json{{"notifications", std::move(list)}}.dump(2, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::vector<ReminderNotification>> LocalNotificationCenter::FromJson(std::string_view text) {
  const Json doc = Json::parse(text, nullptr, false);
  if (!doc.is_object()) return std::nullopt;
  const auto list = doc.find("notifications");
  if (list == doc.end() || !list->is_array()) return std::nullopt;
  std::vector<ReminderNotification> out;
  for (const Json& item : *list) {
    if (!item.is_object()) continue;
    const auto id = item.find("id");
    const auto fire = item.find("fire_time");
    if (id == item.end() || !id->is_number_integer() || fire == item.end() || !fire->is_number_integer()) continue;
    ReminderNotification r;
    r.id = id->get<int>();
    r.fireTimeUnix = fire->get<int64_t>();
    r.title = item.value("title", std::string());
    r.message = item.value("message", std::string());
    r.delaySeconds = item.value("delay_seconds", int64_t{0});
    r.smallIcon = item.value("small_icon", std::string());
    r.largeIcon = item.value("large_icon", std::string());
    if (const auto color = item.find("small_icon_color");
        color != item.end() && color->is_array() && color->size() == 4 &&
        std::all_of(color->begin(), color->end(), [](const Json& c) { return c.is_number(); })) {
      r.smallIconColor = {(*color)[0].get<float>(), (*color)[1].get<float>(), (*color)[2].get<float>(),
                          (*color)[3].get<float>()};
    }
    out.push_back(std::move(r));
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
  for (const ReminderNotification& r : reminders) id = std::max(id, r.id + 1);
  ReminderNotification reminder;
  reminder.id = id;
  reminder.title = std::string(title);
  reminder.message = std::string(message);
  reminder.delaySeconds = delaySeconds;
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
  if (!path.empty() && std::filesystem::exists(path, ec)) Save({});
}

std::vector<ReminderNotification> LocalNotificationCenter::Scheduled() { return Load(); }

void LocalNotificationCenter::RestoreIntoPlatform() {
  if (!HasPlatform()) return;
  const double now = engine::WallClock::Current().NowUnixSeconds();
  for (const ReminderNotification& r : Load()) {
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
  if (!due.empty()) Save(later);
  return due;
}

}  // namespace Quillet
