#include "platform/desktop/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <variant>

#include "engine/Log.h"
#include "engine/MemorySettingsStore.h"

namespace desktop {
using engine::FormatSettingFloat;
using engine::Log;
using engine::MemorySettingsStore;
using engine::SettingEntry;
using engine::SettingType;
using engine::ToString;

namespace fs = std::filesystem;

namespace {

// Durability: WAL journal with synchronous=NORMAL. A commit appends the change to the
// write-ahead log with write() before the call returns, so once SetX() returns the data sits in
// the operating system's file cache and survives the process being killed at any instant. The
// log's frames carry checksums and the log is synced before every checkpoint copies it into the
// database, so a write torn by a crash or power cut is recognised and dropped on recovery and
// never corrupts the file. FULL would add an fsync to every single write on the main thread (tens
// of milliseconds on phone flash, several writes per found word) only to also keep the very last
// writes through a power cut; Save(), which the game calls when it goes to the background or
// quits, checkpoints and syncs instead.
constexpr const char* kSynchronousSql = "PRAGMA synchronous=NORMAL";
constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    // No declared type: SQLite keeps each value exactly as bound (INTEGER, REAL, TEXT).
    " value"
    ") WITHOUT ROWID";

constexpr const char* kGetSql = "SELECT type, value FROM settings WHERE key = ?1";
constexpr const char* kPutSql =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kHasSql = "SELECT 1 FROM settings WHERE key = ?1";
constexpr const char* kDeleteSql = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM settings";
constexpr const char* kEntriesSql = "SELECT key, type, value FROM settings ORDER BY key";

// monostate: no usable value (absent, or stored in a shape that does not fit its type).
using Value = std::variant<std::monostate, int, float, std::string>;

std::string PathText(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// Owns one prepared statement.
class Statement {
 public:
  Statement() = default;
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  int Prepare(sqlite3* db, const char* sql) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
  }
  void Finalize() {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// One use of a prepared statement: binds, steps, and resets it when the use ends so the next
// caller starts clean and no read transaction stays open.
class Use {
 public:
  explicit Use(const Statement& statement) : stmt_(statement.get()) {}
  ~Use() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;

  void BindText(int index, std::string_view text) {
    sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  void BindInt(int index, int value) { sqlite3_bind_int64(stmt_, index, value); }
  void BindFloat(int index, float value) {
    // SQLite turns a NaN into NULL; the row decoder reads a NULL float back as NaN.
    if (std::isnan(value)) {
      sqlite3_bind_null(stmt_, index);
    } else {
      sqlite3_bind_double(stmt_, index, static_cast<double>(value));
    }
  }
  int Step() { return sqlite3_step(stmt_); }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_;
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, column));
  const int size = sqlite3_column_bytes(stmt, column);
  return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

// Reads the type and value columns of a row. A row whose stored value does not fit its type
// (only a hand edit makes one) reads as absent, so every read of it gives the default.
Value DecodeValue(sqlite3_stmt* stmt, int typeColumn, int valueColumn) {
  const std::string type = ColumnText(stmt, typeColumn);
  const int storage = sqlite3_column_type(stmt, valueColumn);
  if (type == ToString(SettingType::Int)) {
    if (storage != SQLITE_INTEGER) return {};
    const sqlite3_int64 value = sqlite3_column_int64(stmt, valueColumn);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
      return {};
    }
    return Value{static_cast<int>(value)};
  }
  if (type == ToString(SettingType::Float)) {
    if (storage == SQLITE_NULL) return Value{std::numeric_limits<float>::quiet_NaN()};
    if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return {};
    return Value{static_cast<float>(sqlite3_column_double(stmt, valueColumn))};
  }
  if (type == ToString(SettingType::String)) {
    if (storage != SQLITE_TEXT) return {};
    return Value{ColumnText(stmt, valueColumn)};
  }
  return {};
}

SettingEntry ToEntry(std::string key, const Value& value) {
  if (const int* i = std::get_if<int>(&value)) return {std::move(key), SettingType::Int, std::to_string(*i)};
  if (const float* f = std::get_if<float>(&value)) {
    return {std::move(key), SettingType::Float, FormatSettingFloat(*f)};
  }
  return {std::move(key), SettingType::String, std::get<std::string>(value)};
}

struct Failure {
  std::string message;
  bool damaged = false;  // the file itself is bad (as opposed to the folder, a lock, the disk)
};

bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The first free name beside the file, dated so the player (or support) can tell when it was
// found damaged: settings.db.corrupt-20261224-163005, then ...-163005-2, ...
fs::path SetAsideName(const fs::path& file) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[32];
  std::strftime(date, sizeof date, "%Y%m%d-%H%M%S", &local);
  fs::path candidate = file;
  candidate += std::string(".corrupt-") + date;
  std::error_code ec;
  for (int n = 2; fs::exists(candidate, ec); ++n) {
    candidate = file;
    candidate += std::string(".corrupt-") + date + "-" + std::to_string(n);
  }
  return candidate;
}

// Copies the whole database `from` into the file `to` (replaced) with SQLite's online backup,
// by way of a temporary file, so a crash mid-copy never leaves half a copy under `to`.
std::string CopyDatabase(sqlite3* from, const fs::path& to) {
  fs::path temporary = to;
  temporary += ".tmp";
  std::error_code ec;
  fs::remove(temporary, ec);
  sqlite3* target = nullptr;
  int rc = sqlite3_open_v2(PathText(temporary).c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::string error;
  if (rc == SQLITE_OK) {
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", from, "main");
    if (backup == nullptr) {
      error = sqlite3_errmsg(target);
    } else {
      rc = sqlite3_backup_step(backup, -1);
      sqlite3_backup_finish(backup);
      if (rc != SQLITE_DONE) error = sqlite3_errstr(rc);
    }
  } else {
    error = target ? sqlite3_errmsg(target) : sqlite3_errstr(rc);
  }
  sqlite3_close_v2(target);
  if (error.empty()) {
    fs::rename(temporary, to, ec);
    if (ec) error = ec.message();
  }
  if (!error.empty()) fs::remove(temporary, ec);
  return error;
}

// Opens a file to read only; nullptr when SQLite cannot read it (or it is not sound).
sqlite3* OpenSoundReadOnly(const fs::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(PathText(file).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_stmt* check = nullptr;
  bool sound = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
               sqlite3_step(check) == SQLITE_ROW && ColumnText(check, 0) == "ok";
  sqlite3_finalize(check);
  if (!sound) {
    sqlite3_close_v2(db);
    return nullptr;
  }
  return db;
}

}  // namespace

struct SqliteSettingsStore::Impl {
  mutable std::mutex mutex;
  sqlite3* db = nullptr;
  Statement get, put, has, erase, eraseAll, entries;
  MemorySettingsStore fallback;  // used while no file is open
  int transactionDepth = 0;      // nested Begin/Commit pairs
  bool inTransaction = false;    // the outermost BEGIN succeeded
  std::string openError;
  fs::path filePath;
  fs::path setAsidePath;
  bool restored = false;
  mutable std::string lastError;
  // Writes that could not be committed (a full disk), newest value per key (monostate: deleted),
  // read from here until a later commit takes them to the file.
  std::map<std::string, Value, std::less<>> pending;
  bool pendingDeleteAll = false;
  bool toldPending = false;
  // What the game's open transaction has written, kept should its commit fail.
  std::map<std::string, Value, std::less<>> transactionWrites;
  bool transactionDeleteAll = false;

  bool HasPending() const { return pendingDeleteAll || !pending.empty(); }

  std::string DbMessage(int code) const {
    const char* text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return text ? text : sqlite3_errstr(code);
  }

  void CloseDb() {
    for (Statement* s : {&get, &put, &has, &erase, &eraseAll, &entries}) s->Finalize();
    if (db) sqlite3_close_v2(db);  // rolls back a transaction still open
    db = nullptr;
    inTransaction = false;
  }

  std::optional<Failure> Exec(const char* sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (rc == SQLITE_OK) return std::nullopt;
    Failure failure{error ? error : sqlite3_errstr(rc), IsDamage(rc)};
    sqlite3_free(error);
    return failure;
  }

  // Runs a statement and joins the first column of every row with "; ".
  std::optional<Failure> Query(const char* sql, std::string& out) const {
    Statement statement;
    int rc = statement.Prepare(db, sql);
    if (rc != SQLITE_OK) return Failure{DbMessage(rc), IsDamage(rc)};
    Use use(statement);
    out.clear();
    while ((rc = use.Step()) == SQLITE_ROW) {
      if (!out.empty()) out += "; ";
      std::string row = ColumnText(use.get(), 0);
      std::replace(row.begin(), row.end(), '\n', ' ');  // keep it one log line
      out += row;
    }
    if (rc != SQLITE_DONE) return Failure{DbMessage(rc), IsDamage(rc)};
    return std::nullopt;
  }

  std::optional<Failure> TryOpen(const fs::path& dataDir, const SqliteStoreOptions& options) {
    std::error_code ec;
    if (options.createIfMissing) {
      fs::create_directories(dataDir, ec);
      if (ec) return Failure{"cannot create folder " + PathText(dataDir) + ": " + ec.message()};
    } else if (!fs::is_regular_file(filePath, ec)) {
      return Failure{"no settings store at " + PathText(filePath)};
    }
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX |
                      (options.createIfMissing ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(PathText(filePath).c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) return Failure{DbMessage(rc), IsDamage(rc)};
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, options.busyTimeoutMs);

    std::string mode;
    if (auto failure = Query("PRAGMA journal_mode=WAL", mode)) return failure;
    const bool wal = mode == "wal";
    if (!wal) {
      // Some file systems cannot share the log's index; a rollback journal is only safe fully synced.
      Log::Warning("[Store] write-ahead log unavailable (journal mode " + mode + "), syncing every write");
    }
    if (auto failure = Exec(wal ? kSynchronousSql : "PRAGMA synchronous=FULL")) return failure;
    // The full check: the quick one passes a record header whose one changed byte makes rows read
    // as other keys or values. The store is a few pages, so it costs next to nothing.
    std::string check;
    if (auto failure = Query("PRAGMA integrity_check", check)) return failure;
    if (check != "ok") return Failure{"integrity check failed: " + check, true};
    if (auto failure = Exec(kCreateSql)) return failure;
    if (options.maxPages > 0) {
      std::string pages;
      const std::string cap = "PRAGMA max_page_count=" + std::to_string(options.maxPages);
      if (auto failure = Query(cap.c_str(), pages)) return failure;
    }
    const std::pair<Statement*, const char*> statements[] = {
        {&get, kGetSql},           {&put, kPutSql},          {&has, kHasSql},
        {&erase, kDeleteSql},      {&eraseAll, kDeleteAllSql}, {&entries, kEntriesSql},
    };
    for (const auto& [statement, sql] : statements) {
      rc = statement->Prepare(db, sql);
      if (rc == SQLITE_OK) continue;
      // A settings table of another shape: the file is not one this game can use.
      const bool damaged = IsDamage(rc) || (rc & 0xff) == SQLITE_ERROR;
      return Failure{DbMessage(rc), damaged};
    }
    return std::nullopt;
  }

  // Moves the damaged file (and its log, which belongs to it) aside. Returns an error text when
  // the file could not be moved.
  std::string SetAside() {
    setAsidePath = SetAsideName(filePath);
    for (const char* suffix : {"", "-wal", "-shm"}) {
      fs::path from = filePath;
      from += suffix;
      fs::path to = setAsidePath;
      to += suffix;
      std::error_code ec;
      if (!fs::exists(from, ec)) continue;
      fs::rename(from, to, ec);
      if (ec) {
        const std::string error = "cannot move " + PathText(from) + " aside: " + ec.message();
        if (*suffix == '\0') setAsidePath.clear();
        return error;
      }
    }
    return {};
  }

  // Records the outcome of a statement on the file; returns whether it succeeded.
  bool Done(int rc, std::string_view what, std::string_view key) const {
    if (rc == SQLITE_DONE || rc == SQLITE_ROW || rc == SQLITE_OK) {
      lastError.clear();
      return true;
    }
    std::string error = "cannot ";
    error.append(what);
    if (!key.empty()) error.append(" \"").append(key).append("\"");
    error.append(": ").append(DbMessage(rc));
    lastError = std::move(error);
    Log::Error("[Store] " + lastError);
    return false;
  }

  Value Read(std::string_view key) const {
    if (const auto it = pending.find(key); it != pending.end()) return it->second;
    if (pendingDeleteAll) return {};
    Use use(get);
    use.BindText(1, key);
    const int rc = use.Step();
    if (rc == SQLITE_ROW) {
      lastError.clear();
      return DecodeValue(use.get(), 0, 1);
    }
    Done(rc, "read", key);
    return {};
  }

  // One write or delete (monostate) on the file; false when it did not commit.
  bool Apply(std::string_view key, const Value& value) {
    if (std::holds_alternative<std::monostate>(value)) {
      Use use(erase);
      use.BindText(1, key);
      return Done(use.Step(), "delete", key);
    }
    Use use(put);
    use.BindText(1, key);
    if (const int* i = std::get_if<int>(&value)) {
      use.BindText(2, ToString(SettingType::Int));
      use.BindInt(3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      use.BindText(2, ToString(SettingType::Float));
      use.BindFloat(3, *f);
    } else {
      use.BindText(2, ToString(SettingType::String));
      use.BindText(3, std::get<std::string>(value));
    }
    return Done(use.Step(), "write", key);
  }

  // Commits every kept write in one transaction; on failure keeps them all for the next try.
  bool Flush() {
    if (!HasPending()) return true;
    if (inTransaction) return FlushIntoTransaction();
    if (auto failure = Exec("BEGIN IMMEDIATE")) {
      lastError = failure->message;
      return false;
    }
    bool ok = true;
    if (pendingDeleteAll) {
      Use use(eraseAll);
      ok = Done(use.Step(), "delete every key", {});
    }
    for (const auto& [key, value] : pending) {
      if (!ok) break;
      ok = Apply(key, value);
    }
    if (ok && !Exec("COMMIT")) {
      pending.clear();
      pendingDeleteAll = false;
      toldPending = false;
      Log::Info("[Store] the writes kept in memory reached the file");
      return true;
    }
    Exec("ROLLBACK");
    return false;
  }

  // Inside the game's own transaction: the kept writes join it (its commit decides for them).
  bool FlushIntoTransaction() {
    if (pendingDeleteAll) {
      Use use(eraseAll);
      if (!Done(use.Step(), "delete every key", {})) return false;
      pendingDeleteAll = false;
      transactionDeleteAll = true;
    }
    for (auto it = pending.begin(); it != pending.end();) {
      if (!Apply(it->first, it->second)) return false;
      transactionWrites.insert_or_assign(it->first, it->second);
      it = pending.erase(it);
    }
    return true;
  }

  // The game's transaction did not commit: every write it made is kept in memory instead, and
  // goes to the file with the next commit that succeeds.
  void KeepTransactionWrites() {
    if (transactionDeleteAll) {
      pending.clear();
      pendingDeleteAll = true;
    }
    for (auto& [key, value] : transactionWrites) pending.insert_or_assign(key, std::move(value));
    transactionWrites.clear();
    transactionDeleteAll = false;
    if (!toldPending && HasPending()) {
      toldPending = true;
      Log::Error("[Store] a commit failed; its writes are kept in memory and tried again");
    }
  }

  // A write from the game: straight to the file, or, while earlier writes are waiting, after
  // them in one transaction. What does not commit is kept in memory and read from there.
  void Write(std::string_view key, Value value) {
    if (inTransaction) {
      transactionWrites.insert_or_assign(std::string(key), value);
      if (HasPending()) FlushIntoTransaction();
      if (!Apply(key, value)) pending.insert_or_assign(std::string(key), std::move(value));
      return;
    }
    if (!HasPending()) {
      if (Apply(key, value)) return;
      pending.emplace(std::string(key), std::move(value));
    } else {
      pending.insert_or_assign(std::string(key), std::move(value));
      if (Flush()) return;
    }
    if (!toldPending) {
      toldPending = true;
      Log::Error("[Store] writes are failing (" + lastError + "); they are kept in memory and tried again");
    }
  }

  // After an open that failed for another reason than damage (a read-only folder, a full disk):
  // whatever the file still holds is copied into memory, so the game plays on with it.
  void CopyReadableIntoMemory() {
    std::error_code ec;
    if (!fs::is_regular_file(filePath, ec)) return;
    sqlite3* source = nullptr;
    int rc = sqlite3_open_v2(PathText(filePath).c_str(), &source, SQLITE_OPEN_READONLY, nullptr);
    Statement rows;
    if (rc == SQLITE_OK) rc = rows.Prepare(source, kEntriesSql);
    if (rc != SQLITE_OK) {
      // A write-ahead log that cannot be opened read-only: the file as last checkpointed.
      rows.Finalize();
      sqlite3_close_v2(source);
      source = nullptr;
      const std::string uri = "file:" + PathText(filePath) + "?immutable=1";
      rc = sqlite3_open_v2(uri.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
      if (rc == SQLITE_OK) rc = rows.Prepare(source, kEntriesSql);
    }
    size_t copied = 0;
    if (rc == SQLITE_OK) {
      Use use(rows);
      while (use.Step() == SQLITE_ROW) {
        const Value value = DecodeValue(use.get(), 1, 2);
        const std::string key = ColumnText(use.get(), 0);
        if (const int* i = std::get_if<int>(&value)) fallback.SetInt(key, *i);
        if (const float* f = std::get_if<float>(&value)) fallback.SetFloat(key, *f);
        if (const std::string* t = std::get_if<std::string>(&value)) fallback.SetString(key, *t);
        if (!std::holds_alternative<std::monostate>(value)) ++copied;
      }
    }
    rows.Finalize();
    sqlite3_close_v2(source);
    Log::Warning("[Store] playing on an in-memory copy of " + std::to_string(copied) + " settings read from " +
                 PathText(filePath));
  }

  // The last good copy in place of the damaged file (already moved aside); false without one.
  bool RestoreBackup(const fs::path& dataDir) {
    const fs::path backup = dataDir / kBackupFileName;
    std::error_code ec;
    if (!fs::is_regular_file(backup, ec)) return false;
    sqlite3* source = OpenSoundReadOnly(backup);
    if (source == nullptr) {
      Log::Error("[Store] the last good copy " + PathText(backup) + " is damaged too; starting a fresh store");
      return false;
    }
    const std::string error = CopyDatabase(source, filePath);
    sqlite3_close_v2(source);
    if (!error.empty()) {
      Log::Error("[Store] cannot restore the last good copy: " + error);
      return false;
    }
    Log::Error("[Store] restored the last good copy " + PathText(backup));
    return true;
  }

  // After an open that found the file sound: it becomes the last good copy.
  void MakeBackup(const fs::path& dataDir) {
    if (const std::string error = CopyDatabase(db, dataDir / kBackupFileName); !error.empty()) {
      Log::Warning("[Store] no backup of the settings store this launch: " + error);
    }
  }
};

SqliteSettingsStore::SqliteSettingsStore() : impl_(std::make_unique<Impl>()) {}

SqliteSettingsStore::~SqliteSettingsStore() { Close(); }

std::string SqliteSettingsStore::Open(const fs::path& dataDir, const SqliteStoreOptions& options) {
  std::lock_guard lock(impl_->mutex);
  Impl& s = *impl_;
  s.CloseDb();
  s.fallback.DeleteAll();
  s.openError.clear();
  s.lastError.clear();
  s.setAsidePath.clear();
  s.filePath = dataDir / kFileName;

  s.restored = false;
  s.pending.clear();
  s.pendingDeleteAll = false;
  s.toldPending = false;

  std::optional<Failure> failure = s.TryOpen(dataDir, options);
  if (failure && failure->damaged && options.setAsideDamagedFile) {
    s.CloseDb();
    const std::string moveError = s.SetAside();
    if (moveError.empty()) {
      Log::Error("[Store] " + PathText(s.filePath) + " is damaged (" + engine::LogExcerpt(failure->message) +
                 "); kept it as " + PathText(s.setAsidePath));
      s.restored = s.RestoreBackup(dataDir);
      if (!s.restored) Log::Error("[Store] started a fresh store");
      failure = s.TryOpen(dataDir, options);
    } else {
      failure->message += "; " + moveError;
    }
  }
  if (failure) {
    s.CloseDb();
    s.openError = (failure->damaged ? "damaged settings store " + PathText(s.filePath) + ": "
                                    : "cannot open settings store " + PathText(s.filePath) + ": ") +
                  failure->message;
    Log::Error("[Store] " + s.openError + " (settings are kept in memory for this run)");
    if (!failure->damaged && options.setAsideDamagedFile) s.CopyReadableIntoMemory();
  } else if (options.setAsideDamagedFile) {
    s.MakeBackup(dataDir);
  }
  return s.openError;
}

void SqliteSettingsStore::Close() {
  std::lock_guard lock(impl_->mutex);
  impl_->CloseDb();
  impl_->fallback.DeleteAll();
}

bool SqliteSettingsStore::IsOpen() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->db != nullptr;
}

const std::string& SqliteSettingsStore::OpenError() const { return impl_->openError; }
const fs::path& SqliteSettingsStore::FilePath() const { return impl_->filePath; }
const fs::path& SqliteSettingsStore::SetAsidePath() const { return impl_->setAsidePath; }

std::string SqliteSettingsStore::LastError() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->lastError;
}

std::string SqliteSettingsStore::CheckIntegrity() const {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->db) return impl_->openError.empty() ? "not open" : impl_->openError;
  std::string result;
  if (auto failure = impl_->Query("PRAGMA integrity_check", result)) return failure->message;
  return result;
}

int SqliteSettingsStore::GetInt(std::string_view key, int defaultValue) const {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->db) return impl_->fallback.GetInt(key, defaultValue);
  const Value value = impl_->Read(key);
  const int* i = std::get_if<int>(&value);
  return i ? *i : defaultValue;
}

float SqliteSettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->db) return impl_->fallback.GetFloat(key, defaultValue);
  const Value value = impl_->Read(key);
  const float* f = std::get_if<float>(&value);
  return f ? *f : defaultValue;
}

