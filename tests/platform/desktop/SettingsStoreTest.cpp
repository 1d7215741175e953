// Behaviour of the settings stores. The typed tests run every case on the in-memory store and on
// the SQLite store, which must behave the same; the SQLite cases after them cover what only a
// file has: reopening, damaged files, other connections and a writer killed mid-run.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <thread>

#include "engine/Log.h"
#include "engine/MemorySettingsStore.h"
#include "platform/desktop/SqliteSettingsStore.h"
#include "support/TempDir.h"

#include <sqlite3.h>

#if defined(__unix__) || defined(__APPLE__)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
// Guards the tests that fork a writer process; on systems without fork they are not compiled.
#define VERBOSA_HAS_FORK 1
#endif

namespace {

namespace fs = std::filesystem;
using engine::SettingEntry;
using engine::SettingsStore;
using desktop::SqliteSettingsStore;
using testing_support::TempDir;

// Entries as comparable text rows: "key|type|value".
std::vector<std::string> Rows(const std::vector<SettingEntry>& entries) {
  // The type is part of the row, so the int 1 and the string "1" do not compare equal.
  std::vector<std::string> rows;
  for (const SettingEntry& e : entries) rows.push_back(e.key + "|" + std::string(engine::ToString(e.type)) + "|" + e.value);
  return rows;
}

// Reads in binary so that damaged files can be compared byte for byte. A missing file makes
// file_size throw, which fails the test instead of yielding an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<size_t>(fs::file_size(path)), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// prefix followed by the number ("k12").
std::string Key(std::string_view prefix, int number) {
  std::string key(prefix);
  key += std::to_string(number);
  return key;
}

// Replaces whatever the file held. The folder must exist already, as ofstream does not create one.
// The stream closes on return, so the bytes are there for the next Open.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The memory and SQLite makers share one signature so that the fixture can be written once; this
// one has no use for the folder.
struct MemoryStore {
  static std::unique_ptr<SettingsStore> Make(const fs::path&) {
    return std::make_unique<engine::MemorySettingsStore>();
  }
};

// Uses EXPECT because the ASSERT macros return without a value and so cannot stand in a function
// that returns one. A failed open is reported, and the store is handed back all the same.
struct SqliteStore {
  static std::unique_ptr<SettingsStore> Make(const fs::path& dir) {
    auto store = std::make_unique<SqliteSettingsStore>();
    const std::string error = store->Open(dir);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(store->IsOpen());
    return store;
  }
};

// Member order matters: the store opens inside dir_ while the fixture is being built, so dir_ must
// come first. Destruction runs the other way round, so the store lets go of its file before the
// folder object goes.
template <class Maker>
class SettingsStoreTest : public ::testing::Test {
 protected:
  SettingsStoreTest() { engine::Log::SetConsole(false); }
  TempDir dir_{"store"};
  std::unique_ptr<SettingsStore> store_ = Maker::Make(dir_.path());
};

using StoreKinds = ::testing::Types<MemoryStore, SqliteStore>;
// Gives the typed tests readable names, Memory and Sqlite, instead of the bare indexes 0 and 1.
class StoreKindNames {
 public:
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, MemoryStore> ? "Memory" : "Sqlite";
  }
};
TYPED_TEST_SUITE(SettingsStoreTest, StoreKinds, StoreKindNames);

// Reading must not write: after all these reads with defaults, the store still has no entries.
TYPED_TEST(SettingsStoreTest, MissingKeysReadTheirDefaults) {
  SettingsStore& store = *this->store_;
  EXPECT_EQ(store.GetInt("absent"), 0);
  EXPECT_EQ(store.GetInt("absent", 7), 7);
  EXPECT_EQ(store.GetFloat("absent"), 0.0f);
  EXPECT_EQ(store.GetFloat("absent", 2.5f), 2.5f);
  EXPECT_EQ(store.GetString("absent"), "");
  EXPECT_EQ(store.GetString("absent", "fallback"), "fallback");
  EXPECT_FALSE(store.HasKey("absent"));
  EXPECT_TRUE(store.Entries().empty());
}

