#pragma once
// The key-value preference store: the saved profile and a few flags live here.
//
// Keys hold either an int or a string; reading a key as the other kind gives the fallback.
// Each write is atomic: a reader (or the next start after a crash) sees the old value or
// the new one, never a mix.
//
// Threads: the game uses the store from the main thread. The implementations below also
// serialise their calls with a lock, so a stray call from a service thread cannot break
// them, but callers should not rely on the order of writes made from two threads.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// What a key holds. Other: a value neither getter reads (a row another program wrote).
enum class PreferenceKind { Missing, Int, String, Other };

class PreferenceStore {   // the key-value preference store; each write is atomic
 public:
  virtual ~PreferenceStore() = default;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual PreferenceKind KindOf(std::string_view key) const = 0;
  // Every key the store holds, in byte order.
  virtual std::vector<std::string> Keys() const = 0;
  // Copies whatever `from` holds, of any kind, to `to` (replacing what `to` held) in one
  // write. False when `from` holds nothing or the copy could not be made.
  virtual bool CopyKey(std::string_view from, std::string_view to) = 0;
  // In one write, what `key` holds (of any kind) goes to `asideKey` and the text `value`
  // takes its place: a crash leaves both as they were or both done. False, with nothing
  // changed, when `key` holds nothing or the write failed.
  virtual bool ReplaceKeepingAside(std::string_view key, std::string_view asideKey, std::string_view value) = 0;
  virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback = "") const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void Save() = 0;   // writes are already durable; kept for callers that ask for it
};

// Kept in memory only (tests, and the fallback when no file can be written).
class MemoryPreferenceStore : public PreferenceStore {
 public:
  bool HasKey(std::string_view key) const override;
  PreferenceKind KindOf(std::string_view key) const override;
  std::vector<std::string> Keys() const override;
  // Made through SetInt/SetString, so a store that refuses one of those refuses the copy.
  bool CopyKey(std::string_view from, std::string_view to) override;
  // CopyKey, then SetString: a store in memory has no crash to survive between them.
  bool ReplaceKeepingAside(std::string_view key, std::string_view asideKey, std::string_view value) override;
  int GetInt(std::string_view key, int fallback = 0) const override;
  void SetInt(std::string_view key, int value) override;
  std::string GetString(std::string_view key, std::string_view fallback = "") const override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void Save() override {}  // nothing to flush: the map is the store

 private:
  mutable std::mutex lock_;
  std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

// The game's store: one SQLite file, prefs.db, in the data folder.
//
// Every Set/Delete is one SQLite transaction in WAL mode with synchronous=FULL: the new
// row is appended to the write-ahead log and the log is flushed to the disk before the call
// returns. A process killed at any moment leaves the last committed value (a half-written
// log tail is discarded by the next open), and FULL makes a returned write survive a power
// loss too. The price is one flush per write, and the game writes a handful of times a show.
//
// A file that is not a database, is damaged, is not a file at all, or is another program's
// database (it holds tables or other things that are not ours) is moved aside unchanged
// (kept for the player, named prefs.db.corrupt-<date>-<time>, with its -wal, -shm and
// -journal files) with an error line saying what was found, and a fresh file is started.
// A 0-byte prefs.db holds nothing to keep: the fresh store starts in it, with an error
// line saying so. A -wal file that is not a write-ahead log is moved aside alone (the store
// is read without it); one without its store, or beside an empty one, is moved aside with
// it. A file that cannot be opened for a reason
// outside it (another running copy holds it, the disk is full, no permission) is left
// untouched: the store then keeps its values in memory for this run and says so in the
// log, and the next start tries the file again.
class SqlitePreferenceStore : public PreferenceStore {
 public:
  static constexpr std::string_view kFileName = "prefs.db";

  explicit SqlitePreferenceStore(const std::filesystem::path& dataFolder);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  bool HasKey(std::string_view key) const override;
  PreferenceKind KindOf(std::string_view key) const override;
  std::vector<std::string> Keys() const override;
  bool CopyKey(std::string_view from, std::string_view to) override;
  bool ReplaceKeepingAside(std::string_view key, std::string_view asideKey, std::string_view value) override;
  int GetInt(std::string_view key, int fallback = 0) const override;
  void SetInt(std::string_view key, int value) override;
  std::string GetString(std::string_view key, std::string_view fallback = "") const override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  // Copies the write-ahead log into the main file (a passive checkpoint).
  void Save() override;

  const std::filesystem::path& file() const { return file_; }
  // Whether values reach the file (false after the in-memory fallback).
  bool persistent() const { return persistent_; }
  // Where a damaged file (or a -wal file that is not a log) was moved at open, if one was.
  const std::filesystem::path& movedAside() const { return movedAside_; }

 private:
  struct Statements;
  bool Open(const std::filesystem::path& path, std::string& error, int& rc);
  void Close();
  bool MoveAside(const std::string& found);
  static bool LooksLikeWriteAheadLog(const std::filesystem::path& wal);
  bool MoveLogAside(uintmax_t size);
  // The row of `key` as (kind, statement on it); the statement is reset by the caller's use.
  PreferenceKind Look(sqlite3_stmt* statement, std::string_view key, std::string& error) const;
  void Write(std::string_view key, int type, const std::variant<int, std::string_view>& value);

  std::filesystem::path file_;
  std::filesystem::path movedAside_;
  bool persistent_ = false;
  mutable std::mutex lock_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
};

}  // namespace platform