std::string SqliteSettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->db) return impl_->fallback.GetString(key, defaultValue);
  Value value = impl_->Read(key);
  std::string* text = std::get_if<std::string>(&value);
  return text ? std::move(*text) : std::string(defaultValue);
}

void SqliteSettingsStore::SetInt(std::string_view key, int value) {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->db) return impl_->fallback.SetInt(key, value);
  impl_->Write(key, Value{value});
}

void SqliteSettingsStore::SetFloat(std::string_view key, float value) {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->db) return impl_->fallback.SetFloat(key, value);
  impl_->Write(key, Value{value});
}

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->db) return impl_->fallback.SetString(key, value);
  impl_->Write(key, Value{std::string(value)});
}

bool SqliteSettingsStore::HasKey(std::string_view key) const {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->db) return impl_->fallback.HasKey(key);
  if (const auto it = impl_->pending.find(key); it != impl_->pending.end()) {
    return !std::holds_alternative<std::monostate>(it->second);
  }
  if (impl_->pendingDeleteAll) return false;
  Use use(impl_->has);
  use.BindText(1, key);
  const int rc = use.Step();
  impl_->Done(rc, "read", key);
  return rc == SQLITE_ROW;
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->db) return impl_->fallback.DeleteKey(key);
  impl_->Write(key, Value{});
}