TYPED_TEST(SettingsStoreTest, ValuesReadBackWithTheirType) {
  SettingsStore& store = *this->store_;
  store.SetInt("last_playing_order", 12);
  store.SetInt("min", INT_MIN);
  store.SetInt("max", INT_MAX);
  store.SetFloat("coins", 150.75f);
  store.SetString("matched_level_word", "CAT,ACT");
  store.SetString("empty", "");
  // The explicit length carries the text past its \0 byte, where the plain constructor would stop.
  // Both stores must therefore go by length and not by terminator.
  const std::string awkward("tab\there\nnew line \\ \0 nul \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", 33);
  store.SetString("awkward", awkward);
  // Longer than SQLite's largest page of 65536 bytes, so the value has to be spread over several
  // pages.
  const std::string longText(100000, 'w');
  store.SetString("long", longText);

  EXPECT_EQ(store.GetInt("last_playing_order"), 12);
  EXPECT_EQ(store.GetInt("min"), INT_MIN);
  EXPECT_EQ(store.GetInt("max"), INT_MAX);
  EXPECT_EQ(store.GetFloat("coins"), 150.75f);
  EXPECT_EQ(store.GetString("matched_level_word"), "CAT,ACT");
  EXPECT_TRUE(store.HasKey("empty"));
  // A stored empty string is a value: the default is only for keys that are absent.
  EXPECT_EQ(store.GetString("empty", "default"), "");
  EXPECT_EQ(store.GetString("awkward"), awkward);
  EXPECT_EQ(store.GetString("long"), longText);

  store.SetInt("last_playing_order", 13);
  EXPECT_EQ(store.GetInt("last_playing_order"), 13);
}

// Types are not converted into one another. The string "5" is not readable as the int 5, and the
// caller gets its default as if the key were absent.
TYPED_TEST(SettingsStoreTest, ReadingWithAnotherTypeGivesTheDefault) {
  SettingsStore& store = *this->store_;
  store.SetInt("i", 5);
  store.SetFloat("f", 1.5f);
  store.SetString("s", "5");
  EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(store.GetString("i", "d"), "d");
  EXPECT_EQ(store.GetInt("f", -1), -1);
  EXPECT_EQ(store.GetString("f", "d"), "d");
  EXPECT_EQ(store.GetInt("s", -1), -1);
  EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);

  // A new write of another type replaces the old value and its type.
  store.SetString("i", "now text");
  EXPECT_EQ(store.GetInt("i", -1), -1);
  EXPECT_EQ(store.GetString("i"), "now text");
}

// Compares memory rather than values, because -0.0f == 0.0f would hide a lost sign. The default of
// 42 is not among the cases, so a value that was not stored shows up as a difference.
TYPED_TEST(SettingsStoreTest, FloatsRoundTripBitForBit) {
  SettingsStore& store = *this->store_;
  const float cases[] = {0.1f,
                         -0.0f,
                         1.0f / 3.0f,
                         16777217.0f,
                         std::numeric_limits<float>::denorm_min(),
                         std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::lowest(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
  for (const float value : cases) {
    store.SetFloat("f", value);
    const float back = store.GetFloat("f", 42.0f);
    EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << value << " read back as " << back;
  }
  // SQLite stores a bound NaN as NULL, so this needs care in the file store. HasKey and the
  // default of 1 show that the entry is really there. NaN is unequal even to itself, hence isnan.
  store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0f)));
  EXPECT_TRUE(store.HasKey("nan"));
}

TYPED_TEST(SettingsStoreTest, DeleteKeyAndDeleteAll) {
  SettingsStore& store = *this->store_;
  store.SetInt("a", 1);
  store.SetFloat("b", 2.0f);
  store.SetString("c", "3");
  store.DeleteKey("b");
  // Deleting a key that does not exist is allowed and changes nothing.
  store.DeleteKey("never_written");
  EXPECT_TRUE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_EQ(store.GetFloat("b", 9.0f), 9.0f);
  EXPECT_EQ(store.Entries().size(), 2u);

  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("c"));
  EXPECT_TRUE(store.Entries().empty());
  store.SetInt("a", 4);  // still usable after clearing
  EXPECT_EQ(store.GetInt("a"), 4);
}

