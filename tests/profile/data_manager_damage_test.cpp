// A stored profile that is not a profile: kept aside once, with one line saying what it
// was, and a sound new profile saved in its place.
#include <sqlite3.h>

#include <functional>

#include <gtest/gtest.h>

#include "profile/data_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/json_lines.h"
#include "tests/support/log_capture.h"

namespace {

using game::DataManager;
using platform::PreferenceKind;
using platform::log::Level;

// Rows of the SQLite store whose key starts with the copy prefix.
int CorruptCopies(const std::filesystem::path& folder) {
  sqlite3* db = nullptr;
  sqlite3_open((folder / "prefs.db").c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  // In LIKE an underscore matches one character of whatever kind, so those in the key are escaped
  // with '!' to match literally. The closing % takes the rest of the copy's key.
  sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs WHERE key LIKE 'PLAYER!_DATA!_CORRUPT!_%' ESCAPE '!'", -1,
                     &statement, nullptr);
  // count(*) gives a row even when nothing matches, so -1 stands for a failed query and can't pass
  // for zero copies.
  const int n = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
  // The statement goes first: sqlite3_close refuses while one is still open on the connection.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return n;
}

// Plants a row by raw SQL, past the store's own setters. The table must exist already, so callers
// open and close a store on the folder first. ASSERT_EQ leaves this function, not the test that
// called it.
void WriteRow(const std::filesystem::path& folder, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open((folder / "prefs.db").c_str(), &db);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// One start of the game's profile: a new engine on the folder's store.
struct Start {
  // Store and clock are provided before LoadData: the profile comes from the one, and the key of a
  // copy is built from the time of the other. The store is also held here so that a test can look
  // into it after the load.
  explicit Start(const std::filesystem::path& folder)
      : store(std::make_shared<platform::SqlitePreferenceStore>(folder)) {
    engine.Provide<platform::PreferenceStore>(store);
    // The starts of a test share this fixed second. A repeated copy would therefore get a further
    // key instead of replacing the first, and CorruptCopies would count it.
    engine.Provide<platform::WallClock>(std::make_shared<platform::ManualWallClock>(1798011000));
    data = engine.CreateObject("GameManager")->AddComponent<DataManager>();
    data->LoadData(250);
  }
  platform::Engine engine;
  std::shared_ptr<platform::SqlitePreferenceStore> store;
  DataManager* data = nullptr;
};

TEST(DataManagerDamage, EachDamagedValueIsKeptOnceAndReplaced) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> plant;
    std::string said;
    PreferenceKind keptKind;
  };
  // Byte positions count from 1. The first text has 10 bytes, so the missing brace is noticed at
  // byte 11, one past the end.
  const Case cases[] = {
      {"not JSON", [](const auto& f) { WriteRow(f, "INSERT INTO prefs VALUES ('PLAYER_DATA', 1, '{\"coin\": 5');"); },
       "the saved profile cannot be read (the text is not valid JSON at byte 11 (line 1, column 11))",
       PreferenceKind::String},
      {"bytes after a NUL",
       [](const auto& f) {
         // The hex literal carries a zero byte through SQL and the CAST stores it as text. Ten
         // bytes come before it, hence byte 11 in the message.
         WriteRow(f, "INSERT INTO prefs VALUES ('PLAYER_DATA', 1, CAST(x'7b22636f696e223a357d007b22636f696e223a397d' AS TEXT));");
       },
       "the saved profile cannot be read (the text holds a NUL byte at byte 11 (line 1, column 11))",
       PreferenceKind::String},
      {"stored as a number", [](const auto& f) { WriteRow(f, "INSERT INTO prefs VALUES ('PLAYER_DATA', 0, 42);"); },
       "the saved profile is the number 42, not a profile", PreferenceKind::Int},
      {"a row of another kind", [](const auto& f) { WriteRow(f, "INSERT INTO prefs VALUES ('PLAYER_DATA', 9, 2.5);"); },
       "the saved profile is neither a text nor a number", PreferenceKind::Other},
      {"an empty text", [](const auto& f) { WriteRow(f, "INSERT INTO prefs VALUES ('PLAYER_DATA', 1, '');"); },
       "the saved profile cannot be read (the text is empty)", PreferenceKind::String},
      {"nested past the limit",
       [](const auto& f) {
         // The key part takes 18 bytes and the object is level 1, so the first bracket is byte 19
         // and level 2. Level 129, the first past the limit, is then byte 146.
         WriteRow(f, ("INSERT INTO prefs VALUES ('PLAYER_DATA', 1, '{\"listItemOwned\": " + std::string(300, '[') +
                      std::string(300, ']') + "}');")
                         .c_str());
       },
       "the saved profile cannot be read (the text nests deeper than 128 levels at byte 146 (line 1, column 146))", PreferenceKind::String},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ScratchFolder folder;
    { platform::SqlitePreferenceStore create(folder.path()); }
    c.plant(folder.path());
    testsupport::LogCapture logs;
    {
      Start first(folder.path());
      const std::string key = first.data->corruptCopyKey();
      ASSERT_FALSE(key.empty());
      EXPECT_EQ(first.data->playerData.coin, 250);
      EXPECT_EQ(first.store->KindOf(key), c.keptKind);
      EXPECT_EQ(logs.Count(Level::Error, "DataManager - " + c.said + "; kept it as \"" + key +
                                             "\" and started a new profile in its place"),
                1);
      // The new profile is in place at once.
      const auto saved = game::ParsePlayerData(first.store->GetString("PLAYER_DATA"));
      ASSERT_TRUE(saved);
      // The test hasn't called SaveData, so a match means that LoadData itself stored the new
      // profile.
      EXPECT_EQ(*saved, first.data->playerData);
    }
    // Later starts find a sound profile: nothing more is copied or said.
    for (int again = 0; again < 2; ++again) {
      Start later(folder.path());
      EXPECT_TRUE(later.data->corruptCopyKey().empty());
      EXPECT_EQ(later.data->playerData.coin, 250);
    }
    EXPECT_EQ(CorruptCopies(folder.path()), 1);
    EXPECT_EQ(logs.Count(Level::Error, "DataManager - "), 1);
  }
}

