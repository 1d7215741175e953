#pragma once
// Typed access to the player's settings store: booleans, 64-bit integers and dates on top of the
// store's ints, floats and strings. The store is the one the program installed in
// engine::Services, so class-wide readers work before any manager has woken.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/SettingsStore.h"
#include "engine/WallClock.h"

namespace Quillet {

class GUITypedStore {
 public:
  // The installed store; if the program has not installed one yet, a process-wide in-memory
  // store serves (and the slip is logged once) rather than a crash.
  static engine::SettingsStore& Store();

  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetLong(std::string_view key, int64_t value);
  // A text that is not a decimal 64-bit number reads as the default (and is logged).
  static int64_t GetLong(std::string_view key, int64_t defaultValue = 0);
  static void SetDate(std::string_view key, const engine::LocalDateTime& value);
  // Empty or absent reads the default; so does a text that is not a date (logged).
  static engine::LocalDateTime GetDate(std::string_view key, const engine::LocalDateTime& defaultValue);
  static void SetBool(std::string_view key, bool value);
  static bool GetBool(std::string_view key, bool defaultValue = false);

  static void DeleteKey(std::string_view key);
  static void DeleteKeys(std::span<const std::string_view> keys);
  static bool HasKey(std::string_view key);
  static void Clear();
  static void Save();

  // The stored forms, for tools and for other readers of the same keys.
  // en-US general form: 11/5/2024 3:07:09 PM (no leading zeros on month, day and hour).
  static std::string FormatDate(const engine::LocalDateTime& value);
  static std::optional<engine::LocalDateTime> ParseDate(std::string_view text);
  static std::optional<int64_t> ParseLong(std::string_view text);
};

}  // namespace Quillet
