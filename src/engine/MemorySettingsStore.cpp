/*
 * Keeps settings in one sorted map from key to a variant of int, float or string, with a mutex
 * held for the whole of each store call. Values are copied in and out, so no caller holds a
 * reference into the map once the lock is released. A write sets both value and type, a typed read
 * accepts only that type, and the listing turns each value into text.
 */
#include "engine/MemorySettingsStore.h"

#include "engine/NumberText.h"

namespace engine {

std::string_view ToString(SettingType type) {
  switch (type) {
    case SettingType::Int: return "int";
    case SettingType::Float: return "float";
    case SettingType::String: return "string";
  }
  // Reached only by a value outside the enum; the switch has no default case.
  return "string";
}

std::string FormatSettingFloat(float value) { return ShortestText(value); }

// The backslash itself is escaped so the result stays unambiguous: a stored backslash followed by
// the letter n gives two backslashes and n, while a line feed gives one backslash and n.
std::string EscapeSettingText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
  return out;
}

int MemorySettingsStore::GetInt(std::string_view key, int defaultValue) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // Types are not converted: after SetFloat("volume", 1), GetInt("volume", 7) returns 7, although
  // HasKey("volume") is true.
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

float MemorySettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : defaultValue;
}

std::string MemorySettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

void MemorySettingsStore::SetInt(std::string_view key, int value) {
  std::lock_guard lock(mutex_);
  // Replaces a value of another type too, so a key has one type at a time.
  values_.insert_or_assign(std::string(key), Value{value});
}

void MemorySettingsStore::SetFloat(std::string_view key, float value) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(std::string(key), Value{value});
}

void MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(std::string(key), Value{std::string(value)});
}

bool MemorySettingsStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

void MemorySettingsStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemorySettingsStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  values_.clear();
}

// Entries come out in key order because the map is sorted. String values are given as stored;
// escaping is left to whoever prints them.
std::vector<SettingEntry> MemorySettingsStore::Entries() const {
  std::lock_guard lock(mutex_);
  std::vector<SettingEntry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      entries.push_back({key, SettingType::Int, std::to_string(*i)});
    } else if (const float* f = std::get_if<float>(&value)) {
      entries.push_back({key, SettingType::Float, FormatSettingFloat(*f)});
    } else {
      entries.push_back({key, SettingType::String, std::get<std::string>(value)});
    }
  }
  return entries;
}

}  // namespace engine
