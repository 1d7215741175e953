// verbosa-tool analytics events | catalogue, notify list: read what the game reported to its
// analytics and attribution services and the reminders it has scheduled, from a data folder.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <variant>

#include "ToolCommand.h"
#include "analytics/AnalyticsRecorder.h"
#include "device/LocalNotificationCenter.h"

namespace {

namespace fs = std::filesystem;

// Parses `--data-dir DIR` and checks the folder; 0 when fine, else the exit status.
int DataDir(const tool::Args& args, const std::string& usage, fs::path& dir) {
  tool::Options options;
  std::string error;
  if (!tool::ParseOptions(args, {"data-dir"}, {}, options, error)) return tool::Fail(error + "; usage: " + usage);
  if (!options.Has("data-dir") || !options.positional.empty()) return tool::Fail("usage: " + usage);
  dir = options.Get("data-dir");
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return tool::Fail("no folder " + dir.string());
  return 0;
}

std::string ValueText(const Quillet::AnalyticsParameter& param) {
  if (const auto* text = std::get_if<std::string>(&param.value)) return *text;
  std::ostringstream out;
  out << std::get<double>(param.value);
  return out.str();
}

const char* kEventsUsage = "analytics events --data-dir DIR";
const char* kCatalogueUsage = "analytics catalogue --data-dir DIR";
const char* kNotifyUsage = "notify list --data-dir DIR";

// One record a line: time, service, event, then name=value for each parameter.
int RunEvents(const tool::Args& args) {
  fs::path dir;
  if (const int status = DataDir(args, kEventsUsage, dir); status != 0) return status;
  for (const Quillet::AnalyticsRecord& record :
       Quillet::AnalyticsRecorder::ReadFile(dir / Quillet::AnalyticsRecorder::kFileName)) {
    std::cout << static_cast<long long>(record.time) << ' ' << record.service << ' ' << record.event;
    for (const auto& param : record.params) std::cout << ' ' << param.name << '=' << ValueText(param);
    std::cout << '\n';
  }
  return 0;
}

// Each service and event seen, with its count and parameter names.
int RunCatalogue(const tool::Args& args) {
  fs::path dir;
  if (const int status = DataDir(args, kCatalogueUsage, dir); status != 0) return status;
  struct Entry {
    int count = 0;
    std::set<std::string> params;
  };
  std::map<std::pair<std::string, std::string>, Entry> catalogue;
  for (const Quillet::AnalyticsRecord& record :
       Quillet::AnalyticsRecorder::ReadFile(dir / Quillet::AnalyticsRecorder::kFileName)) {
    Entry& entry = catalogue[{record.service, record.event}];
    ++entry.count;
    for (const auto& param : record.params) entry.params.insert(param.name);
  }
  for (const auto& [key, entry] : catalogue) {
    std::cout << key.first << ' ' << key.second << ' ' << entry.count;
    bool first = true;
    for (const std::string& name : entry.params) {
      std::cout << (first ? ' ' : ',') << name;
      first = false;
    }
    std::cout << '\n';
  }
  return 0;
}

// The kept reminders: id, firing time (seconds since the epoch), title and message.
int RunNotifyList(const tool::Args& args) {
  fs::path dir;
  if (const int status = DataDir(args, kNotifyUsage, dir); status != 0) return status;
  const fs::path file = dir / Quillet::LocalNotificationCenter::kFileName;
  std::error_code ec;
  if (!fs::exists(file, ec)) return 0;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const auto reminders = Quillet::LocalNotificationCenter::FromJson(text.str());
  if (!reminders) return tool::Fail("not a reminder schedule: " + file.string());
  for (const auto& r : *reminders) {
    std::cout << r.id << ' ' << r.fireTimeUnix << ' ' << r.title << " | " << r.message << '\n';
  }
  return 0;
}

const tool::Registration eventsReg{"analytics events", kEventsUsage, "list the analytics and attribution events",
                                   &RunEvents};
const tool::Registration catalogueReg{"analytics catalogue", kCatalogueUsage,
                                      "each event reported, with its count and parameters", &RunCatalogue};
const tool::Registration notifyReg{"notify list", kNotifyUsage, "list the scheduled reminders", &RunNotifyList};

}  // namespace
