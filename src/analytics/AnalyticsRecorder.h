#pragma once
// The game's own analytics and attribution services. Instead of sending events to outside SDKs,
// every event is appended as one JSON line to "analytics_events.jsonl" in the player's data
// folder, so what the game reports (the event catalogue) can be read on the machine:
//
//   {"time":1700000000.0,"service":"analytics","event":"levels","params":{"type":"10"}}
//   {"time":1700000000.0,"service":"attribution","event":"track_event","params":{"event_token":"k3m9qa"}}
//
// Tests read what was recorded through an AnalyticsCapture. Safe to call from any thread (paid
// ad impressions are reported on ad SDK threads). A file that cannot be written loses the event
// with a log line; analytics never affects play.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Quillet {

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;

  friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

struct AnalyticsRecord {
  std::string service;  // "analytics" or "attribution"
  std::string event;
  std::vector<AnalyticsParameter> params;
  double time = 0.0;  // wall clock, seconds since the epoch

  // The text value of a parameter ("" when absent or a number).
  std::string Text(std::string_view name) const;
  // The number value of a parameter (nullopt when absent or a text).
  std::optional<double> Number(std::string_view name) const;
};

class AnalyticsRecorder {
 public:
  static constexpr std::string_view kFileName = "analytics_events.jsonl";
  // Past this size the file is moved to "analytics_events.jsonl.1" (replacing an older one) and
  // a new one is started, so a long-lived install keeps at most two files' worth.
  static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

  static constexpr std::string_view kAnalytics = "analytics";
  static constexpr std::string_view kAttribution = "attribution";

  // Analytics: one event with its parameters, in order.
  static void LogEvent(std::string_view name, std::vector<AnalyticsParameter> params);
  // Attribution: a tracked event given by its token.
  static void TrackEvent(std::string_view eventToken);
  // Attribution: one ad-revenue record.
  static void TrackAdRevenue(std::string_view source, double revenue, std::string_view currency);

  // The dependency check of the analytics service: "Available" when events can be written to the
  // data folder, otherwise the name of what is missing ("UnavailablePermission" for a folder that
  // cannot be written, "UnavailableOther" when the program has no data folder).
  static std::string CheckDependencies();

  // The events file in the data folder; empty when the program installed no platform.
  static std::filesystem::path FilePath();
  static std::string ToJsonLine(const AnalyticsRecord& record);
  // nullopt for a line that is not such a record.
  static std::optional<AnalyticsRecord> ParseJsonLine(std::string_view line);
  // Every readable record of a file, oldest first (unreadable lines are skipped).
  static std::vector<AnalyticsRecord> ReadFile(const std::filesystem::path& path);
  // The same over a file's text.
  static std::vector<AnalyticsRecord> ReadLines(std::string_view text);

 private:
  static void Record(AnalyticsRecord record);
};

// Collects every record made while it lives (tests).
class AnalyticsCapture {
 public:
  AnalyticsCapture();
  ~AnalyticsCapture();
  AnalyticsCapture(const AnalyticsCapture&) = delete;
  AnalyticsCapture& operator=(const AnalyticsCapture&) = delete;

  std::vector<AnalyticsRecord> Records() const;
  // Records of that service and event name.
  std::vector<AnalyticsRecord> Events(std::string_view service, std::string_view event) const;
  void Clear();

 private:
  friend class AnalyticsRecorder;
  void Add(const AnalyticsRecord& record);

  mutable std::mutex mutex_;
  std::vector<AnalyticsRecord> records_;
};

}  // namespace Quillet