// A value larger than the reader takes is refused unread, and copied aside once only: the
// file does not grow by the value's size at every start.
TEST(DataManagerDamage, AHugeValueIsKeptOnceAndTheFileStopsGrowing) {
  testsupport::ScratchFolder folder;
  {
    platform::SqlitePreferenceStore create(folder.path());
    create.SetString("PLAYER_DATA", "{\"playerTitle\": \"" + std::string(17 * 1024 * 1024, 'x') + "\"}");
  }
  testsupport::LogCapture logs;
  uintmax_t afterFirst = 0;
  for (int start = 0; start < 3; ++start) {
    { Start s(folder.path()); }
    std::error_code ec;
    // Pages may still sit in the write-ahead log, so both files count. The error_code overload
    // keeps a missing log from throwing.
    const uintmax_t size = std::filesystem::file_size(folder.path() / "prefs.db", ec) +
                           std::filesystem::file_size(folder.path() / "prefs.db-wal", ec);
    // The first start may grow the file, as it makes the copy. Later ones get 1 MiB of slack, far
    // less than another 17 MiB would need.
    if (start == 0) afterFirst = size;
    EXPECT_LE(size, afterFirst + 1024 * 1024) << "start " << start;
  }
  EXPECT_EQ(CorruptCopies(folder.path()), 1);
  EXPECT_EQ(logs.Count(Level::Error, "is larger than the 16 MiB it may hold"), 1);
  EXPECT_FALSE(logs.Contains("xxxxxxxx"));
}

TEST(DataManagerDamage, InvalidUtf8InADamagedValueNeverReachesTheLogRaw) {
  testsupport::ScratchFolder folder;
  { platform::SqlitePreferenceStore create(folder.path()); }
  // Bytes ff and 1b both lie outside the range the loop below accepts, and ff can't occur in UTF-8
  // at all.
  WriteRow(folder.path(), "INSERT INTO prefs VALUES ('PLAYER_DATA', 1, CAST(x'7b22ff1b5b324a223a317d' AS TEXT));");
  testsupport::LogCapture logs;
  Start start(folder.path());
  ASSERT_FALSE(start.data->corruptCopyKey().empty());
  for (const auto& line : logs.lines()) {
    for (unsigned char c : line.text) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << line.text;
  }
}

}  // namespace
