#pragma once
// Debug log with levels. Sinks receive every line at or above the minimum level; tests
// attach a LogCapture to read what was written. Safe to call from any thread.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

std::string_view ToString(LogLevel level);

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view text);
  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }

  // Lines below this level are dropped before they reach any sink.
  static void SetMinLevel(LogLevel level);
  // Whether lines also go to standard error (on by default; the headless runner turns it off
  // unless asked for).
  static void SetConsole(bool enabled);

  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// A text from outside (a server's answer, a file) as a log line shows it: whole when it has at
// most `limit` bytes, otherwise its first `limit` bytes (cut at a letter's boundary) and its size.
// Line breaks and other control characters become spaces, so one answer is one log line.
std::string LogExcerpt(std::string_view text, size_t limit = 200);

// Collects every line written while it lives. Used by tests and by the script player's
// expect-log.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> Lines() const;
  bool Contains(std::string_view fragment) const;
  size_t Count(std::string_view fragment) const;
  void Clear();

 private:
  struct Lines_ {
    std::mutex mutex;
    std::vector<Line> lines;
  };
  // Shared with the sink: another thread may be writing a line it took the sink for just as
  // the capture goes, and that line must land in memory that still exists.
  std::shared_ptr<Lines_> state_ = std::make_shared<Lines_>();
  int sinkId_ = 0;
};

}  // namespace engine
