#pragma once
// The player's real settings store: one SQLite file ("settings.db") in the data folder, one row a
// key with its type and value. Every write is its own committed transaction, so the game can be
// killed at any moment without losing what it had written. The game and `verbosa-tool store ...`
// may have the file open at the same time; SQLite's locking with a busy timeout keeps them apart.
//
// Opening never throws and never crashes the game: a folder that cannot be written, or a file
// that cannot be opened, is reported by Open() and the log, and the store then keeps its values
// in memory for this run. A damaged file is moved aside (renamed with a ".corrupt" suffix, never
// deleted) and a fresh store is started in its place, unless the caller asks to be told instead.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/SettingsStore.h"

namespace desktop {

struct SqliteStoreOptions {
  // How long a statement waits for another process's lock before it gives up.
  int busyTimeoutMs = 2000;
  // Create the data folder and the file when they do not exist yet.
  bool createIfMissing = true;
  // A damaged file is moved aside and a fresh store started (the game's choice). When false,
  // Open() reports the damage and leaves the file as it is (what an inspection tool wants).
  bool setAsideDamagedFile = true;
};

class SqliteSettingsStore final : public engine::SettingsStore {
 public:
  static constexpr const char* kFileName = "settings.db";

  SqliteSettingsStore();
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  // Opens (creating if allowed) DATA_DIR/settings.db. Returns an empty string on success, or
  // the reason it could not open; in that case reads and writes go to memory for this run.
  // A damaged file that was moved aside still counts as success (the fresh store is open);
  // SetAsidePath() then names where the old file went.
  std::string Open(const std::filesystem::path& dataDir, const SqliteStoreOptions& options = {});
  void Close();

  bool IsOpen() const;
  const std::string& OpenError() const;
  const std::filesystem::path& FilePath() const;
  const std::filesystem::path& SetAsidePath() const;
  // The error of the most recent read or write that failed on the file (busy past the timeout,
  // disk full...), or empty when the most recent one succeeded.
  std::string LastError() const;
  // "ok", or the problems SQLite's integrity check found.
  std::string CheckIntegrity() const;

  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  // Copies the write-ahead log into the database file and syncs it, so that what was written
  // also survives a power cut. Called when the game goes to the background or quits.
  void Save() override;
  std::vector<engine::SettingEntry> Entries() const override;
  void BeginTransaction() override;
  void CommitTransaction() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace desktop
