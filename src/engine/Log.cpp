/*
 * Sends log lines at or above a minimum level to stderr and to registered sinks, and offers a sink
 * that records lines and a helper that shortens text. One process-wide state serves the logger:
 * its mutex guards the sink list, while the level and console switch are atomics read without it.
 * A LogCapture stays registered for its lifetime and guards its lines with a separate mutex.
 */
#include "engine/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  std::atomic<int> minLevel{static_cast<int>(LogLevel::Debug)};
  std::atomic<bool> console{true};
};

// Built on first use, so logging during static initialisation finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

std::string_view ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  if (static_cast<int>(level) < state.minLevel.load()) return;
  // Sinks are copied under the lock and called after it is released, so a sink may itself add or
  // remove sinks without deadlock. One removed meanwhile can still receive this line.
  std::vector<Sink> sinks;
  {
    std::lock_guard lock(state.mutex);
    sinks.reserve(state.sinks.size());
    for (const auto& entry : state.sinks) sinks.push_back(entry.second);
  }
  if (state.console.load()) {
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(ToString(level).size()), ToString(level).data(),
                 static_cast<int>(text.size()), text.data());
  }
  for (const auto& sink : sinks) sink(level, text);
}

void Log::SetMinLevel(LogLevel level) { State().minLevel = static_cast<int>(level); }
void Log::SetConsole(bool enabled) { State().console = enabled; }

int Log::AddSink(Sink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  const int id = state.nextId++;
  state.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture() {
  // The sink captures a copy of state_, not this, because a Write already under way may call it
  // after RemoveSink.
  sinkId_ = Log::AddSink([state = state_](LogLevel level, std::string_view text) {
    std::lock_guard lock(state->mutex);
    state->lines.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

std::vector<LogCapture::Line> LogCapture::Lines() const {
  std::lock_guard lock(state_->mutex);
  return state_->lines;
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts matching lines, not occurrences; an empty fragment matches every line.
size_t LogCapture::Count(std::string_view fragment) const {
  std::lock_guard lock(state_->mutex);
  return static_cast<size_t>(std::count_if(state_->lines.begin(), state_->lines.end(), [&](const Line& line) {
    return line.text.find(fragment) != std::string::npos;
  }));
}

void LogCapture::Clear() {
  std::lock_guard lock(state_->mutex);
  state_->lines.clear();
}

std::string LogExcerpt(std::string_view text, size_t limit) {
  const bool cut = text.size() > limit;
  // With limit 4, the six bytes of "caféx" would be cut inside the "é", so end steps back to 3 and
  // the result is "caf... (6 bytes)".
  size_t end = cut ? limit : text.size();
  // Back to the start of a UTF-8 sequence, so the excerpt never ends in half a letter.
  if (cut) {
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  }
  std::string out(text.substr(0, end));
  for (char& c : out) {
    // Without the cast, UTF-8 bytes would be negative where char is signed, and so be blanked as
    // control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  if (cut) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace engine
