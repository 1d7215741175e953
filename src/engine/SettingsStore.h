#pragma once
// Persistent key-value store: string keys to int, float or string values. Every read names
// its default; a key read with a type other than the one it was written with reads the default.
// Implementations: SqliteSettingsStore (the player's real store) and MemorySettingsStore (tests).

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class SettingType { Int, Float, String };

std::string_view ToString(SettingType type);

struct SettingEntry {
  std::string key;
  SettingType type = SettingType::String;
  std::string value;  // as `verbosa-tool store dump` prints it
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;

  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Every write is durable on its own; Save exists for callers that mark a checkpoint.
  virtual void Save() = 0;
  // Empty while what is written reaches lasting storage; otherwise why it does not (the store
  // runs on an in-memory copy, or writes are failing and kept in memory until one succeeds).
  // The game tells the player once.
  virtual std::string SaveProblem() const { return {}; }

  // Every key, sorted by key.
  virtual std::vector<SettingEntry> Entries() const = 0;

  // Writes between BeginTransaction and CommitTransaction are committed together: a process that
  // dies in between keeps none of them. Nested pairs join the outermost one. A store whose
  // single writes cannot be torn apart from each other (memory) needs neither.
  virtual void BeginTransaction() {}
  virtual void CommitTransaction() {}
};

// Begins a transaction on construction and commits it when it goes out of scope.
class StoreTransaction {
 public:
  explicit StoreTransaction(SettingsStore& store) : store_(store) { store_.BeginTransaction(); }
  ~StoreTransaction() { store_.CommitTransaction(); }
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

 private:
  SettingsStore& store_;
};

}  // namespace engine