void SqliteSettingsStore::DeleteAll() {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->db) return impl_->fallback.DeleteAll();
  impl_->pending.clear();
  impl_->transactionWrites.clear();
  impl_->pendingDeleteAll = true;
  impl_->Flush();
}

void SqliteSettingsStore::Save() {
  std::lock_guard lock(impl_->mutex);
  // A checkpoint cannot run inside an open transaction; the commit comes first.
  if (!impl_->db || impl_->inTransaction) return;
  if (!impl_->Flush()) return;
  // PASSIVE: copies what no reader still needs and never waits on the other process.
  const int rc = sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  impl_->Done(rc, "save", {});
}

void SqliteSettingsStore::BeginTransaction() {
  std::lock_guard lock(impl_->mutex);
  if (impl_->transactionDepth++ > 0 || !impl_->db) return;
  // IMMEDIATE takes the write lock now, so the commit cannot be refused for another writer.
  if (auto failure = impl_->Exec("BEGIN IMMEDIATE")) {
    // The writes still happen, each committed on its own.
    Log::Error("[Store] cannot begin a transaction: " + failure->message);
    return;
  }
  impl_->inTransaction = true;
}

void SqliteSettingsStore::CommitTransaction() {
  std::lock_guard lock(impl_->mutex);
  if (impl_->transactionDepth == 0) return;
  if (--impl_->transactionDepth > 0 || !impl_->inTransaction) return;
  if (!impl_->db) {
    impl_->inTransaction = false;
    return;
  }
  // Writes kept from an earlier failed commit try again inside this one.
  if (impl_->HasPending()) impl_->FlushIntoTransaction();
  impl_->inTransaction = false;
  if (auto failure = impl_->Exec("COMMIT")) {
    Log::Error("[Store] cannot commit a transaction: " + failure->message);
    impl_->lastError = "cannot commit: " + failure->message;
    impl_->Exec("ROLLBACK");
    impl_->KeepTransactionWrites();
    return;
  }
  impl_->transactionWrites.clear();
  impl_->transactionDeleteAll = false;
  if (!impl_->HasPending()) impl_->toldPending = false;
}

std::vector<SettingEntry> SqliteSettingsStore::Entries() const {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->db) return impl_->fallback.Entries();
  std::map<std::string, Value> rows;
  if (!impl_->pendingDeleteAll) {
    Use use(impl_->entries);
    int rc;
    while ((rc = use.Step()) == SQLITE_ROW) rows[ColumnText(use.get(), 0)] = DecodeValue(use.get(), 1, 2);
    impl_->Done(rc, "list keys", {});
  }
  for (const auto& [key, value] : impl_->pending) rows[key] = value;
  std::vector<SettingEntry> result;
  for (const auto& [key, value] : rows) {
    if (!std::holds_alternative<std::monostate>(value)) result.push_back(ToEntry(key, value));
  }
  return result;
}

std::string SqliteSettingsStore::SaveProblem() const {
  std::lock_guard lock(impl_->mutex);
  if (impl_->db == nullptr) return impl_->openError.empty() ? "the settings store is not open" : impl_->openError;
  if (impl_->HasPending()) return "writes to " + PathText(impl_->filePath) + " are failing: " + impl_->lastError;
  return {};
}

bool SqliteSettingsStore::RestoredFromBackup() const { return impl_->restored; }

}  // namespace desktop
