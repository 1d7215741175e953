#include "state/StoredProgressCheck.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/MemorySettingsStore.h"
#include "engine/SettingsStore.h"
#include "state/GUITypedStore.h"
#include "state/GameData.h"

namespace Quillet {
namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
// The largest whole number a float holds exactly next to all smaller ones.
constexpr double kExactFloatInts = 16777216.0;

struct IntRule {
  std::string_view key;
  int min;
  int max;
  int fallback;  // what an unreadable value becomes
};

// The level keys are checked separately (they must agree with each other and the catalogue).
constexpr IntRule kIntRules[] = {
    {GameData::brilliancePointKey, 0, kIntMax, 0},
    {GameData::playingGameCombotKey, 0, kIntMax, 0},
    {GameData::playingGameBrilliancePointKey, 0, kIntMax, 0},
    {GameData::rateFlagKey, 0, 1, 0},
    {"player_Hint_time", 0, kIntMax, 0},
    {"play_before", 0, 1, 1},
    {GameData::coundDownTimeKey, 0, kIntMax, 0},
    {GameData::LAST_DAY, 0, 366, 0},
    {GameData::DAYS_CNT, 0, kIntMax, 0},
    {GameData::REPORT_FULLAD_CNT_KEY, 0, kIntMax, 0},
    {GameData::REPORT_VIDEOAD_CNT_KEY, 0, kIntMax, 0},
    {GameData::GAME_OPEN_COUNT, 0, kIntMax, 0},
    {GameData::pendingPayoutBrillianceKey, 0, kIntMax, 0},
};

struct FloatRule {
  std::string_view key;
  float min;
  float fallback;
};

constexpr FloatRule kFloatRules[] = {
    // Spending never takes the balance below 0 (callers check first).
    {GameData::playerCointKey, 0.0f, GameData::DefaultCoins},
    {GameData::pendingPayoutCoinsKey, 0.0f, 0.0f},
};

std::optional<double> ParseNumber(std::string_view text) {
  double value = 0;
  if (!engine::ParseDecimal(text, value)) return std::nullopt;
  return value;
}

std::string Described(const engine::SettingEntry& entry) {
  return std::string(engine::ToString(entry.type)) + " " + engine::EscapeSettingText(entry.value);
}

void LogRepair(const engine::SettingEntry& entry, const std::string& now) {
  engine::Log::Warning("GameData: repaired the stored \"" + entry.key + "\" (" + Described(entry) + ") to " + now);
}

// What an int key's stored value means as an int: nullopt when it cannot be read as one
// exactly. `clamped` says the number was read but lay outside [min, max].
std::optional<int> ReadInt(const engine::SettingEntry& entry, int min, int max, bool& clamped) {
  clamped = false;
  const std::optional<double> number = ParseNumber(entry.value);
  if (!number || !std::isfinite(*number) || std::trunc(*number) != *number) return std::nullopt;
  // A float's text is exact only within the range where floats hold every whole number.
  if (entry.type == engine::SettingType::Float && std::fabs(*number) > kExactFloatInts) return std::nullopt;
  const double inRange = std::clamp(*number, static_cast<double>(min), static_cast<double>(max));
  clamped = inRange != *number;
  return static_cast<int>(inRange);
}

// The same for a float key. An int converts when the float holds it exactly.
std::optional<float> ReadFloat(const engine::SettingEntry& entry, float min, bool& clamped) {
  clamped = false;
  const std::optional<double> number = ParseNumber(entry.value);
  if (!number || !std::isfinite(*number)) return std::nullopt;
  if (entry.type == engine::SettingType::Int && std::fabs(*number) > kExactFloatInts) return std::nullopt;
  if (*number > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
  const double inRange = std::max(*number, static_cast<double>(min));
  clamped = inRange != *number;
  return static_cast<float>(inRange);
}

int RepairInts(engine::SettingsStore& store, const std::map<std::string, engine::SettingEntry, std::less<>>& entries) {
  int repaired = 0;
  for (const IntRule& rule : kIntRules) {
    const auto it = entries.find(rule.key);
    if (it == entries.end()) continue;
    const engine::SettingEntry& entry = it->second;
    bool clamped = false;
    const std::optional<int> value = ReadInt(entry, rule.min, rule.max, clamped);
    if (value && !clamped && entry.type == engine::SettingType::Int) continue;
    const int now = value.value_or(rule.fallback);
    store.SetInt(rule.key, now);
    LogRepair(entry, "int " + std::to_string(now));
    ++repaired;
  }
  return repaired;
}

int RepairFloats(engine::SettingsStore& store,
                 const std::map<std::string, engine::SettingEntry, std::less<>>& entries) {
  int repaired = 0;
  for (const FloatRule& rule : kFloatRules) {
    const auto it = entries.find(rule.key);
    if (it == entries.end()) continue;
    const engine::SettingEntry& entry = it->second;
    bool clamped = false;
    const std::optional<float> value = ReadFloat(entry, rule.min, clamped);
    if (value && !clamped && entry.type == engine::SettingType::Float) continue;
    const float now = value.value_or(rule.fallback);
    store.SetFloat(rule.key, now);
    LogRepair(entry, "float " + engine::FormatSettingFloat(now));
    ++repaired;
  }
  return repaired;
}

// The two level keys hold a level from 1 up, and the same one. A key that cannot be read takes
// the other's level; when both can be read and differ, the higher wins (progress is not taken
// away). A key that is absent stays absent.
int RepairLevels(engine::SettingsStore& store,
                 const std::map<std::string, engine::SettingEntry, std::less<>>& entries) {
  const std::string_view keys[] = {GameData::currentUnlockLevelKey, GameData::lastPlayingLevelOrderKey};
  const engine::SettingEntry* stored[2] = {nullptr, nullptr};
  std::optional<int> levels[2];
  bool exact[2] = {false, false};
  for (int i = 0; i < 2; ++i) {
    const auto it = entries.find(keys[i]);
    if (it == entries.end()) continue;
    stored[i] = &it->second;
    bool clamped = false;
    levels[i] = ReadInt(it->second, 1, kIntMax, clamped);
    exact[i] = levels[i] && !clamped && it->second.type == engine::SettingType::Int;
  }
  const int level = std::max(levels[0].value_or(1), levels[1].value_or(1));
  int repaired = 0;
  for (int i = 0; i < 2; ++i) {
    if (stored[i] == nullptr || (exact[i] && levels[i] == level)) continue;
    store.SetInt(keys[i], level);
    LogRepair(*stored[i], "int " + std::to_string(level));
    ++repaired;
  }
  return repaired;
}

}  // namespace

int StoredProgressCheck::Run() {
  engine::SettingsStore& store = GUITypedStore::Store();
  std::map<std::string, engine::SettingEntry, std::less<>> entries;
  for (engine::SettingEntry& entry : store.Entries()) {
    std::string key = entry.key;
    entries.emplace(std::move(key), std::move(entry));
  }
  engine::StoreTransaction commit(store);
  return RepairLevels(store, entries) + RepairInts(store, entries) + RepairFloats(store, entries);
}

int32_t StoredProgressCheck::LastPlayableOrder(int32_t levelCount) { return std::max<int32_t>(1, levelCount - 3); }

bool StoredProgressCheck::FitLevelsToCatalogue(int32_t levelCount) {
  if (levelCount <= 0) return false;  // no catalogue: nothing to fit to
  engine::SettingsStore& store = GUITypedStore::Store();
  const int reached = std::max(store.GetInt(GameData::currentUnlockLevelKey, 1),
                               store.GetInt(GameData::lastPlayingLevelOrderKey, 1));
  if (reached <= levelCount) return false;
  const int32_t level = LastPlayableOrder(levelCount);
  {
    engine::StoreTransaction commit(store);
    store.SetInt(GameData::currentUnlockLevelKey, level);
    store.SetInt(GameData::lastPlayingLevelOrderKey, level);
  }
  engine::Log::Warning("GameData: the stored level " + std::to_string(reached) + " is past the " +
                       std::to_string(levelCount) + " levels of the catalogue; set to level " + std::to_string(level));
  return true;
}

}  // namespace Quillet