// The order is that of unsigned bytes, not of any language: 'B' (0x42) comes before 'a' (0x61),
// "a" before its extension "a_longer", and the accented key, starting with 0xC3, comes last.
// Comparing signed chars would put that key first.
TYPED_TEST(SettingsStoreTest, EntriesAreSortedByKeyBytes) {
  SettingsStore& store = *this->store_;
  store.SetString("b", "two");
  store.SetInt("B", 1);
  store.SetFloat("a", 0.1f);
  store.SetString("\xC3\xA9t\xC3\xA9", "summer");
  store.SetInt("a_longer", -3);
  const std::vector<std::string> expected = {
      "B|int|1", "a|float|0.1", "a_longer|int|-3", "b|string|two", "\xC3\xA9t\xC3\xA9|string|summer",
  };
  EXPECT_EQ(Rows(store.Entries()), expected);
}

TYPED_TEST(SettingsStoreTest, KeysAreDataNotCode) {
  SettingsStore& store = *this->store_;
  // Each key would change the statement if it were pasted into SQL text, so keys have to be bound
  // as parameters.
  const std::string hostile[] = {"'; DROP TABLE settings; --", "\" OR 1=1 --", "?1", "%", "a'b\"c"};
  store.SetInt("keep", 1);
  for (const std::string& key : hostile) {
    store.SetString(key, key);
    EXPECT_EQ(store.GetString(key), key);
  }
  // In a LIKE pattern "_" matches any single character, so it would find the key "%" stored above.
  EXPECT_FALSE(store.HasKey("_"));  // no pattern matching on keys
  // As a pattern, "%" would delete every key; that "keep" survives shows the comparison is exact.
  for (const std::string& key : hostile) store.DeleteKey(key);
  EXPECT_EQ(store.GetInt("keep"), 1);
  EXPECT_EQ(store.Entries().size(), 1u);
}

// ---- SQLite only ----

class SqliteSettingsStoreTest : public ::testing::Test {
 protected:
  SqliteSettingsStoreTest() { engine::Log::SetConsole(false); }
  fs::path File() const { return dir_.path() / SqliteSettingsStore::kFileName; }
  TempDir dir_{"sqlite-store"};
};

// The memory store serves as the reference: both get the same writes, and the reopened file must
// list the same rows. The inner scope closes the first connection, so what is read afterwards
// comes from the file. The key "gone" checks that a deletion lasts as well.
TEST_F(SqliteSettingsStoreTest, ReopeningShowsEverythingWritten) {
  engine::MemorySettingsStore expected;
  {
    SqliteSettingsStore store;
    ASSERT_EQ(store.Open(dir_.path()), "");
    for (SettingsStore* s : std::initializer_list<SettingsStore*>{&store, &expected}) {
      s->SetInt("last_playing_order", 31);
      s->SetFloat("coins", 0.3f);
      s->SetString("save_hint_word", "DOG-0;DOG-2");
      s->SetString("gone", "x");
      s->DeleteKey("gone");
    }
  }
  SqliteSettingsStore reopened;
  ASSERT_EQ(reopened.Open(dir_.path()), "");
  EXPECT_EQ(Rows(reopened.Entries()), Rows(expected.Entries()));
  EXPECT_EQ(reopened.GetFloat("coins"), 0.3f);
  EXPECT_EQ(reopened.CheckIntegrity(), "ok");
}

TEST_F(SqliteSettingsStoreTest, SaveLeavesTheDatabaseFileCompleteWithoutItsLog) {
  SqliteSettingsStore store;
  ASSERT_EQ(store.Open(dir_.path()), "");
  for (int i = 0; i < 50; ++i) store.SetInt(Key("k", i), i);
  // The store stays open while its file is copied. Closing the last connection would also move the
  // log into the file and so hide a Save that did not.
  store.Save();
  EXPECT_EQ(store.LastError(), "");

  // Only the database file, as if the log were lost with a power cut after Save.
  TempDir copy("sqlite-copy");
  fs::copy_file(File(), copy.path() / SqliteSettingsStore::kFileName);
  SqliteSettingsStore copied;
  ASSERT_EQ(copied.Open(copy.path()), "");
  EXPECT_EQ(Rows(copied.Entries()), Rows(store.Entries()));
}

// Builds a sound store file and returns its bytes for the caller to damage. With 400 values of 100
// bytes it has well over three pages, so there is a second page to scribble on. Reading waits for
// the inner scope to close the store, and the folder is removed so that the same path can be used
// again.
std::string ValidStoreBytes(const fs::path& dir) {
  {
    SqliteSettingsStore store;
    EXPECT_EQ(store.Open(dir), "");
    for (int i = 0; i < 400; ++i) store.SetString(Key("key", i), std::string(100, 'v'));
    store.Save();
  }
  std::string bytes = ReadFile(dir / SqliteSettingsStore::kFileName);
  EXPECT_GT(bytes.size(), 3 * 4096u);
  fs::remove_all(dir);
  return bytes;
}

