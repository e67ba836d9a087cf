/*
 * Checks stores of ints and strings under text keys: one contract is run against both an in-memory
 * store and a SQLite store, and further tests cover the SQLite file alone. The contract fixture
 * gives each test a new scratch folder and a store made from it. The file tests first put prefs.db
 * into some state, such as damaged, locked or killed mid-write, then open a store on its folder
 * and compare what it reports with the folder and the captured log. A store judges its file while
 * it opens, so the file and the log capture have to be ready before the constructor runs.
 */
#include "platform/system/prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <random>

#include <gtest/gtest.h>

#include "tests/support/json_lines.h"
#include "tests/support/kill_child.h"
#include "tests/support/log_capture.h"

namespace {

using platform::log::Level;
using testsupport::LogCapture;
using testsupport::ScratchFolder;

// ---- the contract, for both stores ----

struct MemoryKind {
  // The folder is ignored; the parameter lets the fixture make either kind with the same call.
  std::unique_ptr<platform::PreferenceStore> Make(const std::filesystem::path&) {
    return std::make_unique<platform::MemoryPreferenceStore>();
  }
};
struct SqliteKind {
  std::unique_ptr<platform::PreferenceStore> Make(const std::filesystem::path& folder) {
    return std::make_unique<platform::SqlitePreferenceStore>(folder);
  }
};

template <class Kind>
class PreferenceStoreContract : public ::testing::Test {
 protected:
  // The store is built from this folder's path, so the folder must be declared first. Members are
  // destroyed in reverse order, which also closes the store before its folder goes.
  ScratchFolder folder;
  std::unique_ptr<platform::PreferenceStore> store = Kind().Make(folder.path());
};
using Kinds = ::testing::Types<MemoryKind, SqliteKind>;
// Each TYPED_TEST is run once per type in Kinds, so a store added to that list gets the whole
// contract.
TYPED_TEST_SUITE(PreferenceStoreContract, Kinds);

TYPED_TEST(PreferenceStoreContract, IntsAndStringsRoundTrip) {
  // The fixture is a template, so its members are found only through this->.
  auto& s = *this->store;
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_EQ(s.GetInt("a", 7), 7);
  EXPECT_EQ(s.GetString("a", "none"), "none");
  // The lowest 32-bit int is written as a subtraction because 2147483648 does not fit an int
  // before the minus is applied.
  s.SetInt("a", -2147483647 - 1);
  s.SetInt("b", 2147483647);
  s.SetString("c", "");
  // The length is passed because the text holds a NUL at index 4; without it the string would end
  // at "zero". The 28 counts bytes, so each accented letter takes two.
  const std::string odd("zero\0byte \xc3\xa9t\xc3\xa9 \"quoted\" ' ;", 28);
  s.SetString("d", odd);
  EXPECT_TRUE(s.HasKey("a"));
  EXPECT_EQ(s.GetInt("a"), -2147483647 - 1);
  EXPECT_EQ(s.GetInt("b"), 2147483647);
  EXPECT_TRUE(s.HasKey("c"));                 // an empty text is still a value
  EXPECT_EQ(s.GetString("c", "fallback"), "");
  EXPECT_EQ(s.GetString("d"), odd);
}

TYPED_TEST(PreferenceStoreContract, OverwriteDeleteAndKindMismatch) {
  auto& s = *this->store;
  s.SetString("k", "text");
  EXPECT_EQ(s.GetInt("k", 5), 5);             // read as the other kind: the fallback
  s.SetInt("k", 3);                           // a write may change the kind
  EXPECT_EQ(s.GetInt("k"), 3);
  EXPECT_EQ(s.GetString("k", "fb"), "fb");
  // An int over an int, after the change of kind above: the plain overwrite has to work as well.
  s.SetInt("k", 4);
  EXPECT_EQ(s.GetInt("k"), 4);
  s.DeleteKey("k");
  EXPECT_FALSE(s.HasKey("k"));
  // Deleting an absent key does nothing, and neither the delete nor the save may bring the key
  // into being.
  s.DeleteKey("never-there");
  s.Save();
  EXPECT_FALSE(s.HasKey("never-there"));
}

TYPED_TEST(PreferenceStoreContract, KeysAreDataNotCode) {
  auto& s = *this->store;
  // Pasted into an SQL text, the quote would end the literal and the rest would run as a
  // statement. Bound as a value it is an ordinary key, so the second write and both reads still
  // work.
  const std::string key = "x'); DROP TABLE prefs; --";
  s.SetString(key, "v");
  s.SetString("plain", "p");
  EXPECT_EQ(s.GetString(key), "v");
  EXPECT_EQ(s.GetString("plain"), "p");
  EXPECT_FALSE(s.HasKey("x"));
}

TYPED_TEST(PreferenceStoreContract, KeysListsWhatIsHeldInByteOrder) {
  auto& s = *this->store;
  EXPECT_TRUE(s.Keys().empty());
  s.SetString("b", "text");
  s.SetInt("a", 1);
  s.SetInt("B", 2);  // upper case sorts first by its byte
  s.SetString("\xc3\xa9", "after every ASCII key");
  s.SetInt("gone", 3);
  s.DeleteKey("gone");
  // The bytes decide: B is 0x42, a is 0x61, b is 0x62 and the accented letter starts with 0xc3.
  // Ints and strings share one list, and the deleted key has left it.
  EXPECT_EQ(s.Keys(), (std::vector<std::string>{"B", "a", "b", "\xc3\xa9"}));
}

// ---- the SQLite file ----

TEST(SqlitePreferenceStore, ValuesSurviveReopening) {
  ScratchFolder folder;
  const std::string big(300 * 1024, 'q');  // spans many pages
  {
    // This store is closed at the end of the block, so what the next one returns has to come from
    // the file.
    platform::SqlitePreferenceStore store(folder.path());
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.file(), folder.path() / "prefs.db");
    store.SetString("PLAYER_DATA", big);
    store.SetInt("FIRST_SESSION", 1);
  }
  platform::SqlitePreferenceStore again(folder.path());
  // Compared inside EXPECT_TRUE so that a failure does not print 300 KiB of text.
  EXPECT_TRUE(again.GetString("PLAYER_DATA") == big);
  EXPECT_EQ(again.GetInt("FIRST_SESSION"), 1);
}

