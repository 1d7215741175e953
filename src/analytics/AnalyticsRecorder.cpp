/*
 * Turns analytics and attribution events into records, writes them as JSON lines and reads such
 * lines back. The three logging calls each build a record and pass it to Record, which stamps the
 * time, hands the record to the live captures and appends its line to the file under one shared
 * lock. Reading runs the other way, from file to lines to records, and skips what cannot be
 * parsed. A capture also has its own lock, taken after the shared one while recording, so code
 * holding a capture's lock must not start a record.
 */
#include "analytics/AnalyticsRecorder.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Services.h"
#include "engine/WallClock.h"

namespace Quillet {

namespace {

using Json = nlohmann::ordered_json;

// Every record the writer makes begins so ("time" is its first member).
constexpr std::string_view kRecordStart = "{\"time\":";

// One lock for the file and the list of captures: records from several threads land whole and
// in one order.
std::mutex& RecorderMutex() {
  static std::mutex mutex;
  return mutex;
}

// The pointers are not owned: a capture adds itself when constructed and removes itself when
// destroyed. Hold RecorderMutex while using the list.
std::vector<AnalyticsCapture*>& Captures() {
  static std::vector<AnalyticsCapture*> captures;
  return captures;
}

void RotateIfLarge(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // A missing file sets ec and needs no rotation. The size is checked before the append, so a file
  // of 1,048,575 bytes still takes one more record and ends above the limit; the next append then
  // moves it away. If the rename fails, records keep going to the large file.
  if (ec || size < AnalyticsRecorder::kMaxFileBytes) return;
  std::filesystem::path old = path;
  old += ".1";
  std::filesystem::rename(path, old, ec);
  if (ec) engine::Log::Warning("[Firebase]could not rotate " + path.string() + ": " + ec.message());
}

bool AppendLine(const std::filesystem::path& path, const std::string& line) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  RotateIfLarge(path);
  // A process killed mid-line leaves the file without its last newline; the next record starts a
  // line of its own instead of being glued to the cut-off one.
  bool needsNewline = false;
  // This follows the rotation, so it looks at the file the record will really go to. The size test
  // keeps the seek to the last byte away from an empty file.
  if (std::ifstream tail(path, std::ios::binary | std::ios::ate); tail && tail.tellg() > 0) {
    tail.seekg(-1, std::ios::end);
    needsNewline = tail.get() != '\n';
  }
  std::ofstream out(path, std::ios::app | std::ios::binary);
  if (!out) return false;
  if (needsNewline) out << '\n';
  out << line << '\n';
  // Flushing first lets the returned state include a write that fails when the buffer is emptied.
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace

std::string AnalyticsRecord::Text(std::string_view name) const {
  for (const AnalyticsParameter& param : params) {
    if (param.name != name) continue;
    if (const auto* text = std::get_if<std::string>(&param.value)) return *text;
    // The first parameter with the name decides. If it holds a number the answer is empty, even
    // when a later parameter of that name holds text.
    return {};
  }
  return {};
}

std::optional<double> AnalyticsRecord::Number(std::string_view name) const {
  for (const AnalyticsParameter& param : params) {
    if (param.name != name) continue;
    if (const auto* number = std::get_if<double>(&param.value)) return *number;
    return std::nullopt;
  }
  return std::nullopt;
}

void AnalyticsRecorder::LogEvent(std::string_view name, std::vector<AnalyticsParameter> params) {
  Record(AnalyticsRecord{std::string(kAnalytics), std::string(name), std::move(params), 0.0});
}

void AnalyticsRecorder::TrackEvent(std::string_view eventToken) {
  Record(AnalyticsRecord{std::string(kAttribution), "track_event", {{"event_token", std::string(eventToken)}}, 0.0});
}

void AnalyticsRecorder::TrackAdRevenue(std::string_view source, double revenue, std::string_view currency) {
  Record(AnalyticsRecord{std::string(kAttribution),
                         "ad_revenue",
                         {{"source", std::string(source)}, {"revenue", revenue}, {"currency", std::string(currency)}},
                         0.0});
}

std::filesystem::path AnalyticsRecorder::FilePath() {
  if (engine::Services::Current().platform == nullptr) return {};
  const std::string folder = engine::Services::Device().PersistentDataPath();
  if (folder.empty()) return {};
  return std::filesystem::path(folder) / kFileName;
}

std::string AnalyticsRecorder::CheckDependencies() {
  const std::filesystem::path path = FilePath();
  if (path.empty()) return "UnavailableOther";
  std::lock_guard lock(RecorderMutex());
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  // Append mode creates a missing file but leaves existing events untouched, so the check can be
  // repeated at any time.
  std::ofstream probe(path, std::ios::app | std::ios::binary);
  return probe ? "Available" : "UnavailablePermission";
}

void AnalyticsRecorder::Record(AnalyticsRecord record) {
  record.time = engine::WallClock::Current().NowUnixSeconds();
  const std::string line = ToJsonLine(record);
  const std::filesystem::path path = FilePath();
  std::lock_guard lock(RecorderMutex());
  // Captures come before the path check, so they receive records even without a data folder. The
  // lock also keeps a capture from being destroyed while it is being handed a record.
  for (AnalyticsCapture* capture : Captures()) capture->Add(record);
  if (path.empty()) return;
  if (!AppendLine(path, line)) engine::Log::Warning("[Firebase]could not write " + path.string());
}

std::string AnalyticsRecorder::ToJsonLine(const AnalyticsRecord& record) {
  Json params = Json::object();
  for (const AnalyticsParameter& param : record.params) {
    // A repeated parameter name keeps its first position but takes the last value.
    std::visit([&](const auto& value) { params[param.name] = value; }, param.value);
  }
  Json line = Json::object();
  // Members are written in the order they are set here. The time must stay first, because
  // ReadLines finds a glued record by kRecordStart.
  line["time"] = record.time;
  line["service"] = record.service;
  line["event"] = record.event;
  line["params"] = std::move(params);
  // Invalid UTF-8 in a text (a damaged word list, say) is replaced rather than thrown.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<AnalyticsRecord> AnalyticsRecorder::ParseJsonLine(std::string_view line) {
  // With exceptions off, broken text gives a discarded value, which is not an object and so fails
  // the next check.
  const Json json = Json::parse(line, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  const auto service = json.find("service");
  const auto event = json.find("event");
  if (service == json.end() || !service->is_string() || event == json.end() || !event->is_string()) {
    return std::nullopt;
  }
  AnalyticsRecord record;
  record.service = service->get<std::string>();
  record.event = event->get<std::string>();
  if (const auto time = json.find("time"); time != json.end() && time->is_number()) {
    record.time = time->get<double>();
  }
  if (const auto params = json.find("params"); params != json.end() && params->is_object()) {
    for (const auto& [name, value] : params->items()) {
      // Values of other kinds, such as null, true or a nested object, are dropped while the rest
      // of the record is kept. Whole numbers come back as double.
      if (value.is_string()) {
        record.params.push_back({name, value.get<std::string>()});
      } else if (value.is_number()) {
        record.params.push_back({name, value.get<double>()});
      }
    }
  }
  return record;
}

std::vector<AnalyticsRecord> AnalyticsRecorder::ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return ReadLines(text.str());
}

std::vector<AnalyticsRecord> AnalyticsRecorder::ReadLines(std::string_view text) {
  std::vector<AnalyticsRecord> records;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (auto record = ParseJsonLine(line)) {
      records.push_back(std::move(*record));
      continue;
    }
    // A line cut off by a crash may have the next record glued to it (files written before the
    // writer started each record on a fresh line): read on from the next record's start.
    // A few tries at most: a damaged line full of record starts must not cost quadratic time.
    int tries = 0;
    // The search starts at 1 because the parse from 0 has just failed. In
    // {"time":1,"serv{"time":2, followed by the rest of a whole record, the next start is at 15;
    // parsing from there recovers the second record, and the cut-off first one is lost.
    for (size_t start = line.find(kRecordStart, 1); start != std::string_view::npos && tries < 8;
         start = line.find(kRecordStart, start + 1), ++tries) {
      if (auto record = ParseJsonLine(line.substr(start))) {
        records.push_back(std::move(*record));
        break;
      }
    }
  }
  return records;
}

AnalyticsCapture::AnalyticsCapture() {
  std::lock_guard lock(RecorderMutex());
  Captures().push_back(this);
}

AnalyticsCapture::~AnalyticsCapture() {
  std::lock_guard lock(RecorderMutex());
  // Once this returns, Record can no longer reach the capture, so its members may be destroyed.
  std::erase(Captures(), this);
}

std::vector<AnalyticsRecord> AnalyticsCapture::Records() const {
  std::lock_guard lock(mutex_);
  // Returns a copy, so the caller can go through it while other threads keep recording.
  return records_;
}

std::vector<AnalyticsRecord> AnalyticsCapture::Events(std::string_view service, std::string_view event) const {
  std::lock_guard lock(mutex_);
  std::vector<AnalyticsRecord> out;
  for (const AnalyticsRecord& record : records_) {
    if (record.service == service && record.event == event) out.push_back(record);
  }
  return out;
}

void AnalyticsCapture::Clear() {
  std::lock_guard lock(mutex_);
  records_.clear();
}

void AnalyticsCapture::Add(const AnalyticsRecord& record) {
  std::lock_guard lock(mutex_);
  records_.push_back(record);
}

}  // namespace Quillet