std::string ValidStoreBytesWithScribbledPage(const fs::path& dir) {
  std::string bytes = ValidStoreBytes(dir);
  // Overwrites part of the second page and leaves the first, with the file header, intact. The
  // file still looks like a database, and the damage shows only when its pages are examined.
  for (size_t i = 4096 + 16; i < 4096 + 400; ++i) bytes[i] = static_cast<char>(0xA5);
  return bytes;
}

// The header claims free pages that the file does not have: SQLite reads it fine until the
// integrity check counts them.
std::string ValidStoreBytesWithWrongFreePageCount(const fs::path& dir) {
  std::string bytes = ValidStoreBytes(dir);
  // The header keeps the number of free pages as four big-endian bytes at offsets 36 to 39.
  // Setting the lowest of them to 5 claims five free pages.
  bytes[39] = 5;
  return bytes;
}

// For each kind of damage Open must succeed, keep the old file byte for byte under another name
// and go on with an empty store that works.
TEST_F(SqliteSettingsStoreTest, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  TempDir scratch("sqlite-scratch");
  const Case cases[] = {
      {"not a database", std::string(8192, 'g')},
      {"scribbled page", ValidStoreBytesWithScribbledPage(scratch.path() / "valid")},
      {"wrong free-page count", ValidStoreBytesWithWrongFreePageCount(scratch.path() / "valid")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case left, above all a backup copy, from which this case might be
    // restored instead of starting fresh.
    fs::remove_all(dir_.path());
    fs::create_directories(dir_.path());
    WriteFile(File(), c.bytes);
    // Made anew for each case, so a message from an earlier one cannot satisfy the check.
    engine::LogCapture log;

    SqliteSettingsStore store;
    EXPECT_EQ(store.Open(dir_.path()), "");
    EXPECT_TRUE(store.IsOpen());
    EXPECT_TRUE(log.Contains("is damaged"));
    ASSERT_FALSE(store.SetAsidePath().empty());
    EXPECT_EQ(ReadFile(store.SetAsidePath()), c.bytes);
    EXPECT_TRUE(store.Entries().empty());
    store.SetInt("after", 1);
    EXPECT_EQ(store.GetInt("after"), 1);
    EXPECT_EQ(store.CheckIntegrity(), "ok");
  }
}

// SQLite's own checks, read straight from a file (the quick one is what the store used to trust).
std::string Pragma(const fs::path& file, const char* pragma) {
  // Returns the first column of the first row, which is "ok" for a sound file and otherwise a
  // description of the first problem. A file that cannot be opened or examined gives an error
  // text, so callers need only compare with "ok".
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    } else {
      // The message is copied into the string here because it belongs to the connection, which is
      // closed below.
      result = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
  }
  // SQLite usually hands back a connection even when opening fails, so it is closed on both paths.
  sqlite3_close_v2(db);
  return result;
}

