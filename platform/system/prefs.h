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
  // Whether the last SetInt or SetString reached lasting storage: false for a store that
  // keeps this run's values in memory, and after a write the disk refused.
  virtual bool LastWriteKept() const { return true; }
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
// A write never waits for a lock: one that meets a lock, a full disk or a failing one fails
// at once, is said once (and once more when writes reach the file again), and
// LastWriteKept tells the caller.
//
// One game at a time: the store holds a lock on the data folder (released by the system
// when the process ends, however it ends). A second game on the same folder touches none of
// its files.
//
// A file that is not a database, is damaged, is not a file at all (a FIFO, a folder, a link
// leading outside the folder: folder_files.h), or is another program's database (it holds
// tables or other things that are not ours) is moved aside unchanged (kept for the player,
// named prefs.db.corrupt-<date>-<time>, with its -wal, -shm and -journal files) with an
// error line saying what was found, and a fresh file is started. A 0-byte prefs.db holds
// nothing to keep: the fresh store starts in it, with an error line saying so. A -wal file
// that is not a write-ahead log, or a -wal, -shm or -journal that is not a file, is moved
// aside alone (the store is read without it); a log without its store, or beside an empty
// one, is moved aside with it.
//
// A store that cannot be written for a reason outside it (another game holds the folder,
// the folder is read-only, the disk is full, another program holds the file) is left
// untouched, and this run plays what it holds: its values are read (in place, else from a
// copy in the temporary folder, else from its main file alone) into memory, where this
// run's writes stay, and one error line says that nothing set in this run will be kept.
// Only when nothing can be read does the run start from an empty store. The next start
// tries the file again.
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
  bool LastWriteKept() const override;

  const std::filesystem::path& file() const { return file_; }
  // Whether values reach the file (false when this run's values stay in memory).
  bool persistent() const { return persistent_; }
  // Where a damaged file (or a -wal file that is not a log) was moved at open, if one was.
  const std::filesystem::path& movedAside() const { return movedAside_; }

 private:
  struct Statements;
  // The file, or ":memory:", opened to write on, checked as ours and made ready.
  bool Open(const std::filesystem::path& path, std::string& error, int& rc);
  // Opens `path` with `flags` and checks that it is a sound store of ours, changing nothing.
  static bool OpenChecked(const std::string& path, int flags, sqlite3*& db, std::string& error, int& rc);
  bool Prepare(const std::filesystem::path& path, std::string& error, int& rc);
  void Close();
  // False when another process holds the folder.
  bool LockFolder(const std::filesystem::path& dataFolder);
  // The file cannot be written (`why`): plays what it holds from memory, or an empty store.
  void PlaySavedValues(const std::string& why);
  bool OpenSavedValues(std::string& error);
  bool OpenCopy(std::string& error);
  bool TakeIntoMemory(sqlite3* source, std::string& error);
  bool MoveAside(const std::string& found);
  static bool LooksLikeWriteAheadLog(const std::filesystem::path& wal);
  bool MoveSideFileAside(const std::filesystem::path& side, const std::string& found);
  // The row of `key` as (kind, statement on it); the statement is reset by the caller's use.
  PreferenceKind Look(sqlite3_stmt* statement, std::string_view key, std::string& error) const;
  void Write(std::string_view key, int type, const std::variant<int, std::string_view>& value);

  std::filesystem::path file_;
  std::filesystem::path movedAside_;
  bool persistent_ = false;
  bool lastWriteKept_ = true;
  int folderLock_ = -1;
  mutable std::mutex lock_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
};

}  // namespace platform
