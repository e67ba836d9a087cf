// What the preference store finds in its folder, what it keeps and what it says: an empty
// file, another program's database, rows it did not write; and copying a key of any kind.
#include <sqlite3.h>

#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "platform/system/prefs.h"
#include "tests/support/json_lines.h"
#include "tests/support/log_capture.h"

namespace {

using platform::PreferenceKind;
using platform::log::Level;
using testsupport::LogCapture;
using testsupport::ScratchFolder;

// A file that does not exist reads as an empty string, which the log comparisons below rely on.
std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// SQLite normally folds the write-ahead log into the database and deletes it when the last
// connection closes; passing false keeps the -wal file on disk. The function returns void because
// an ASSERT macro returns from it on failure, which does not stop the calling test by itself.
void Exec(const std::filesystem::path& file, const char* sql, bool checkpointOnClose = true) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  if (!checkpointOnClose) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Counts errors whatever they say. Next to a Count of one exact message, a result of 1 shows that
// no other error was written.
int ErrorLines(const LogCapture& logs) {
  int n = 0;
  for (const auto& line : logs.lines()) n += line.level == Level::Error;
  return n;
}

TEST(PreferenceResets, AnEmptyFileSaysSoOnceAndBecomesTheStore) {
  ScratchFolder folder;
  // Opening for writing is enough to create the file; nothing is put in it, so it has 0 bytes.
  std::ofstream(folder.path() / "prefs.db", std::ios::binary).flush();
  {
    // Has to exist before the store, whose constructor already writes the line that is checked.
    LogCapture logs;
    platform::SqlitePreferenceStore store(folder.path());
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(store.movedAside().empty()) << "0 bytes hold nothing to keep";
    EXPECT_EQ(logs.Count(Level::Error, (folder.path() / "prefs.db").string() +
                                           " was empty (0 bytes): nothing to keep; started a new store in it"),
              1);
    EXPECT_EQ(ErrorLines(logs), 1);
    store.SetInt("a", 5);
  }
  LogCapture logs;
  platform::SqlitePreferenceStore again(folder.path());
  // The value written before the first store closed is back, so the new store really lives in the
  // file and not just in memory.
  EXPECT_EQ(again.GetInt("a"), 5);
  EXPECT_TRUE(logs.lines().empty());
}

// SQLite would delete the log of a 0-byte file: both are kept instead.
TEST(PreferenceResets, AnEmptyFileWithAWriteAheadLogIsKeptWithIt) {
  ScratchFolder folder;
  const auto file = folder.path() / "prefs.db";
  std::ofstream(file, std::ios::binary).flush();
  std::ofstream(folder.path() / "prefs.db-wal", std::ios::binary) << std::string(4000, '\x37');
  LogCapture logs;
  platform::SqlitePreferenceStore store(folder.path());
  EXPECT_TRUE(store.persistent());
  ASSERT_FALSE(store.movedAside().empty());
  // SQLite finds a log by the database's name plus -wal, so the two must be moved under matching
  // names to stay a pair.
  EXPECT_EQ(Bytes(store.movedAside().string() + "-wal"), std::string(4000, '\x37'));
  EXPECT_EQ(logs.Count(Level::Error, "an empty file whose write-ahead log holds 4000 bytes; kept as " + store.movedAside().string()), 1);
}

TEST(PreferenceResets, AnotherProgramsDatabaseIsSetAsideUnchanged) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    std::string said;
  };
  // The name prefs is not held against a file: the second case lists scores and by_n but leaves
  // prefs out. A foreign table beside it is enough to set the whole file aside. The third case
  // passes false to Exec so that its log is still there when the store opens.
  const Case cases[] = {
      {"tables of its own",
       [](const std::filesystem::path& f) {
         Exec(f, "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('dear diary');");
       },
       "another program's database (holding table notes)"},
      {"a prefs table of our shape beside its own",
       [](const std::filesystem::path& f) {
         Exec(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
                 "CREATE TABLE scores (n INTEGER); CREATE INDEX by_n ON scores (n);");
       },
       "another program's database (holding table scores, index by_n)"},
      {"a write-ahead log not yet folded in",
       [](const std::filesystem::path& f) {
         Exec(f, "PRAGMA journal_mode=WAL; CREATE TABLE t (x); INSERT INTO t VALUES (1);", false);
       },
       "another program's database (holding table t)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const auto file = folder.path() / "prefs.db";
    c.make(file);
    // Taken before the store opens, since opening the file through SQLite could already change it
    // or fold in its log.
    const std::string before = Bytes(file);
    // Empty for the cases that leave no log; the file set aside must then have none with content
    // either, so the two empty strings match.
    const std::string walBefore = Bytes(folder.path() / "prefs.db-wal");
    LogCapture logs;
    {
      platform::SqlitePreferenceStore store(folder.path());
      EXPECT_TRUE(store.persistent());
      ASSERT_FALSE(store.movedAside().empty());
      // Comparing inside EXPECT_TRUE keeps a failure from printing two whole binary files.
      EXPECT_TRUE(Bytes(store.movedAside()) == before) << "the other program's file was changed";
      EXPECT_TRUE(Bytes(store.movedAside().string() + "-wal") == walBefore) << "its log was changed";
      EXPECT_EQ(logs.Count(Level::Error, file.string() + ": " + c.said + "; kept as " + store.movedAside().string() +
                                             " and started a new store"),
                1);
      EXPECT_EQ(ErrorLines(logs), 1) << "one line says what was found and what was kept";
      store.SetInt("fresh", 1);
    }
    // The new file is ours: it opens without a word.
    LogCapture later;
    // The block above has closed the first store, so the value comes from disk.
    platform::SqlitePreferenceStore again(folder.path());
    EXPECT_EQ(again.GetInt("fresh"), 1);
    EXPECT_TRUE(later.lines().empty());
  }
}

