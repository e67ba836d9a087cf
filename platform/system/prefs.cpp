/*
 * Keeps the player's preferences as integers or strings under text keys, in memory or in an SQLite
 * file. The SQLite store does its hard work in the constructor: it locks the folder, moves
 * unusable files aside, opens and checks the database, and prepares the statements that later
 * calls share. When the file cannot be used it plays on an in-memory database, filled from the
 * saved values if they can be read, and persistent_ stays false. Reads and writes then run under
 * lock_, and their errors are logged after it is released.
 */
#include "platform/system/prefs.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/system/folder_files.h"
#include "platform/system/log.h"

namespace platform {

// ---- MemoryPreferenceStore ----

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
  std::lock_guard lock(lock_);
  return values_.find(key) != values_.end();
}

PreferenceKind MemoryPreferenceStore::KindOf(std::string_view key) const {
  std::lock_guard lock(lock_);
  auto it = values_.find(key);
  if (it == values_.end()) return PreferenceKind::Missing;
  // The variant holds an int or a string and nothing else, so this store has no use for
  // PreferenceKind::Other.
  return std::holds_alternative<int>(it->second) ? PreferenceKind::Int : PreferenceKind::String;
}

std::vector<std::string> MemoryPreferenceStore::Keys() const {
  std::lock_guard lock(lock_);
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

bool MemoryPreferenceStore::CopyKey(std::string_view from, std::string_view to) {
  // The value is copied out first because SetInt and SetString take lock_ themselves.
  std::optional<std::variant<int, std::string>> value;
  {
    std::lock_guard lock(lock_);
    if (auto it = values_.find(from); it != values_.end()) value = it->second;
  }
  if (!value) return false;
  if (const int* number = std::get_if<int>(&*value)) {
    SetInt(to, *number);
  } else {
    SetString(to, std::get<std::string>(*value));
  }
  // The result is read back rather than assumed: true means `to` now holds the same kind and value
  // as was copied. If another thread changes `to` in between, the answer is false.
  std::lock_guard lock(lock_);
  auto it = values_.find(to);
  return it != values_.end() && it->second == *value;
}

bool MemoryPreferenceStore::ReplaceKeepingAside(std::string_view key, std::string_view asideKey,
                                                std::string_view value) {
  // The copy comes first, so when it fails the value under `key` has not been touched. The two
  // steps are separate calls here, not one locked unit.
  if (!CopyKey(key, asideKey)) return false;
  SetString(key, value);
  return true;
}

int MemoryPreferenceStore::GetInt(std::string_view key, int fallback) const {
  std::lock_guard lock(lock_);
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // There is no conversion between kinds: with the string "12" stored, GetInt(key, 5) gives 5.
  // GetString treats a stored int the same way.
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : fallback;
}

void MemoryPreferenceStore::SetInt(std::string_view key, int value) {
  std::lock_guard lock(lock_);
  values_.insert_or_assign(std::string(key), value);
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
  std::lock_guard lock(lock_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(fallback);
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(lock_);
  values_.insert_or_assign(std::string(key), std::string(value));
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(lock_);
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

// ---- SqlitePreferenceStore ----

namespace {

// These numbers are written in the type column of the player's file. Changing them would make rows
// already saved read as another kind.
constexpr int kTypeInt = 0;
constexpr int kTypeString = 1;

// Errors that say the file's contents are not a usable store. Anything else (busy, disk
// full, permissions, I/O) leaves the file alone: it may be fine on the next start.
bool IsContentError(int rc) {
  // Extended codes carry their primary code in the low byte. 267 (SQLITE_CORRUPT_VTAB) gives 11,
  // SQLITE_CORRUPT, so the file is moved aside; 266 (SQLITE_IOERR_READ) gives 10, SQLITE_IOERR, so
  // it stays where it is.
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR ||
         primary == SQLITE_SCHEMA || primary == SQLITE_FORMAT;
}

// Opening waits a little for a lock another program holds; a write never waits, so that a
// held store can never stall a frame (the write fails and says so).
constexpr int kOpenBusyTimeoutMs = 250;
constexpr const char* kNotKept = "nothing set in this run will be kept";

// Uses += because / would add a path separator: "a.db" with "-wal" must give "a.db-wal", the name
// under which SQLite looks for the log.
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path out = path;
  out += suffix;
  return out;
}

// Resets a statement after use and drops its bound values (they point at the caller's text).
struct StatementUse {
  // Declare it after the lock guard, so that it is destroyed first and the shared statement is
  // reset while lock_ is still held. Column values must be copied out before it goes.
  sqlite3_stmt* statement;
  ~StatementUse() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

void BindKey(sqlite3_stmt* statement, std::string_view key) {
  // SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so the key's text must stay
  // alive until StatementUse clears the bindings.
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

}  // namespace

// The prepared statements of one connection. Finalizing a null statement does nothing, so a set
// that was only partly prepared can be destroyed too.
struct SqlitePreferenceStore::Statements {
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* copy = nullptr;
  sqlite3_stmt* keys = nullptr;
  ~Statements() {
    sqlite3_finalize(keys);
    sqlite3_finalize(get);
    sqlite3_finalize(put);
    sqlite3_finalize(remove);
    sqlite3_finalize(copy);
  }
};

// The order of the steps matters: the folder lock first, then the side files, then the main file,
// and only then SQLite. Each way out leaves either a store on the file with persistent_ set, or
// whatever PlaySavedValues could open. Failures are logged here and not thrown on purpose by this
// code.
SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& dataFolder)
    : file_(dataFolder / kFileName) {
  // Another game on the folder: its files are its own while it runs, and nothing here may
  // move or write them.
  if (!LockFolder(dataFolder)) {
    PlaySavedValues("another game is using " + dataFolder.string());
    return;
  }
  // A -wal, -shm or -journal that is no file of ours would make SQLite fail or wait.
  for (std::string_view part : {"-wal", "-shm", "-journal"}) {
    const std::filesystem::path side = WithSuffix(file_, part);
    if (const std::string problem = FolderFileProblem(side); !problem.empty() && !MoveSideFileAside(side, problem)) {
      PlaySavedValues("its " + std::string(part.substr(1)) + " file cannot be moved aside");
      return;
    }
  }
  if (const std::string problem = FolderFileProblem(file_); !problem.empty()) {
    std::string error;
    int rc = SQLITE_OK;
    // MoveAside has to run first: Open creates a missing file, so the new store takes the name
    // just freed.
    if (MoveAside(problem) && Open(file_, error, rc)) {
      persistent_ = true;
      return;
    }
    if (movedAside_.empty()) {
      PlaySavedValues(file_.string() + " is " + problem + " and cannot be moved aside");
    } else {
      log::Error("Preferences - cannot start a new " + file_.string() + ": " + error);
      PlaySavedValues(error);
    }
    return;
  }

  std::error_code ec;
  const std::filesystem::path wal = WithSuffix(file_, "-wal");
  const bool mainMissing = !std::filesystem::exists(file_, ec) && !ec;
  const bool emptyFile = std::filesystem::is_regular_file(file_, ec) && std::filesystem::file_size(file_, ec) == 0;
  // For an absent log file_size sets `ec` and returns the largest possible number, so `!ec` must
  // be tested before the size means anything.
  const auto walSize = std::filesystem::file_size(wal, ec);
  const bool walWithData = !ec && walSize > 0;
  // A log whose header is not a write-ahead log's would be dropped without a word: it is
  // kept aside, and the store read without it.
  if (walWithData && !mainMissing && !emptyFile && !LooksLikeWriteAheadLog(wal)) {
    if (!MoveSideFileAside(wal, "not a write-ahead log (" + std::to_string(walSize) + " bytes)")) {
      PlaySavedValues("its write-ahead log cannot be moved aside");
      return;
    }
  } else if (walWithData && (mainMissing || emptyFile)) {
    // Alone, or beside an empty file, a log cannot be read, and SQLite would delete it.
    const std::string found = mainMissing ? "a write-ahead log of " + std::to_string(walSize) + " bytes without its store"
                                          : "an empty file whose write-ahead log holds " + std::to_string(walSize) + " bytes";
    std::string error;
    int rc = SQLITE_OK;
    // MoveAside takes the log along with the empty main file, or alone when there is no main file,
    // and Open then starts without either.
    if (MoveAside(found) && Open(file_, error, rc)) {
      persistent_ = true;
      return;
    }
    // An empty `error` means Open was not reached, so it was the move that failed.
    PlaySavedValues(error.empty() ? "it cannot be moved aside" : error);
    return;
  }

  std::string error;
  int rc = SQLITE_OK;
  // The usual way in. The same call creates the store on a first start, when no file is there yet.
  if (Open(file_, error, rc)) {
    persistent_ = true;
    if (emptyFile && !walWithData)
      log::Error("Preferences - " + file_.string() + " was empty (0 bytes): nothing to keep; started a new store in it");
    return;
  }
  // When nothing is on the disk the fault lies with the folder, and there is nothing to move
  // aside.
  const bool exists = std::filesystem::exists(file_, ec) || std::filesystem::exists(WithSuffix(file_, "-wal"), ec);
  if (exists && IsContentError(rc)) {
    // What is wrong is in the file: the line of the move says what was found.
    if (MoveAside(error)) {
      // A second failure here falls through to PlaySavedValues with the new error.
      if (Open(file_, error, rc)) {
        persistent_ = true;
        return;
      }
      log::Error("Preferences - cannot start a new " + file_.string() + ": " + error);
    }
  }
  // Read-only, full, held by another program: the file is fine, only not writable now.
  PlaySavedValues(error);
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  Close();
  if (folderLock_ >= 0) ::close(folderLock_);  // lets the next game in
}

bool SqlitePreferenceStore::LockFolder(const std::filesystem::path& dataFolder) {
  // The lock belongs to this open descriptor, so it must stay open for the life of the store.
  // O_CLOEXEC keeps a program started from here from inheriting the descriptor and holding the
  // lock on.
  folderLock_ = ::open(dataFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened has no store to share; the open below says why.
  if (folderLock_ < 0) return true;
  // Released by the system when the holder ends, however it ends.
  if (::flock(folderLock_, LOCK_EX | LOCK_NB) == 0) return true;
  // Read before close, which may change errno.
  const bool held = errno == EWOULDBLOCK;
  ::close(folderLock_);
  folderLock_ = -1;
  // Only a lock held by someone else refuses the folder. A file system that cannot lock gives
  // another errno, and the game goes on without a lock.
  return !held;
}

// The fallback when the file cannot be used for writing. It tries a memory copy of the saved
// values, then an empty memory store. Either way persistent_ stays false, so settings work during
// the run while LastWriteKept reports false and Save does nothing.
void SqlitePreferenceStore::PlaySavedValues(const std::string& why) {
  std::string error;
  if (std::filesystem::exists(file_) && OpenSavedValues(error)) {
    log::Error("Preferences - " + file_.string() + " cannot be written (" + why +
               "): playing what it holds; " + kNotKept);
    return;
  }
  log::Error("Preferences - " + std::string(kNotKept) + "; " + file_.string() + " was left as it is" +
             (why.empty() ? "" : " (" + why + ")"));
  int rc = SQLITE_OK;
  if (!Open(":memory:", error, rc)) log::Error("Preferences - no store at all: " + error);
}

bool SqlitePreferenceStore::OpenSavedValues(std::string& error) {
  // Read where it lies when the system lets a reader in; else from a copy in the temporary
  // folder, which reads its write-ahead log too; else the main file alone, locks and log
  // ignored (what the log held since its last checkpoint is then not seen).
  const std::string uri = "file:" + file_.string();
  sqlite3* source = nullptr;
  int rc = SQLITE_OK;
  // Once the source opens and passes the checks, the outcome of TakeIntoMemory is final; the other
  // ways are tried only when it does not open.
  if (OpenChecked(uri + "?mode=ro", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, source, error, rc))
    return TakeIntoMemory(source, error);
  if (OpenCopy(error)) return true;
  if (OpenChecked(uri + "?mode=ro&immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, source, error, rc))
    return TakeIntoMemory(source, error);
  return false;
}

bool SqlitePreferenceStore::OpenCopy(std::string& error) {
  std::error_code ec;
  // The process id and the object's address keep two stores from choosing the same folder name.
  const std::filesystem::path copy =
      std::filesystem::temp_directory_path(ec) /
      ("fashionshow-saved-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
  // create_directory returns false for a folder that already exists, so the copy goes only into
  // one made by this call.
  if (ec || !std::filesystem::create_directory(copy, ec)) return false;
  bool taken = true;
  // The -shm file is left out because SQLite rebuilds that index from the log. One failed copy
  // makes `taken` false, and the partial set is then not opened.
  for (std::string_view part : {"", "-wal", "-journal"}) {
    const std::filesystem::path from = WithSuffix(file_, part);
    if (std::filesystem::is_regular_file(from, ec))
      taken = std::filesystem::copy_file(from, WithSuffix(copy / kFileName, part), ec) && taken;
  }
  // Opened for writing because replaying a log or a rollback journal may need to write; this
  // touches the copy and not the player's file.
  sqlite3* source = nullptr;
  int rc = SQLITE_OK;
  taken = taken && OpenChecked((copy / kFileName).string(), SQLITE_OPEN_READWRITE, source, error, rc) &&
          TakeIntoMemory(source, error);
  // By now TakeIntoMemory has closed the source if it was opened, so the folder can be removed
  // whatever the outcome.
  std::filesystem::remove_all(copy, ec);
  return taken;
}

// Takes over `source` and closes it on success and failure alike; callers must not use it
// afterwards. The current db_ is given up only once the copy is complete.
bool SqlitePreferenceStore::TakeIntoMemory(sqlite3* source, std::string& error) {
  sqlite3* memory = nullptr;
  bool copied = sqlite3_open(":memory:", &memory) == SQLITE_OK;
  if (copied) {
    sqlite3_backup* backup = sqlite3_backup_init(memory, "main", source, "main");
    // A step of -1 copies all the pages in one call. Anything but SQLITE_DONE, such as a busy
    // source, counts as failure.
    copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    if (sqlite3_backup_finish(backup) != SQLITE_OK) copied = false;
  }
  // The message belongs to the connection, so it is copied before that connection is closed below.
  if (!copied) error = memory ? sqlite3_errmsg(memory) : "out of memory";
  sqlite3_close_v2(source);
  if (!copied) {
    sqlite3_close_v2(memory);
    return false;
  }
  Close();
  db_ = memory;
  int rc = SQLITE_OK;
  return Prepare(":memory:", error, rc);
}

// Opens a database and makes sure it is a store of this program before anything relies on it. On
// success the caller owns `db`; on failure `db` is null, and `rc` tells the constructor whether
// the contents or the circumstances are to blame.
bool SqlitePreferenceStore::OpenChecked(const std::string& path, int flags, sqlite3*& db, std::string& error,
                                        int& rc) {
  db = nullptr;
  auto fail = [&](int code, std::string why) {
    rc = code;
    error = std::move(why);
    // sqlite3_open_v2 can hand back a connection even when it fails, and that has to be closed as
    // well. `why` is already a copy of the message by then.
    sqlite3_close_v2(db);
    db = nullptr;
    return false;
  };
  rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) return fail(rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
  // Until the file is known to be ours, closing must not fold a write-ahead log into it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Look before changing anything: a file that turns out not to be ours must be kept as
  // it was. The first read of the header fails on a file that is no database at all, and
  // the check finds damaged pages here rather than in the middle of a show.
  auto single = [&](const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      // group_concat over no rows yields one row holding NULL, which becomes an empty string. A
      // new database therefore passes both shape checks below.
      out = text ? text : "";
    }
    sqlite3_finalize(statement);
    // Success is SQLITE_ROW, not SQLITE_OK, since each query is stepped just once to its first
    // row.
    return code;
  };
  std::string verdict;
  rc = single("PRAGMA quick_check", verdict);
  if (rc != SQLITE_ROW) return fail(rc, sqlite3_errmsg(db));
  // quick_check reports damage as text in an ordinary row, so the code is set by hand;
  // SQLITE_CORRUPT makes IsContentError answer true and the file is moved aside.
  if (verdict != "ok") return fail(SQLITE_CORRUPT, "integrity check failed: " + verdict.substr(0, 200));
  // A prefs table of another shape, or anything beside it, is not ours.
  std::string columns;
  rc = single("SELECT group_concat(name, ',') FROM pragma_table_info('prefs')", columns);
  if (rc != SQLITE_ROW) return fail(rc, sqlite3_errmsg(db));
  if (!columns.empty() && columns != "key,type,value")
    return fail(SQLITE_FORMAT,
                "another program's database (a prefs table of another shape: " + columns.substr(0, 200) + ")");
  std::string others;
  // The escape makes the underscore literal: "sqlite_stat1" is skipped as SQLite's own, while a
  // table called "sqlitex" still counts as foreign. Without it the underscore would match any
  // character.
  rc = single("SELECT group_concat(type || ' ' || name, ', ') FROM sqlite_master"
              " WHERE name <> 'prefs' AND name NOT LIKE 'sqlite!_%' ESCAPE '!'",
              others);
  if (rc != SQLITE_ROW) return fail(rc, sqlite3_errmsg(db));
  if (!others.empty()) return fail(SQLITE_FORMAT, "another program's database (holding " + others.substr(0, 200) + ")");
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  rc = SQLITE_OK;
  return true;
}

// Replaces the current connection, closing it first. On failure db_ is null and `rc` and `error`
// say why; on success the statements are ready too.
bool SqlitePreferenceStore::Open(const std::filesystem::path& path, std::string& error, int& rc) {
  Close();
  if (path != ":memory:") {
    if (!OpenChecked(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db_, error, rc)) return false;
    // The system may hand out a file it will not let be written: no store to play on.
    if (sqlite3_db_readonly(db_, "main") == 1) {
      // SQLite may fall back to read-only access without failing the open. SQLITE_READONLY is not
      // a content error, so the constructor leaves the file in place and plays its values from
      // memory.
      rc = SQLITE_READONLY;
      error = "the file cannot be written";
      Close();
      return false;
    }
  } else if ((rc = sqlite3_open(":memory:", &db_)) != SQLITE_OK) {
    error = sqlite3_errstr(rc);
    Close();
    return false;
  }
  return Prepare(path, error, rc);
}

// Finishes a connection already in db_: journal mode, table and statements. Both files and memory
// copies pass through here, and a failure closes db_.
bool SqlitePreferenceStore::Prepare(const std::filesystem::path& path, std::string& error, int& rc) {
  auto fail = [&](int code) {
    rc = code;
    error = sqlite3_errmsg(db_);
    Close();
    return false;
  };
  sqlite3_extended_result_codes(db_, 1);
  std::string journal;
  {
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) journal = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW) return fail(rc);
  }
  if (journal != "wal" && path != ":memory:")
    log::Warning("Preferences - write-ahead log not available (" + journal +
                 "); writes stay atomic through the rollback journal");

  // The value column has no declared type, so SQLite stores integers and text as they are bound.
  // Look relies on this when it compares the storage class with the type column.
  const char* setup =
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS prefs ("
      " key TEXT PRIMARY KEY NOT NULL,"
      " type INTEGER NOT NULL,"
      " value) WITHOUT ROWID;";
  rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  // From here on nothing waits for a lock: a write that meets one fails at once and says so.
  sqlite3_busy_timeout(db_, 0);

  auto statements = std::make_unique<Statements>();
  rc = sqlite3_prepare_v2(db_, "SELECT type, value FROM prefs WHERE key = ?1", -1, &statements->get, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db_,
                            "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                            -1, &statements->put, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &statements->remove, nullptr);
  // ?1 is the source key and ?2 the target. The row is copied within SQL, type and value together,
  // so even a row that Look calls Other is kept exactly.
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db_,
                            "INSERT INTO prefs (key, type, value) SELECT ?2, type, value FROM prefs WHERE key = ?1 "
                            "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                            -1, &statements->copy, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db_, "SELECT key FROM prefs ORDER BY CAST(key AS BLOB)", -1, &statements->keys, nullptr);
  // The local statements are still alive when `fail` closes the connection. sqlite3_close_v2
  // allows that and frees the connection once the last of them is finalized.
  if (rc != SQLITE_OK) return fail(rc);
  statements_ = std::move(statements);
  return true;
}

void SqlitePreferenceStore::Close() {
  // Statements go before the connection they were prepared on.
  statements_.reset();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool SqlitePreferenceStore::LooksLikeWriteAheadLog(const std::filesystem::path& wal) {
  std::ifstream in(wal, std::ios::binary);
  unsigned char head[4] = {};
  // A file that cannot be opened or has fewer than four bytes does not count as a log.
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  // The magic number of the log's header, big-endian, with either checksum order.
  return head[0] == 0x37 && head[1] == 0x7f && head[2] == 0x06 && (head[3] == 0x82 || head[3] == 0x83);
}

bool SqlitePreferenceStore::MoveSideFileAside(const std::filesystem::path& side, const std::string& found) {
  std::string error;
  // Qualified because the class has a MoveAside of its own, which moves the whole store.
  const std::filesystem::path target = platform::MoveAside(side, error);
  if (target.empty()) {
    log::Error("Preferences - cannot move " + side.string() + " aside: " + error);
    return false;
  }
  movedAside_ = target;
  log::Error("Preferences - " + side.string() + ": " + found + "; kept as " + target.string() +
             "; the store is read without it");
  return true;
}

bool SqlitePreferenceStore::MoveAside(const std::string& found) {
  // One target name serves all the parts, so a kept database still has its log beside it under the
  // name SQLite expects.
  const std::filesystem::path target = AsidePath(file_);
  std::error_code ec;
  for (std::string_view part : {"", "-wal", "-shm", "-journal"}) {
    const std::filesystem::path from = WithSuffix(file_, part);
    // symlink_status looks at the link itself, so a link that leads nowhere is moved as well.
    if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
    std::filesystem::rename(from, WithSuffix(target, part), ec);
    if (ec) {
      log::Error("Preferences - cannot move " + from.string() + " aside: " + ec.message());
      return false;
    }
  }
  movedAside_ = target;
  log::Error("Preferences - " + file_.string() + ": " + found + "; kept as " + target.string() +
             " and started a new store");
  return true;
}

// Steps the statement and classifies the row. It leaves the statement on that row, so callers read
// the value from column 1 before their StatementUse resets it. A failed read returns Missing with
// `error` set.
PreferenceKind SqlitePreferenceStore::Look(sqlite3_stmt* statement, std::string_view key, std::string& error) const {
  BindKey(statement, key);
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE) return PreferenceKind::Missing;
  if (rc != SQLITE_ROW) {
    error = "Preferences - cannot read \"" + std::string(key) + "\": " + sqlite3_errmsg(db_);
    return PreferenceKind::Missing;
  }
  // Only what our own writes make reads as a value; any other row is kept but not read.
  if (sqlite3_column_type(statement, 0) != SQLITE_INTEGER) return PreferenceKind::Other;
  const int64_t type = sqlite3_column_int64(statement, 0);
  const int storage = sqlite3_column_type(statement, 1);
  if (type == kTypeInt && storage == SQLITE_INTEGER) {
    const int64_t value = sqlite3_column_int64(statement, 1);
    // A stored 3000000000 exceeds 2147483647 and is classed as Other: GetInt then gives the
    // fallback instead of a cut number, while HasKey still says true.
    const bool fits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    return fits ? PreferenceKind::Int : PreferenceKind::Other;
  }
  if (type == kTypeString && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) return PreferenceKind::String;
  return PreferenceKind::Other;
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
  std::string error;
  PreferenceKind kind = PreferenceKind::Missing;
  {
    std::lock_guard lock(lock_);
    if (!statements_) return false;
    StatementUse use{statements_->get};
    kind = Look(use.statement, key, error);
  }
  // Logged after lock_ is released, so a log sink that reads preferences does not wait on it. The
  // other methods do the same.
  if (!error.empty()) log::Error(error);
  return kind != PreferenceKind::Missing;
}

PreferenceKind SqlitePreferenceStore::KindOf(std::string_view key) const {
  std::string error;
  PreferenceKind kind = PreferenceKind::Missing;
  {
    std::lock_guard lock(lock_);
    if (!statements_) return kind;
    StatementUse use{statements_->get};
    kind = Look(use.statement, key, error);
  }
  if (!error.empty()) log::Error(error);
  return kind;
}

std::vector<std::string> SqlitePreferenceStore::Keys() const {
  std::vector<std::string> keys;
  int rc = SQLITE_OK;
  {
    std::lock_guard lock(lock_);
    if (!statements_) return keys;
    StatementUse use{statements_->keys};
    while ((rc = sqlite3_step(use.statement)) == SQLITE_ROW) {
      const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(use.statement, 0));
      // The length comes from SQLite and not from a terminator, so a key with a NUL byte inside
      // comes back whole.
      const int size = sqlite3_column_bytes(use.statement, 0);
      keys.emplace_back(bytes ? std::string(bytes, static_cast<size_t>(size)) : std::string());
    }
  }
  // The loop ends on SQLITE_DONE when all rows were read. After an error the keys gathered so far
  // are still returned.
  if (rc != SQLITE_DONE) log::Error("Preferences - listing the keys failed (SQLite error " + std::to_string(rc) + ")");
  return keys;
}

int SqlitePreferenceStore::GetInt(std::string_view key, int fallback) const {
  std::string error;
  int result = fallback;
  {
    std::lock_guard lock(lock_);
    if (!statements_) return fallback;
    StatementUse use{statements_->get};
    if (Look(use.statement, key, error) == PreferenceKind::Int) result = sqlite3_column_int(use.statement, 1);
  }
  if (!error.empty()) log::Error(error);
  return result;
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
  std::string error;
  std::string result(fallback);
  {
    std::lock_guard lock(lock_);
    if (!statements_) return result;
    StatementUse use{statements_->get};
    if (Look(use.statement, key, error) == PreferenceKind::String) {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(use.statement, 1));
      const int size = sqlite3_column_bytes(use.statement, 1);
      // SQLite returns a null pointer for a value of zero length, so null here means a stored
      // empty string and not the fallback.
      result = bytes ? std::string(bytes, static_cast<size_t>(size)) : std::string();
    }
  }
  if (!error.empty()) log::Error(error);
  return result;
}

void SqlitePreferenceStore::Write(std::string_view key, int type,
                                  const std::variant<int, std::string_view>& value) {
  std::string error;
  std::string back;
  {
    std::lock_guard lock(lock_);
    if (!statements_) return;
    StatementUse use{statements_->put};
    BindKey(use.statement, key);
    sqlite3_bind_int(use.statement, 2, type);
    if (const int* number = std::get_if<int>(&value)) {
      sqlite3_bind_int(use.statement, 3, *number);
    } else {
      const std::string_view text = std::get<std::string_view>(value);
      sqlite3_bind_text64(use.statement, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    // Said when writes start failing and when they reach the file again, not at every save.
    const bool kept = sqlite3_step(use.statement) == SQLITE_DONE;
    if (!kept && lastWriteKept_) {
      // Only the change from kept to not kept is logged: three failed saves in a row give one
      // error line, and the next success gives one info line.
      error = "Preferences - cannot store \"" + std::string(key) + "\": " + sqlite3_errmsg(db_) +
              "; what is set now will not be kept until a write reaches " + file_.string() + " again";
    } else if (kept && !lastWriteKept_ && persistent_) {
      back = "Preferences - writes reach " + file_.string() + " again";
    }
    lastWriteKept_ = kept;
  }
  if (!error.empty()) log::Error(error);
  if (!back.empty()) log::Info(back);
}

bool SqlitePreferenceStore::LastWriteKept() const {
  std::lock_guard lock(lock_);
  // A write into the memory store succeeds but is lost at exit, so persistent_ has to hold as
  // well.
  return persistent_ && lastWriteKept_;
}

void SqlitePreferenceStore::SetInt(std::string_view key, int value) { Write(key, kTypeInt, value); }

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
  Write(key, kTypeString, value);
}

bool SqlitePreferenceStore::CopyKey(std::string_view from, std::string_view to) {
  std::string error;
  bool copied = false;
  {
    std::lock_guard lock(lock_);
    if (!statements_) return false;
    StatementUse use{statements_->copy};
    BindKey(use.statement, from);
    sqlite3_bind_text(use.statement, 2, to.data(), static_cast<int>(to.size()), SQLITE_STATIC);
    if (sqlite3_step(use.statement) == SQLITE_DONE) {
      // A missing source key is no SQL error: the SELECT finds no row, nothing changes, and the
      // result is false without a log line.
      copied = sqlite3_changes(db_) == 1;
    } else {
      error = "Preferences - cannot copy \"" + std::string(from) + "\": " + sqlite3_errmsg(db_);
    }
  }
  if (!error.empty()) log::Error(error);
  return copied;
}

bool SqlitePreferenceStore::ReplaceKeepingAside(std::string_view key, std::string_view asideKey,
                                                std::string_view value) {
  std::string error;
  bool done = false;
  {
    std::lock_guard lock(lock_);
    if (!statements_) return false;
    // IMMEDIATE takes the write lock at the start, so a store held by another program fails here,
    // before either row has changed.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
      error = std::string("Preferences - cannot begin a write: ") + sqlite3_errmsg(db_);
    } else {
      bool copied = false;
      {
        // The inner scope resets the statement before COMMIT, which SQLite can refuse while a
        // write is still in progress.
        StatementUse use{statements_->copy};
        BindKey(use.statement, key);
        sqlite3_bind_text(use.statement, 2, asideKey.data(), static_cast<int>(asideKey.size()), SQLITE_STATIC);
        copied = sqlite3_step(use.statement) == SQLITE_DONE && sqlite3_changes(db_) == 1;
      }
      bool stored = false;
      if (copied) {
        StatementUse use{statements_->put};
        BindKey(use.statement, key);
        sqlite3_bind_int(use.statement, 2, kTypeString);
        sqlite3_bind_text64(use.statement, 3, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
        stored = sqlite3_step(use.statement) == SQLITE_DONE;
      }
      if (copied && stored && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        done = true;
      } else {
        // The message is read before ROLLBACK, which would replace it. When nothing was copied, as
        // with a missing key, the result is false and no error is set.
        if (copied) error = "Preferences - cannot replace \"" + std::string(key) + "\": " + sqlite3_errmsg(db_);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      }
    }
  }
  if (!error.empty()) log::Error(error);
  return done;
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
  std::string error;
  {
    std::lock_guard lock(lock_);
    if (!statements_) return;
    StatementUse use{statements_->remove};
    BindKey(use.statement, key);
    // Deleting a key that is not there also ends in SQLITE_DONE and is no error.
    if (sqlite3_step(use.statement) != SQLITE_DONE)
      error = "Preferences - cannot delete \"" + std::string(key) + "\": " + sqlite3_errmsg(db_);
  }
  if (!error.empty()) log::Error(error);
}

void SqlitePreferenceStore::Save() {
  std::string error;
  {
    std::lock_guard lock(lock_);
    if (!db_ || !persistent_) return;
    // A passive checkpoint moves what it can from the log into the main file without waiting for
    // others. SQLITE_BUSY only means some of it stays in the log, where committed writes are
    // already kept, so it is not reported.
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) error = std::string("Preferences - checkpoint failed: ") + sqlite3_errmsg(db_);
  }
  if (!error.empty()) log::Warning(error);
}

}  // namespace platform