// One changed byte that the quick check lets through (a record header: rows then read as other
// keys or values) is found at open; the damaged file is kept aside under its date and the copy
// made at the last sound launch comes back, so the player loses at most one session.
TEST_F(SqliteSettingsStoreTest, ByteChangedBehindTheQuickCheckRestoresTheLastGoodCopy) {
  // Listed in key order, as Entries returns them, so the restored rows can be compared directly.
  const std::vector<std::string> progress = {"current_unlock_level|int|32", "last_playing_order|int|32",
                                             "player_own_coins|float|660"};
  {
    SqliteSettingsStore store;
    ASSERT_EQ(store.Open(dir_.path()), "");
    store.SetInt("current_unlock_level", 32);
    store.SetInt("last_playing_order", 32);
    store.SetFloat("player_own_coins", 660);
    store.Save();
  }
  {
    SqliteSettingsStore launch;  // a sound launch: its open makes the backup
    ASSERT_EQ(launch.Open(dir_.path()), "");
    EXPECT_TRUE(fs::exists(dir_.path() / SqliteSettingsStore::kBackupFileName));
  }
  // Read after the second launch has closed, so the probes below start from a complete file at
  // rest.
  const std::string good = ReadFile(File());
  // Find a byte the quick check does not notice but the full check does.
  TempDir scratch("sqlite-byte");
  const fs::path probe = scratch.path() / "probe.db";
  std::string damaged;
  // Walks from the last byte down to the middle of the file: with 8192 bytes, from 8191 to 4096.
  // The break leaves only the inner loop; the test of damaged.empty() ends the outer one.
  for (size_t i = good.size(); i-- > good.size() / 2 && damaged.empty();) {
    for (const int flip : {0x01, 0x10}) {
      std::string bytes = good;
      bytes[i] = static_cast<char>(bytes[i] ^ flip);
      WriteFile(probe, bytes);
      // The quick check skips comparing index entries with the table's rows, and the full check
      // makes that comparison. A byte that only disturbs this agreement is the kind wanted here.
      if (Pragma(probe, "PRAGMA quick_check") == "ok" && Pragma(probe, "PRAGMA integrity_check") != "ok") {
        damaged = bytes;
        break;
      }
    }
  }
  // The position depends on how SQLite laid out the file, which is why it is searched for and not
  // written down.
  ASSERT_FALSE(damaged.empty()) << "no such byte in this SQLite's layout";
  WriteFile(File(), damaged);

  engine::LogCapture log;
  SqliteSettingsStore store;
  EXPECT_EQ(store.Open(dir_.path()), "");
  EXPECT_TRUE(log.Contains("is damaged"));
  EXPECT_TRUE(store.RestoredFromBackup());
  EXPECT_EQ(Rows(store.Entries()), progress);
  EXPECT_EQ(store.CheckIntegrity(), "ok");
  // Kept aside, dated: settings.db.corrupt-YYYYMMDD-HHMMSS.
  const std::string aside = store.SetAsidePath().filename().string();
  // Called with position 0, rfind looks only at the start, which makes this a test for the prefix.
  // The length is checked instead of the digits because the time differs on each run.
  EXPECT_EQ(aside.rfind("settings.db.corrupt-", 0), 0u) << aside;
  EXPECT_EQ(aside.size(), std::string("settings.db.corrupt-20261224-163005").size()) << aside;
  EXPECT_EQ(ReadFile(store.SetAsidePath()), damaged);
}

// A damaged backup is no good copy: a fresh store starts, and the backup is not trusted.
TEST_F(SqliteSettingsStoreTest, DamagedBackupGivesAFreshStore) {
  WriteFile(File(), std::string(8192, 'g'));
  WriteFile(dir_.path() / SqliteSettingsStore::kBackupFileName, std::string(8192, 'b'));
  engine::LogCapture log;
  SqliteSettingsStore store;
  EXPECT_EQ(store.Open(dir_.path()), "");
  EXPECT_FALSE(store.RestoredFromBackup());
  EXPECT_TRUE(store.Entries().empty());
  EXPECT_TRUE(log.Contains("is damaged too"));
}

