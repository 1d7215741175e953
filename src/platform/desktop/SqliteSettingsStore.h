#pragma once
// The player's real settings store: one SQLite file ("settings.db") in the data folder, one row a
// key with its type and value. Every write is its own committed transaction, so the game can be
// killed at any moment without losing what it had written. The game and `verbosa-tool store ...`
// may have the file open at the same time; SQLite's locking with a busy timeout keeps them apart.
//
// Opening never throws and never crashes the game: a folder that cannot be written, or a file
// that cannot be opened, is reported by Open() and the log, and the store then keeps its values
// in memory for this run, starting from whatever of the file could still be read. A write that
// fails later (a full disk) is kept in memory, read back from there, and tried again with the
// next write and at Save, so nothing the game has shown is taken back.
//
// Opening runs SQLite's full integrity check (the store is small). A damaged file is moved aside
// (renamed "settings.db.corrupt-<date>", never deleted) and the last good copy is put in its
// place: "settings.db.bak", made with SQLite's online backup after every open that found the
// file sound. Without a good copy a fresh store starts. An inspection tool can ask to be told of
// damage instead.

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
  // A damaged file is moved aside and the last good copy (or a fresh store) put in its place,
  // and a sound file is copied to the backup (the game's choice). When false, Open() reports the
  // damage and leaves the file as it is, and no backup is made (what an inspection tool wants).
  bool setAsideDamagedFile = true;
  // A cap on the file's size in database pages (0: none). Past it a write fails as on a full
  // disk, so a store gone haywire cannot fill the player's disk.
  long long maxPages = 0;
};

class SqliteSettingsStore final : public engine::SettingsStore {
 public:
  static constexpr const char* kFileName = "settings.db";
  static constexpr const char* kBackupFileName = "settings.db.bak";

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
  // True when this open put the last good copy in place of a damaged file.
  bool RestoredFromBackup() const;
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
  std::string SaveProblem() const override;
  std::vector<engine::SettingEntry> Entries() const override;
  void BeginTransaction() override;
  void CommitTransaction() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace desktop
