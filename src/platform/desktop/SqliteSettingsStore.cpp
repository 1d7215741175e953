#include "platform/desktop/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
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

// The first free name beside the file: settings.db.corrupt, settings.db.corrupt-2, ...
fs::path SetAsideName(const fs::path& file) {
  fs::path candidate = file;
  candidate += ".corrupt";
  std::error_code ec;
  for (int n = 2; fs::exists(candidate, ec); ++n) {
    candidate = file;
    candidate += ".corrupt-" + std::to_string(n);
  }
  return candidate;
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
  mutable std::string lastError;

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
    std::string check;
    if (auto failure = Query("PRAGMA quick_check", check)) return failure;
    if (check != "ok") return Failure{"integrity check failed: " + check, true};
    if (auto failure = Exec(kCreateSql)) return failure;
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

  template <class Bind>
  void Write(std::string_view key, SettingType type, Bind bindValue) {
    Use use(put);
    use.BindText(1, key);
    use.BindText(2, ToString(type));
    bindValue(use);
    Done(use.Step(), "write", key);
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

  std::optional<Failure> failure = s.TryOpen(dataDir, options);
  if (failure && failure->damaged && options.setAsideDamagedFile) {
    s.CloseDb();
    const std::string moveError = s.SetAside();
    if (moveError.empty()) {
      Log::Error("[Store] " + PathText(s.filePath) + " is damaged (" + failure->message + "); kept it as " +
                 PathText(s.setAsidePath) + " and started a fresh store");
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
  impl_->Write(key, SettingType::Int, [value](Use& use) { use.BindInt(3, value); });
}

void SqliteSettingsStore::SetFloat(std::string_view key, float value) {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->db) return impl_->fallback.SetFloat(key, value);
  impl_->Write(key, SettingType::Float, [value](Use& use) { use.BindFloat(3, value); });
}

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->db) return impl_->fallback.SetString(key, value);
  impl_->Write(key, SettingType::String, [value](Use& use) { use.BindText(3, value); });
}

bool SqliteSettingsStore::HasKey(std::string_view key) const {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->db) return impl_->fallback.HasKey(key);
  Use use(impl_->has);
  use.BindText(1, key);
  const int rc = use.Step();
  impl_->Done(rc, "read", key);
  return rc == SQLITE_ROW;
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->db) return impl_->fallback.DeleteKey(key);
  Use use(impl_->erase);
  use.BindText(1, key);
  impl_->Done(use.Step(), "delete", key);
}

void SqliteSettingsStore::DeleteAll() {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->db) return impl_->fallback.DeleteAll();
  Use use(impl_->eraseAll);
  impl_->Done(use.Step(), "delete every key", {});
}

void SqliteSettingsStore::Save() {
  std::lock_guard lock(impl_->mutex);
  // A checkpoint cannot run inside an open transaction; the commit comes first.
  if (!impl_->db || impl_->inTransaction) return;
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
  impl_->inTransaction = false;
  if (!impl_->db) return;
  if (auto failure = impl_->Exec("COMMIT")) {
    Log::Error("[Store] cannot commit a transaction: " + failure->message);
    impl_->Exec("ROLLBACK");
  }
}

std::vector<SettingEntry> SqliteSettingsStore::Entries() const {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->db) return impl_->fallback.Entries();
  std::vector<SettingEntry> result;
  Use use(impl_->entries);
  int rc;
  while ((rc = use.Step()) == SQLITE_ROW) {
    const Value value = DecodeValue(use.get(), 1, 2);
    if (!std::holds_alternative<std::monostate>(value)) result.push_back(ToEntry(ColumnText(use.get(), 0), value));
  }
  impl_->Done(rc, "list keys", {});
  return result;
}

}  // namespace desktop