// A disk that fills mid-session: the write that fails is kept in memory and read back from
// there (the level reached and the coins shown are not taken back), the store says that it is
// not saving, and the next write, once there is room, takes everything to the file.
TEST_F(SqliteSettingsStoreTest, FailedCommitIsKeptInMemoryAndRetriedAtTheNextCommit) {
  desktop::SqliteStoreOptions options;
  // With pages of 4096 bytes this allows 32 KB, so fillers of 3000 bytes use it up long before the
  // bound of 100 in the loop.
  options.maxPages = 8;  // a small disk
  const std::string filler(3000, 'f');
  {
    SqliteSettingsStore store;
    ASSERT_EQ(store.Open(dir_.path(), options), "");
    store.SetInt("last_playing_order", 4);
    store.SetFloat("player_own_coins", 200);
    int i = 0;
    while (store.SaveProblem().empty() && i < 100) store.SetString(Key("filler", i++), filler);
    // From here on i is one past the last filler key written; that last write is the one that
    // failed.
    ASSERT_NE(store.SaveProblem(), "") << "the disk never filled";
    // SQLite reports a reached page limit in the same words as a full disk.
    EXPECT_NE(store.SaveProblem().find("full"), std::string::npos) << store.SaveProblem();
    // The level completed and its coins: shown, so they must read back.
    store.SetInt("last_playing_order", 5);
    store.SetFloat("player_own_coins", 260);
    // A deletion has to be kept in memory too, or the row still in the file would show through.
    store.DeleteKey("filler0");
    EXPECT_EQ(store.GetInt("last_playing_order"), 5);
    EXPECT_EQ(store.GetFloat("player_own_coins"), 260.0f);
    EXPECT_FALSE(store.HasKey("filler0"));
    {
      // The level's payout, committed together with the level (the game's transaction).
      engine::StoreTransaction payout(store);
      store.SetInt("current_unlock_level", 5);
      store.SetInt("brilliance_point", 40);
    }
    // The transaction ended while the file was full, so these values too can only come from what
    // is held in memory.
    EXPECT_EQ(store.GetInt("current_unlock_level"), 5);
    EXPECT_EQ(store.GetInt("brilliance_point"), 40);
    // The full listing must combine the file's rows with the pending writes, as single reads do.
    const auto rows = Rows(store.Entries());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "last_playing_order|int|5"), rows.end());

    // Room again (the filler goes): the next write commits everything kept.
    for (int k = 1; k < i; ++k) store.DeleteKey(Key("filler", k));
    store.SetInt("hint", 1);
    // One successful commit clears the reported problem. Reopening below then shows that the kept
    // values really reached the file.
    EXPECT_EQ(store.SaveProblem(), "");
  }
  SqliteSettingsStore reopened;
  ASSERT_EQ(reopened.Open(dir_.path()), "");
  EXPECT_EQ(reopened.GetInt("last_playing_order"), 5);
  EXPECT_EQ(reopened.GetFloat("player_own_coins"), 260.0f);
  EXPECT_EQ(reopened.GetInt("hint"), 1);
  EXPECT_EQ(reopened.GetInt("current_unlock_level"), 5);
  EXPECT_EQ(reopened.GetInt("brilliance_point"), 40);
  EXPECT_FALSE(reopened.HasKey("filler0"));
}

// A folder that cannot be written, with a store in it: the game plays on a copy of what it holds.
TEST_F(SqliteSettingsStoreTest, ReadOnlyFolderPlaysOnAnInMemoryCopy) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  {
    SqliteSettingsStore store;
    ASSERT_EQ(store.Open(dir_.path()), "");
    store.SetInt("last_playing_order", 32);
    store.Save();
  }
  // Without the backup, the level read below can only come from the store file itself.
  fs::remove(dir_.path() / SqliteSettingsStore::kBackupFileName);
  // The folder can be listed but takes no new files, so SQLite cannot create its log beside the
  // database.
  fs::permissions(dir_.path(), fs::perms::owner_read | fs::perms::owner_exec);
  fs::permissions(File(), fs::perms::owner_read);
  SqliteSettingsStore store;
  // Open reports an error and yet the stored values are readable, so an error here does not mean
  // an empty store.
  EXPECT_NE(store.Open(dir_.path()), "");
  EXPECT_EQ(store.GetInt("last_playing_order"), 32);
  EXPECT_NE(store.SaveProblem(), "");
  store.SetInt("last_playing_order", 33);
  EXPECT_EQ(store.GetInt("last_playing_order"), 33);
  // Gives the rights back, since files in a folder without write permission cannot be deleted.
  fs::permissions(dir_.path(), fs::perms::owner_all);
  fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SqliteSettingsStoreTest, SecondDamagedFileDoesNotReplaceTheFirstKeptOne) {
  WriteFile(File(), "first damaged file" + std::string(4000, '.'));
  SqliteSettingsStore first;
  ASSERT_EQ(first.Open(dir_.path()), "");
  // Closed before the file is overwritten; the path of the kept file can still be asked for
  // afterwards.
  first.Close();
  WriteFile(File(), "second damaged file" + std::string(4000, '.'));
  SqliteSettingsStore second;
  ASSERT_EQ(second.Open(dir_.path()), "");
  // Names are dated to the second and both opens can fall within the same one, so the date alone
  // does not make them differ.
  EXPECT_NE(first.SetAsidePath(), second.SetAsidePath());
  EXPECT_EQ(ReadFile(first.SetAsidePath()).substr(0, 5), "first");
  EXPECT_EQ(ReadFile(second.SetAsidePath()).substr(0, 6), "second");
}

