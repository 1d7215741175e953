/*
 * Turns typed reads and writes into calls on the settings store, which Store() looks up anew for
 * each call. Long integers and dates are kept as text and parsed back, and a bool is kept as the
 * int 1 or 0. Text that does not parse is logged and the caller's default is returned. ParseDate
 * walks its text with a Cursor, while ParseLong hands it to from_chars.
 */
#include "state/GUITypedStore.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <mutex>

#include "engine/Log.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Services.h"

namespace Quillet {
namespace {

// The static store lasts for the rest of the process, so later calls see values set here. Nothing
// in this code copies them into a store installed afterwards.
engine::SettingsStore& FallbackStore() {
  static engine::MemorySettingsStore store;
  static std::once_flag logged;
  std::call_once(logged, [] { engine::Log::Error("GUITypedStore: no settings store installed; keeping values in memory"); });
  return store;
}

// A small cursor over a date text.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  // The casts to unsigned char matter here and below: the cctype functions are undefined for
  // negative char values.
  void SkipSpaces() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  bool AtEnd() const { return pos_ >= text_.size(); }
  bool Accept(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  // Up to `maxDigits` decimal digits, at least one.
  std::optional<int> Number(size_t maxDigits) {
    // Digits beyond maxDigits stay unread: Number(2) on "123" gives 12 and leaves "3", so an
    // Accept('/') after it fails.
    size_t end = pos_;
    while (end < text_.size() && end - pos_ < maxDigits && std::isdigit(static_cast<unsigned char>(text_[end]))) {
      ++end;
    }
    if (end == pos_) return std::nullopt;
    int value = 0;
    // The result needs no check: the range holds only digits, and the callers ask for at most 7,
    // which fit an int.
    std::from_chars(text_.data() + pos_, text_.data() + end, value);
    pos_ = end;
    return value;
  }
  std::string_view Rest() const { return text_.substr(pos_); }
  void Skip(size_t n) { pos_ += n; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

engine::SettingsStore& GUITypedStore::Store() {
  return engine::Services::HasStore() ? engine::Services::Store() : FallbackStore();
}

void GUITypedStore::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
std::string GUITypedStore::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
void GUITypedStore::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
float GUITypedStore::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void GUITypedStore::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
int GUITypedStore::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }

void GUITypedStore::SetLong(std::string_view key, int64_t value) { Store().SetString(key, std::to_string(value)); }

int64_t GUITypedStore::GetLong(std::string_view key, int64_t defaultValue) {
  // The default travels as text too, so an absent key parses back to it without logging an error.
  const std::string text = Store().GetString(key, std::to_string(defaultValue));
  if (const auto value = ParseLong(text)) return *value;
  // A damaged value must not take the game down; the default keeps it going.
  engine::Log::Error("GUITypedStore: \"" + std::string(key) + "\" is not a 64-bit number: \"" + text + "\"");
  return defaultValue;
}

void GUITypedStore::SetDate(std::string_view key, const engine::LocalDateTime& value) {
  Store().SetString(key, FormatDate(value));
}

engine::LocalDateTime GUITypedStore::GetDate(std::string_view key, const engine::LocalDateTime& defaultValue) {
  const std::string text = Store().GetString(key, "");
  if (text.empty()) return defaultValue;
  if (const auto value = ParseDate(text)) return *value;
  engine::Log::Error("GUITypedStore: \"" + std::string(key) + "\" is not a date: \"" + text + "\"");
  return defaultValue;
}

void GUITypedStore::SetBool(std::string_view key, bool value) { Store().SetInt(key, value ? 1 : 0); }

bool GUITypedStore::GetBool(std::string_view key, bool defaultValue) {
  // Only a stored 1 is true; another number, such as 2, reads as false.
  return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void GUITypedStore::DeleteKey(std::string_view key) { Store().DeleteKey(key); }

void GUITypedStore::DeleteKeys(std::span<const std::string_view> keys) {
  for (const std::string_view key : keys) Store().DeleteKey(key);
}

bool GUITypedStore::HasKey(std::string_view key) { return Store().HasKey(key); }
void GUITypedStore::Clear() { Store().DeleteAll(); }
void GUITypedStore::Save() { Store().Save(); }

std::string GUITypedStore::FormatDate(const engine::LocalDateTime& value) {
  // Hours 0 and 12 both show as 12 and differ only in AM or PM; hour 15 shows as 3 PM.
  const int hour12 = value.hour % 12 == 0 ? 12 : value.hour % 12;
  char buffer[64];
  const int written = std::snprintf(buffer, sizeof buffer, "%d/%d/%d %d:%02d:%02d %s", value.month, value.day,
                                    value.year, hour12, value.minute, value.second, value.hour < 12 ? "AM" : "PM");
  // A negative return means snprintf failed; the text is then empty, which GetDate reads as no
  // date stored.
  return std::string(buffer, written > 0 ? static_cast<size_t>(written) : 0);
}

std::optional<engine::LocalDateTime> GUITypedStore::ParseDate(std::string_view text) {
  Cursor in(text);
  engine::LocalDateTime result;
  in.SkipSpaces();
  const auto month = in.Number(2);
  if (!month || !in.Accept('/')) return std::nullopt;
  const auto day = in.Number(2);
  if (!day || !in.Accept('/')) return std::nullopt;
  const auto year = in.Number(4);
  if (!year) return std::nullopt;
  result.year = *year;
  result.month = *month;
  result.day = *day;
  in.SkipSpaces();
  // The time is optional: a date alone leaves hour, minute and second as LocalDateTime starts
  // them.
  if (!in.AtEnd()) {
    const auto hour = in.Number(2);
    if (!hour || !in.Accept(':')) return std::nullopt;
    const auto minute = in.Number(2);
    if (!minute) return std::nullopt;
    int second = 0;
    if (in.Accept(':')) {
      const auto parsed = in.Number(2);
      if (!parsed) return std::nullopt;
      second = *parsed;
      // Fractions of a second are not kept.
      if (in.Accept('.') && !in.Number(7)) return std::nullopt;
    }
    in.SkipSpaces();
    int hour24 = *hour;
    // At the end of the text this is empty, so neither marker matches and the hour is taken as a
    // 24-hour one: "15:07" gives 15.
    const std::string_view rest = in.Rest().substr(0, 2);
    const bool am = EqualsIgnoreCase(rest, "AM");
    const bool pm = EqualsIgnoreCase(rest, "PM");
    if (am || pm) {
      if (*hour < 1 || *hour > 12) return std::nullopt;
      // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
      hour24 = *hour % 12 + (pm ? 12 : 0);
      in.Skip(2);
      in.SkipSpaces();
    }
    result.hour = hour24;
    result.minute = *minute;
    result.second = second;
  }
  // Text left over is refused, and IsValid has to judge the ranges because Number limits only the
  // count of digits: an hour of 99 gets this far.
  if (!in.AtEnd() || !result.IsValid()) return std::nullopt;
  return result;
}

std::optional<int64_t> GUITypedStore::ParseLong(std::string_view text) {
  size_t begin = 0;
  if (!text.empty() && text.front() == '+') begin = 1;  // a leading plus sign is still a number
  int64_t value = 0;
  const char* first = text.data() + begin;
  const char* last = text.data() + text.size();
  // from_chars accepts a leading minus but no plus and no spaces, which is why the plus is stepped
  // over above.
  const auto result = std::from_chars(first, last, value);
  // from_chars stops at the first character it cannot use and still reports success, so "12x" is
  // caught only by comparing the end pointer. A value beyond 64 bits sets the error code.
  if (result.ec != std::errc{} || result.ptr != last || first == last) return std::nullopt;
  return value;
}

}  // namespace Quillet
