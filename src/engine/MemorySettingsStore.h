#pragma once
// In-memory settings store for tests and for running without a data folder.

#include <map>
#include <mutex>
#include <variant>

#include "engine/SettingsStore.h"

namespace engine {

class MemorySettingsStore final : public SettingsStore {
 public:
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void Save() override {}
  std::vector<SettingEntry> Entries() const override;

 private:
  using Value = std::variant<int, float, std::string>;
  mutable std::mutex mutex_;
  std::map<std::string, Value, std::less<>> values_;
};

// Formats a float the way `store dump` prints it: the shortest text that reads back the same.
std::string FormatSettingFloat(float value);

// Escapes a stored text for one-line-per-key listings: backslash as \\, tab as \t, carriage
// return as \r, line feed as \n (`verbosa-tool store dump` and the script runner's expect-store).
std::string EscapeSettingText(std::string_view text);

}  // namespace engine