TEST_F(SqliteSettingsStoreTest, InspectionModeReportsDamageAndLeavesTheFileAlone) {
  const std::string bytes(4096, 'g');
  WriteFile(File(), bytes);
  SqliteSettingsStore store;
  desktop::SqliteStoreOptions options;
  // With both options off the store only looks: it reports the damage, stays closed, and neither
  // moves nor creates a file.
  options.setAsideDamagedFile = false;
  options.createIfMissing = false;
  const std::string error = store.Open(dir_.path(), options);
  EXPECT_NE(error.find("damaged settings store"), std::string::npos) << error;
  EXPECT_FALSE(store.IsOpen());
  EXPECT_EQ(ReadFile(File()), bytes);
  // One entry in the folder means no kept copy, no backup and no log was left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
}

TEST_F(SqliteSettingsStoreTest, UnusableFolderIsReportedAndSettingsStayInMemory) {
  WriteFile(dir_.path() / "plain-file", "x");
  engine::LogCapture log;
  SqliteSettingsStore store;
  // The path leads through a regular file, so the folder cannot be created, whatever the user's
  // rights.
  const std::string error = store.Open(dir_.path() / "plain-file" / "data");
  EXPECT_NE(error, "");
  EXPECT_EQ(store.OpenError(), error);
  EXPECT_FALSE(store.IsOpen());
  EXPECT_TRUE(log.Contains("cannot open settings store"));
  // After a failed open the store still takes and returns settings, but only for as long as the
  // object lives.
  store.SetInt("coins", 3);
  EXPECT_EQ(store.GetInt("coins"), 3);
  EXPECT_EQ(store.Entries().size(), 1u);
}

TEST_F(SqliteSettingsStoreTest, MissingStoreIsReportedWhenCreationIsOff) {
  desktop::SqliteStoreOptions options;
  options.createIfMissing = false;
  SqliteSettingsStore store;
  EXPECT_NE(store.Open(dir_.path() / "nowhere", options).find("no settings store"), std::string::npos);
  // Even the folder must not be created, since asking about a store should leave no trace.
  EXPECT_FALSE(fs::exists(dir_.path() / "nowhere"));
}

// SQLite lets one connection write at a time, so each store must wait for the other instead of
// giving up. Each thread has its own connection and its own error string, and they meet only in
// the file.
TEST_F(SqliteSettingsStoreTest, TwoConnectionsWritingAtOnceLoseNothing) {
  SqliteSettingsStore game;
  SqliteSettingsStore tool;
  ASSERT_EQ(game.Open(dir_.path()), "");
  ASSERT_EQ(tool.Open(dir_.path()), "");
  constexpr int kWrites = 300;
  auto writer = [](SqliteSettingsStore& store, const std::string& prefix, std::string& error) {
    // Stops at the first error, so a later write that succeeds cannot cover it up.
    for (int i = 0; i < kWrites && error.empty(); ++i) {
      store.SetInt(Key(prefix, i), i);
      store.SetString("shared", prefix);
      error = store.LastError();
    }
  };
  std::string gameError, toolError;
  // std::thread copies its arguments; std::ref hands over these very stores and error strings
  // instead.
  std::thread a(writer, std::ref(game), "game", std::ref(gameError));
  std::thread b(writer, std::ref(tool), "tool", std::ref(toolError));
  a.join();
  b.join();
  EXPECT_EQ(gameError, "");
  EXPECT_EQ(toolError, "");
  // 300 keys from each writer and the one key "shared" that both overwrite: 601.
  EXPECT_EQ(game.Entries().size(), 2u * kWrites + 1);
  // Each connection must also see what the other wrote, without being reopened.
  EXPECT_EQ(game.GetInt(Key("tool", kWrites - 1)), kWrites - 1);
  EXPECT_EQ(tool.GetInt(Key("game", kWrites - 1)), kWrites - 1);
}

#ifdef VERBOSA_HAS_FORK
// Child: writes keys as fast as it can and reports each one on the pipe once SetX returned.
[[noreturn]] void WriteUntilKilled(const fs::path& dir, int firstIndex, int ackFd) {
  engine::Log::SetConsole(false);
  SqliteSettingsStore store;
  // Leaves by _exit so that the child does not run the exit handlers or flush the buffers it
  // inherited from the test program. The different codes tell the parent which step failed.
  if (!store.Open(dir).empty()) _exit(3);
  const std::string padding(1500, 'p');  // enough to make the log roll over into checkpoints
  for (int i = firstIndex;; ++i) {
    store.SetInt(Key("k", i), i);
    // Reuses 64 keys, so the log keeps growing while the number of these rows stays bounded.
    store.SetString(Key("text", i % 64), Key(padding, i));
    store.SetInt("last", i);
    // Checked before reporting: an index on the pipe promises that all writes of its round were
    // committed.
    if (!store.LastError().empty()) _exit(4);
    // So short a write to a pipe is done whole or not at all, so a kill cannot leave half a number
    // for the reader.
    if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(5);
  }
}