TEST(SqlitePreferenceStore, UsesTheWriteAheadLog) {
  ScratchFolder folder;
  platform::SqlitePreferenceStore store(folder.path());
  store.SetInt("a", 1);
  sqlite3* db = nullptr;
  // A second, read-only connection asks for the mode. WAL is recorded in the database file itself,
  // so a connection that never set it reports it too.
  ASSERT_EQ(sqlite3_open_v2(store.file().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
  // The column text belongs to the statement, so it is compared before this call. The statement
  // must also go before the close, which SQLite refuses while one is open.
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

// Files that are not a usable store are moved aside, byte for byte, and a new one starts.
TEST(SqlitePreferenceStore, DamagedFileIsKeptAsideAndANewOneStarts) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
  };
  const Case cases[] = {
      {"not a database",
       [](const std::filesystem::path& f) { std::ofstream(f, std::ios::binary) << std::string(5000, '\x5a'); }},
      {"another program's database",
       [](const std::filesystem::path& f) {
         // A healthy database with a prefs table, but with columns of its own: being readable by
         // SQLite is not enough to be accepted.
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, stuff BLOB); INSERT INTO prefs VALUES ('a', x'00');",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
      {"a folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }},
      {"damaged pages",
       [](const std::filesystem::path& f) {
         {
           platform::SqlitePreferenceStore store(f.parent_path());
           // About 20,000 bytes of values, so the table needs several 4096-byte pages and its root
           // is in use.
           for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
         }  // closing folds the log into the file
         // Opened for reading as well as writing, since opening for output alone would empty the
         // file. Only the second page is then overwritten, and the header on the first stays
         // valid.
         std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
         io.seekp(4096);  // the second page: the table's root
         io << std::string(4096, '\xee');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    const auto file = folder.path() / "prefs.db";
    c.make(file);
    // Stays empty for the folder case, which has no bytes to compare; the check on the kept copy
    // is then skipped.
    std::string before;
    if (std::filesystem::is_regular_file(file)) {
      std::ifstream in(file, std::ios::binary);
      before.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Started after the case is made, so that lines logged by the store that builds the damaged
    // pages are not counted.
    LogCapture logs;
    {
      platform::SqlitePreferenceStore store(folder.path());
      EXPECT_TRUE(store.persistent());
      // An assertion rather than an expectation, because the checks below use this path. A failure
      // here ends the test, later cases included.
      ASSERT_FALSE(store.movedAside().empty());
      EXPECT_TRUE(std::filesystem::exists(store.movedAside()));
      EXPECT_EQ(store.movedAside().parent_path(), folder.path());
      EXPECT_TRUE(store.movedAside().filename().string().starts_with("prefs.db.corrupt-"));
      if (!before.empty()) {
        std::ifstream in(store.movedAside(), std::ios::binary);
        EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == before) << "changed while kept";
      }
      EXPECT_GE(logs.Count(Level::Error, file.string()), 1);
      EXPECT_EQ(logs.Count(Level::Error, "kept as " + store.movedAside().string()), 1);
      store.SetInt("fresh", 1);
    }
    // The replacement must be a proper store: it keeps the new value and is not itself moved aside
    // at the next start.
    platform::SqlitePreferenceStore reopened(folder.path());
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
    EXPECT_TRUE(reopened.movedAside().empty());
  }
}

TEST(SqlitePreferenceStore, TwoDamagedFilesInOneSecondBothKept) {
  ScratchFolder folder;
  LogCapture logs;
  // Two passes normally fit in one second, so a kept name made from the time in seconds alone
  // would collide. The second pass writes its garbage over the new file that the first store left
  // behind.
  for (int i = 0; i < 2; ++i) {
    std::ofstream(folder.path() / "prefs.db", std::ios::binary) << "garbage " << i << std::string(600, '!');
    platform::SqlitePreferenceStore store(folder.path());
    EXPECT_FALSE(store.movedAside().empty());
  }
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) ++kept;
  EXPECT_EQ(kept, 2);
}

// A store held by another running copy is not damaged: it is left alone, and this run keeps
// its values in memory.
TEST(SqlitePreferenceStore, BusyFileIsLeftAlone) {
  ScratchFolder folder;
  const auto file = folder.path() / "prefs.db";
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // With a rollback journal an exclusive transaction shuts out readers too, whereas in WAL mode
  // they could go on. The mode is therefore set first, and the open transaction holds the lock
  // until the COMMIT below.
  ASSERT_EQ(sqlite3_exec(other,
                         "PRAGMA journal_mode=DELETE; CREATE TABLE t (x); PRAGMA locking_mode=EXCLUSIVE;"
                         "BEGIN EXCLUSIVE; INSERT INTO t VALUES (1);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  LogCapture logs;
  {
    platform::SqlitePreferenceStore store(folder.path());
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(store.movedAside().empty());
    EXPECT_EQ(logs.Count(Level::Error, "kept as"), 0);
    EXPECT_EQ(logs.Count(Level::Error, "nothing set in this run will be kept"), 1);
    // The fallback still has to work as a store for the length of the run.
    store.SetString("k", "in memory");
    EXPECT_EQ(store.GetString("k"), "in memory");
  }
  sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    EXPECT_FALSE(entry.path().filename().string().starts_with("prefs.db.corrupt-"));
    ++files;
  }
  // A lower bound, as only the survival of the database matters and other files may lie beside it.
  EXPECT_GE(files, 1);
}

// Two games on one folder: the second plays what the first has stored, writes nothing to
// it, and says so once; the lock goes with its holder, however the holder ends.
TEST(SqlitePreferenceStore, ASecondGameOnTheFolderPlaysItsValuesAndKeepsNothing) {
  ScratchFolder folder;
  testsupport::HeldByAChild first;
  ASSERT_TRUE(first.Start([&] {
    // A local store would be closed when the lambda returns and would give up its lock. This one
    // is never deleted, so only the death of the process ends its hold.
    auto* store = new platform::SqlitePreferenceStore(folder.path());  // held until the kill
    store->SetString("PLAYER_DATA", "first");
  }));
  {
    LogCapture logs;
    platform::SqlitePreferenceStore second(folder.path());
    EXPECT_FALSE(second.persistent());
    EXPECT_EQ(second.GetString("PLAYER_DATA"), "first") << "the saved values are played";
    second.SetString("PLAYER_DATA", "second");
    EXPECT_EQ(second.GetString("PLAYER_DATA"), "second");
    // The new value reads back from memory, so this flag is how a caller learns that it did not
    // reach the file.
    EXPECT_FALSE(second.LastWriteKept());
    EXPECT_EQ(logs.Count(Level::Error, "Preferences - " + second.file().string() + " cannot be written (another game is using " +
                                           folder.path().string() + "): playing what it holds; nothing set in this run will be kept"),
              1);
    // Together with the count above this proves that the refused write added no line of its own.
    EXPECT_EQ(logs.lines().size(), 1u);
  }
  // The kill must come before the next store opens, or that one too would find the folder in use.
  first.Kill();
  LogCapture logs;
  platform::SqlitePreferenceStore after(folder.path());
  EXPECT_TRUE(after.persistent()) << "the killed holder's lock went with it";
  EXPECT_EQ(after.GetString("PLAYER_DATA"), "first") << "the second game wrote nothing";
  EXPECT_TRUE(logs.lines().empty());
}

// Another program holding the write lock: a write fails at once rather than waiting, says
// so once however many fail, and once more when writes reach the file again.
TEST(SqlitePreferenceStore, AWriteThatMeetsALockFailsAtOnceAndSaysSoOnce) {
  ScratchFolder folder;
  platform::SqlitePreferenceStore store(folder.path());
  store.SetString("PLAYER_DATA", "kept");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(store.file().c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once, without writing. Under WAL readers are not blocked, so
  // the store can still read its file below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture logs;
  store.SetString("PLAYER_DATA", "lost 1");
  EXPECT_FALSE(store.LastWriteKept());
  store.SetString("PLAYER_DATA", "lost 2");
  EXPECT_FALSE(store.LastWriteKept());
  EXPECT_EQ(logs.Count(Level::Error, "Preferences - cannot store \"PLAYER_DATA\": database is locked; what is set now "
                                         "will not be kept until a write reaches " + store.file().string() + " again"),
            1);
  // Unlike the memory fallback, a failed write here is not remembered: the read gives what the
  // file holds, not "lost 2".
  EXPECT_EQ(store.GetString("PLAYER_DATA"), "kept");
  sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // A failed write does not turn the store off; the next one is tried against the file again, and
  // its success is what logs the recovery.
  store.SetString("PLAYER_DATA", "kept again");
  EXPECT_TRUE(store.LastWriteKept());
  EXPECT_EQ(logs.Count(Level::Info, "Preferences - writes reach " + store.file().string() + " again"), 1);
  EXPECT_EQ(store.GetString("PLAYER_DATA"), "kept again");
}

TEST(SqlitePreferenceStore, NoWritableFolderFallsBackToMemory) {
  ScratchFolder folder;
  // A regular file stands where the folder should be. Nothing can be created beneath it whatever
  // rights the user has, so the test does not depend on permissions.
  const auto notAFolder = folder.path() / "file";
  std::ofstream(notAFolder) << "x";
  LogCapture logs;
  platform::SqlitePreferenceStore store(notAFolder);
  EXPECT_FALSE(store.persistent());
  EXPECT_EQ(logs.Count(Level::Error, "nothing set in this run will be kept"), 1);
  store.SetInt("a", 3);
  EXPECT_EQ(store.GetInt("a"), 3);
}

// A write killed part-way leaves the old value or the new one, never a mix: the child
// alternates two large values (each many pages long) until it is killed.
TEST(SqlitePreferenceStore, AKilledWriterLeavesAWholeValue) {
  ScratchFolder folder;
  const std::string a(200 * 1024, 'a');
  const std::string b(200 * 1024, 'b');
  // The fixed seed gives the same series of delays on each run.
  std::mt19937 rng(12345);
  int killedMidway = 0;
  for (int round = 0; round < 5; ++round) {
    // Between 2,000 and 41,999 microseconds, so the kills land at different points of a write.
    const auto runFor = std::chrono::microseconds(2000 + rng() % 40000);
    killedMidway += testsupport::RunAndKill(
        [&](testsupport::StartedSignal& started) {
          platform::SqlitePreferenceStore store(folder.path());
          // Far more rounds than fit in 42 milliseconds, so the child is still writing when the
          // kill comes.
          for (int i = 0; i < 100000; ++i) {
            store.SetString("big", i % 2 ? b : a);
            store.SetInt("count", i);
            // Sent after the first pair of writes, when "big" already holds a whole value. A kill
            // before that could leave the key absent, and the fallback would match neither text.
            if (i == 0) started.Send();
          }
        },
        runFor);
    platform::SqlitePreferenceStore store(folder.path());
    // A log cut off by the kill is to be recovered from, not taken for damage.
    EXPECT_TRUE(store.movedAside().empty());
    const std::string value = store.GetString("big");
    EXPECT_TRUE(value == a || value == b) << "round " << round << ": " << value.size() << " bytes";
  }
  // If each child had ended by itself, the rounds above would have proved nothing.
  EXPECT_GT(killedMidway, 0);
}

}  // namespace