TEST(PreferenceResets, RowsWeDidNotWriteAreKeptButNotRead) {
  ScratchFolder folder;
  { platform::SqlitePreferenceStore store(folder.path()); }
  // In these rows type 0 goes with an int and type 1 with a text. Most of them pair one of the two
  // with a value that does not fit, and kind7 uses a type that is neither.
  Exec(folder.path() / "prefs.db",
       "INSERT INTO prefs VALUES ('text_as_int', 0, 'abc'), ('real', 1, 2.5), ('kind7', 7, 'x'),"
       " ('huge', 0, 9000000000), ('blob', 1, x'41420043'), ('int', 0, 42), ('null', 1, NULL);");
  platform::SqlitePreferenceStore store(folder.path());
  struct Case {
    const char* key;
    PreferenceKind kind;
  };
  // huge has type 0 but lies above 2,147,483,647, the top of a 32-bit int; cut to 32 bits it would
  // read as 410,065,408, a plausible wrong number. A blob under type 1 does count as a String.
  const Case cases[] = {{"text_as_int", PreferenceKind::Other}, {"real", PreferenceKind::Other},
                        {"kind7", PreferenceKind::Other},       {"huge", PreferenceKind::Other},
                        {"null", PreferenceKind::Other},        {"blob", PreferenceKind::String},
                        {"int", PreferenceKind::Int},           {"none", PreferenceKind::Missing}};
  for (const Case& c : cases) {
    EXPECT_EQ(store.KindOf(c.key), c.kind) << c.key;
    // A row of kind Other still counts as present, so a caller must not take HasKey as a sign that
    // a getter will find a value.
    EXPECT_EQ(store.HasKey(c.key), c.kind != PreferenceKind::Missing) << c.key;
    if (c.kind != PreferenceKind::Int) {
      // The fallbacks -1 and fb appear in no row, so getting one back proves that the stored value
      // was not converted.
      EXPECT_EQ(store.GetInt(c.key, -1), -1) << c.key;
    }
    if (c.kind != PreferenceKind::String) {
      EXPECT_EQ(store.GetString(c.key, "fb"), "fb") << c.key;
    }
  }
  // All four bytes come back, the NUL among them, so the length is taken from the row and not from
  // the first zero byte.
  EXPECT_EQ(store.GetString("blob"), std::string("AB\0C", 4));
  EXPECT_EQ(store.GetInt("int"), 42);
  // A copy takes the row as it is.
  EXPECT_TRUE(store.CopyKey("kind7", "kept"));
  // Had the copy gone through GetInt or GetString, which do not read such a row, its kind would
  // have been lost.
  EXPECT_EQ(store.KindOf("kept"), PreferenceKind::Other);
}

// The behaviour both kinds of store must share. It expects a store that does not yet hold none, x
// or none_old, because it checks that failed calls create nothing.
template <class Store>
void CopyContract(Store& store) {
  store.SetString("s", std::string("a\0b", 3));
  store.SetInt("i", -7);
  // Gives the target a value first, so the copy has to overwrite and not merely insert.
  store.SetString("target", "old");
  EXPECT_TRUE(store.CopyKey("s", "target"));
  EXPECT_EQ(store.GetString("target"), std::string("a\0b", 3));
  EXPECT_TRUE(store.CopyKey("i", "i2"));
  EXPECT_EQ(store.KindOf("i2"), PreferenceKind::Int);
  EXPECT_EQ(store.GetInt("i2"), -7);
  EXPECT_FALSE(store.CopyKey("none", "x"));
  EXPECT_FALSE(store.HasKey("x"));
  // The source of a copy stays in place, unlike in a move.
  EXPECT_EQ(store.KindOf("s"), PreferenceKind::String);

  // Replacing a key keeps what it held, of any kind, under the other key.
  EXPECT_TRUE(store.ReplaceKeepingAside("i", "i_old", "now a text"));
  EXPECT_EQ(store.KindOf("i_old"), PreferenceKind::Int);
  // The old int is found under i_old with its kind, while i itself has changed from an int to a
  // text.
  EXPECT_EQ(store.GetInt("i_old"), -7);
  EXPECT_EQ(store.GetString("i"), "now a text");
  // With nothing to keep aside the call returns false and writes neither key, so it cannot be used
  // to create one.
  EXPECT_FALSE(store.ReplaceKeepingAside("none", "none_old", "v"));
  EXPECT_FALSE(store.HasKey("none"));
  EXPECT_FALSE(store.HasKey("none_old"));
}

TEST(PreferenceResets, CopyingAKeyTakesItsKindAndValue) {
  platform::MemoryPreferenceStore memory;
  CopyContract(memory);
  ScratchFolder folder;
  platform::SqlitePreferenceStore sqlite(folder.path());
  CopyContract(sqlite);
}

}  // namespace