TEST_F(SqliteSettingsStoreTest, WriterKilledMidRunLosesNothingItAcknowledged) {
  int next = 0;
  // Several rounds on the same file: each kill lands at another point, and every reopen
  // recovers from the previous one.
  for (const int killAfter : {300, 1200, 2500}) {
    SCOPED_TRACE(Key("kill after ", killAfter));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The parent has no store open at this point, because an SQLite connection must not be carried
    // across a fork. The one from the previous round ended with its loop body.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteUntilKilled(dir_.path(), next, fds[1]);
    }
    // The parent must close its own writing end, otherwise read would never report the end of the
    // pipe after the child has died.
    close(fds[1]);
    std::vector<int> acknowledged;
    int index = 0;
    while (read(fds[0], &index, sizeof index) == static_cast<ssize_t>(sizeof index)) {
      acknowledged.push_back(index);
      // Equality sends the signal once. Reading goes on until the pipe is empty, because the child
      // may have reported more indexes before it died, and those count as promised too.
      if (acknowledged.size() == static_cast<size_t>(killAfter)) kill(child, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that ended on its own would make the round meaningless, so the exit code is shown: 3
    // for opening, 4 for a store error, 5 for the pipe.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "writer stopped by itself, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    ASSERT_GE(acknowledged.size(), static_cast<size_t>(killAfter));

    SqliteSettingsStore reopened;
    ASSERT_EQ(reopened.Open(dir_.path()), "");
    EXPECT_EQ(reopened.CheckIntegrity(), "ok");
    // An unfinished log after a kill is a normal state to recover from and must not be taken for
    // damage.
    EXPECT_TRUE(reopened.SetAsidePath().empty());
    size_t lost = 0;
    // Indexes start at 0, so the default of -1 cannot pass for a stored value. Each mismatch adds
    // one.
    for (const int i : acknowledged) lost += reopened.GetInt(Key("k", i), -1) != i;
    EXPECT_EQ(lost, 0u);
    // May be greater than the last reported index: the child can die between committing a round
    // and writing it to the pipe.
    EXPECT_GE(reopened.GetInt("last", -1), acknowledged.back());
    // The next round goes on after the last promised index, so it adds new keys to the recovered
    // file.
    next = acknowledged.back() + 1;
  }
}

TEST_F(SqliteSettingsStoreTest, ATransactionIsKeptWholeOrNotAtAll) {
  // The child commits one transaction, then dies inside a second: the first is kept whole, none
  // of the second's writes are.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SqliteSettingsStore store;
    if (!store.Open(dir_.path()).empty()) _exit(4);
    {
      engine::StoreTransaction done(store);
      store.SetInt("last_playing_order", 6);
      {
        engine::StoreTransaction nested(store);  // joins the outer one
        store.SetFloat("pending", 50.0f);
      }
      store.Save();  // no checkpoint inside a transaction, and no harm
    }
    // Begun by hand, without a guard object, so nothing ends it. The three calls that follow cover
    // a changed, a deleted and a new key.
    store.BeginTransaction();
    store.SetInt("last_playing_order", 7);
    store.DeleteKey("pending");
    store.SetInt("half", 1);
    // Skips destructors as well, so the store is not closed in an orderly way and gets no chance
    // to commit.
    _exit(0);  // dies with the transaction open
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  SqliteSettingsStore reopened;
  ASSERT_EQ(reopened.Open(dir_.path()), "");
  // The value is 6 and not 7, "pending" is back and "half" is absent: each kind of change from the
  // open transaction is gone.
  EXPECT_EQ(reopened.GetInt("last_playing_order"), 6);
  EXPECT_EQ(reopened.GetFloat("pending"), 50.0f);
  EXPECT_FALSE(reopened.HasKey("half"));
  EXPECT_EQ(reopened.CheckIntegrity(), "ok");
}
#endif

}  // namespace
