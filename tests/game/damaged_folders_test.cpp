// The game's real start-up over damaged and hostile data folders, one small folder per case:
// what the game says, what it keeps aside, and what it then plays with. Every case starts,
// says what it found in one line, keeps what it could not read exactly once, and never
// writes a secret or a raw byte to any log. Hostile folders too: FIFOs and links in place of
// the files the game writes, a read-only folder, a full disk, another game on the folder;
// the game never waits on one of them (a case still running after two minutes stops the
// test with a message).
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalog/remote_config_data.h"
#include "game/bootstrap.h"
#include "game/game_flow.h"
#include "platform/assets/assets.h"
#include "platform/system/log.h"
#include "platform/system/prefs.h"
#include "platform/system/settings.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "tests/support/json_lines.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_mount.h"

namespace {

namespace fs = std::filesystem;
using platform::log::Level;

// Secrets the hostile folders hold; no line of any log may show one.
const std::vector<std::string> kSecrets = {"sdkkey-SECRET-1", "apptoken-SECRET-2", "987654321", "remote-SECRET-3",
                                           "123456789", "SECRETabc"};

// Binary mode and truncation make the file hold exactly these bytes, whatever was there before.
void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Reads every byte, NUL bytes included, so contents can be compared exactly. A file that cannot be
// opened gives an empty text.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// sqlite3_open creates prefs.db when there is none, which is how a case makes a database that is
// not the game's. The ASSERT macros need a void function and leave only this helper when they
// fail; the caller goes on.
void Sql(const fs::path& folder, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder / "prefs.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A store of ours holding `profile` as PLAYER_DATA (raw SQL, so any bytes fit).
void StoreProfile(const fs::path& folder, const std::string& valueSql, int type = 1) {
  { platform::SqlitePreferenceStore create(folder); }
  // The store was opened and closed just before, so its table exists and nothing else holds the
  // file. valueSql goes in unquoted: a text must bring its own SQL quotes, while 42 stays a
  // number.
  Sql(folder, "INSERT INTO prefs VALUES ('PLAYER_DATA', " + std::to_string(type) + ", " + valueSql + ");");
}

// Opening a FIFO normally blocks until another process opens its other end, so a game that just
// opened the file would hang here.
void Fifo(const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0) << file; }

// Fills the folder's file system until `kib` KiB are left.
void FillLeaving(const fs::path& folder, long kib) {
  struct statvfs disk {};
  ASSERT_EQ(::statvfs(folder.c_str(), &disk), 0);
  // f_bavail counts the blocks an ordinary user may still take, and f_frsize is the size of one.
  // With 200 KiB left and kib = 24, the filler gets 204800 - 24576 = 180224 bytes.
  const long long left = static_cast<long long>(disk.f_bavail) * static_cast<long long>(disk.f_frsize);
  if (left > kib * 1024) Write(folder / "filler", std::string(static_cast<size_t>(left - kib * 1024), 'f'));
}

// Ends the test program with a message when the game waits on something in its folder for
// ever, instead of leaving the run to hang.
class GiveUpAfter {
 public:
  // Starts its thread at once; the limit runs from here until the object is destroyed.
  GiveUpAfter(std::chrono::seconds limit, std::string what)
      : thread_([this, limit, what = std::move(what)] {
          std::unique_lock lock(mutex_);
          // The predicate form ignores spurious wake-ups and also sees finished_ when it was set
          // before the wait began. It returns false only when the limit has passed and the object
          // is still alive.
          if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
            std::fprintf(stderr, "gave up after %lld s: %s\n", static_cast<long long>(limit.count()), what.c_str());
            // Ends the whole process, since a main thread blocked in a file call could not be told
            // to stop from here.
            std::abort();
          }
        }) {}
  ~GiveUpAfter() {
    {
      // The flag is set under the lock so the watching thread cannot miss it between its check and
      // its wait. The lock is released before the join, because that thread needs it to wake up.
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    done_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  // Must stay the last member: the thread starts during construction and uses the mutex, the
  // condition and the flag, which have to exist by then.
  std::thread thread_;
};

// Writes bytes as an SQL blob literal, so NUL bytes, quotes and invalid UTF-8 pass through the
// statement text unharmed. A single "{" becomes x'7b'.
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out = "x'";
  // unsigned char keeps bytes from 0x80 up positive, so c >> 4 stays within 0 to 15 as an index.
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out + "'";
}

// Depth 2 gives {"a":{"a":1}}. Each level opens with 5 bytes, so level 129 begins at byte 128 * 5
// + 1 = 641, the place the settings case expects in the message.
std::string NestedObjects(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "{\"a\":";
  return text + "1" + std::string(static_cast<size_t>(depth), '}');
}

// The profile the healthy stores hold. The test checks the loaded profile against these same
// numbers and calls this again to compare the other game's row, so a change here needs a change
// there.
std::string PlayedProfile() {
  game::PlayerData played;
  played.coin = 4321;
  played.playTime = 3;
  played.isFirstPlay = false;
  played.listItemOwned = {700, 721};
  return game::SerializePlayerData(played);
}

// What one start left behind.
struct Outcome {
  // The values are copies, because the engine and its managers are gone when StartGame returns.
  bool started = false;
  game::PlayerData profile;
  // Key under which this start kept a damaged profile; empty when it kept none.
  std::string corruptKey;
  // What the data manager reports about its saving, compared with Case::kept.
  bool saved = false;
  game::RemoteConfigData record;
};

// Runs one complete start with its own engine. The fixed seed 7 gives both starts of a case the
// same random numbers, so differences between them come from the folder.
Outcome StartGame(const fs::path& folder) {
  Outcome outcome;
  platform::Engine engine;
  game::LaunchOptions options;
  options.dataFolder = folder;
  options.settings = platform::Settings::Load(folder);
  const game::SceneAssets assets = game::SetUpGame(engine, options, 7);
  engine.LoadScene(game::kFirstLoadingScene);
  outcome.started = engine.RunUntil([] { return game::GameFlow::ins && game::GameFlow::ins->started(); }, 60 * 30);
  engine.RunFrames(90);  // the remote configuration answers after half a second
  // After a failed start the managers may be missing; the outcome then keeps its defaults, and the
  // test stops on started.
  if (game::GameManager::ins && game::GameManager::ins->data) {
    outcome.profile = game::GameManager::ins->data->playerData;
    outcome.corruptKey = game::GameManager::ins->data->corruptCopyKey();
    outcome.saved = game::GameManager::ins->data->saved();
  }
  outcome.record = *assets.remoteConfig;
  return outcome;
}

// The rows the profile manager kept aside, as (key, value) texts.
std::vector<std::pair<std::string, std::string>> KeptProfiles(const fs::path& folder) {
  // Returns no rows when the store cannot be opened. Read-only mode makes sure that looking does
  // not create or change a store.
  std::vector<std::pair<std::string, std::string>> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((folder / "prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return rows;
  sqlite3_stmt* statement = nullptr;
  // In LIKE an underscore matches any one character, so each is escaped with "!" to be taken
  // literally. The cast to BLOB returns all bytes, also those behind a NUL, and turns the number
  // 42 into the text "42".
  sqlite3_prepare_v2(db, "SELECT key, CAST(value AS BLOB) FROM prefs WHERE key LIKE 'PLAYER!_DATA!_CORRUPT!_%' ESCAPE '!'",
                     -1, &statement, nullptr);
  while (statement && sqlite3_step(statement) == SQLITE_ROW) {
    // SQLite returns a null pointer for a blob of zero length, hence the check before the string
    // is built.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 1));
    rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                      bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(statement, 1))) : "");
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

// One folder and what two starts over it must say, keep and play. The designated initializers in
// Cases() have to follow the order of these fields, so a new field with a default can be left out
// by the cases that do not need it.
struct Case {
  const char* name;
  std::function<void(const fs::path&)> make;
  // What the game says: each a part of one line at the first start. FOLDER stands for the
  // case's data folder.
  std::vector<std::string> says;
  // Whether the same is said again at the next start: a refused settings file or remote
  // answer is met again; what was kept aside is not.
  bool saysAgain = false;
  // What was kept aside: a profile value (its bytes) in the store, a file's bytes, a folder.
  std::optional<std::string> keptProfile = std::nullopt;
  // Either the expected bytes themselves or kFromTheCase, when they are known only after make has
  // run.
  std::optional<std::string> keptFile = std::nullopt;
  bool keptFolder = false;
  // Read from the name set aside plus "-wal", since a log goes along with its store's name.
  std::optional<std::string> keptWal = std::nullopt;  // the -wal of what was set aside
  bool playsStoredProfile = false;  // else a new profile
  bool remoteDefaults = false;      // the remote answer was refused: the asset's values stay
  // Names set aside, when not the one a kept file or folder makes.
  int aside = -1;
  // The folder as a file system of this many KiB of its own (0: the scratch folder as it is),
  // filled until `freeKiB` are left (when not negative), made read-only once made.
  int mountKiB = 0;
  // Applied after make, so the case's own files always find room.
  long freeKiB = -1;
  bool readOnly = false;
  // Such a start plays the stored profile but may not write it; the test checks that the other
  // game's row is unchanged.
  bool anotherGame = false;  // another game holds the folder through both starts
  bool kept = true;          // what the start saves reaches the store
};

// Stands in keptFile for bytes that cannot be written down here, because SQLite produces them. The
// test replaces it with the contents of prefs.db, read after make and before the first start.
constexpr const char* kFromTheCase = "the prefs.db the case made";

std::vector<Case> Cases() {
  // The lambdas below capture these texts by value, since they run long after this function has
  // returned.
  const std::string played = PlayedProfile();
  // Ends inside the list after 39 bytes, so the parser fails at byte 40, just past the end.
  const std::string damaged = R"({"coin": 5000, "listItemOwned": [1, 2, )";
  // The length 11 is given because the literal begins with a NUL, which would otherwise end it at
  // once. Positions count from 1, so the message names played.size() + 1.
  const std::string afterNul = played + std::string("\0{\"coin\":9}", 11);
  return {
      {.name = "SettingsNested10000ObjectsDeep",
       .make = [](const fs::path& f) { Write(f / "settings.json", NestedObjects(10000)); },
       .says = {"Settings - FOLDER/settings.json nests deeper than 128 levels at byte 641 (line 1, column 641); "
                "the file is ignored"},
       .saysAgain = true},
      {.name = "SettingsWithAnArray100000DeepUnderAKey",
       .make =
           [](const fs::path& f) {
             // The text before the brackets has 28 bytes, and the outer object is level 1.
             // Brackets 29 to 155 open levels 2 to 128, and the one at byte 156 would be level
             // 129.
             Write(f / "settings.json",
                   "{\"ads.fill_rate\": 0.5, \"k\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
           },
       .says = {"Settings - FOLDER/settings.json nests deeper than 128 levels at byte 156 "},
       .saysAgain = true},
      {.name = "MalformedSettingsHoldingTheSdkKey",
       .make = [](const fs::path& f) { Write(f / "settings.json", R"({"ads.sdk_key": "SECRETabc\q"})"); },
       .says = {"Settings - FOLDER/settings.json is not valid JSON at byte 28 (line 1, column 28); the file is ignored"},
       .saysAgain = true},
      {.name = "RemoteValue50000ObjectsDeep",
       .make = [](const fs::path& f) { Write(f / "remote_config.json", "{\"app_settings\": " + NestedObjects(50000) + "}"); },
       .says = {"LocalRemoteConfigService - FOLDER/remote_config.json nests deeper than 128 levels at byte 653 "},
       .saysAgain = true,
       .remoteDefaults = true},
      {.name = "RemoteValue100000ArraysDeep",
       .make =
           [](const fs::path& f) {
             // The opening text takes 16 bytes and the object is level 1, so the 128th bracket, at
             // byte 16 + 128 = 144, is the first too deep.
             Write(f / "remote_config.json", "{\"top1_reward\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
           },
       .says = {"LocalRemoteConfigService - FOLDER/remote_config.json nests deeper than 128 levels at byte 144 "},
       .saysAgain = true,
       .remoteDefaults = true},
      {.name = "RemoteAnswerPastItsSizeLimit",
       .make = [](const fs::path& f) {
         // 18 bytes before the value, 5 * 1024 * 1024 = 5242880 in it and 2 after it make the
         // 5242900 bytes of the message.
         Write(f / "remote_config.json", "{\"app_settings\": \"" + std::string(5 * 1024 * 1024, 'v') + "\"}");
       },
       .says = {"LocalRemoteConfigService - FOLDER/remote_config.json is larger than the 4 MiB it may hold (5242900 bytes)"},
       .saysAgain = true,
       .remoteDefaults = true},
      {.name = "ALargeAppSettingsIsLoggedCut",
       .make = [](const fs::path& f) {
         // 60 KiB stays below the 64 KiB a record may hold, so the value is accepted and only its
         // log line is shortened.
         Write(f / "remote_config.json", "{\"app_settings\": {\"doll_game\": \"" + std::string(60 * 1024, 'g') + "\"}}");
       },
       .says = {"app_settings => {", " bytes in all]"},
       .saysAgain = true},
      {.name = "AnAppSettingsFarLargerThanARecord",
       .make = [](const fs::path& f) {
         // The message counts the value without the space after the colon: 14 bytes, then 1048576,
         // then 2, which is 1048592. The file itself is below 4 MiB, so only this value is
         // refused.
         Write(f / "remote_config.json", "{\"app_settings\": {\"doll_game\": \"" + std::string(1024 * 1024, 'g') + "\"}}");
       },
       .says = {"RemoteConfigData - app_settings is larger than the 64 KiB it may hold (1048592 bytes); the record is "
                "unchanged",
                "app_settings => <1048592 characters, more than a record holds, not shown>"},
       .saysAgain = true,
       .remoteDefaults = true},
      {.name = "ARemoteAnswerOfManyKeys",
       .make = [](const fs::path& f) {
         std::string text = "{\"top1_reward\": 1";
         // Together with top1_reward the answer has 20001 keys, far more than the log is expected
         // to list one by one.
         for (int i = 0; i < 20000; ++i) text += ", \"k" + std::to_string(i) + "\": " + std::to_string(i);
         Write(f / "remote_config.json", text + "}");
       },
       .says = {"RemoteConfigManager - and 19912 more keys, not listed"},
       .saysAgain = true},
      {.name = "ADamagedProfile",
       .make = [damaged](const fs::path& f) { StoreProfile(f, "'" + damaged + "'"); },
       .says = {"DataManager - the saved profile cannot be read (the text is not valid JSON at byte 40 (line 1, column 40)); "
                "kept it as \"PLAYER_DATA_CORRUPT_"},
       .keptProfile = damaged},
      {.name = "AProfileOfWrongTypes",
       .make = [](const fs::path& f) { StoreProfile(f, R"('{"coin": "5000"}')"); },
       .says = {"DataManager - the saved profile cannot be read (\"coin\" is not a whole number in the 32-bit range); kept it"},
       .keptProfile = std::string(R"({"coin": "5000"})")},
      {.name = "ProfileBytesAfterANul",
       .make = [afterNul](const fs::path& f) { StoreProfile(f, "CAST(" + Hex(afterNul) + " AS TEXT)"); },
       .says = {"DataManager - the saved profile cannot be read (the text holds a NUL byte at byte " +
                std::to_string(played.size() + 1) + " "},
       .keptProfile = afterNul},
      {.name = "ProfileStoredAsANumber",
       .make = [](const fs::path& f) { StoreProfile(f, "42", 0); },
       .says = {"DataManager - the saved profile is the number 42, not a profile; kept it as \"PLAYER_DATA_CORRUPT_"},
       .keptProfile = std::string("42")},
      {.name = "InvalidUtf8InADamagedProfile",
       .make = [](const fs::path& f) { StoreProfile(f, "CAST(x'7b22ff1b5b324a2220c0af3a317d' AS TEXT)"); },
       .says = {"DataManager - the saved profile cannot be read (the text is not valid JSON at byte 3 "},
       .keptProfile = std::string("{\"\xff\x1b[2J\" \xc0\xaf:1}")},
      {.name = "AnEmptyPrefsFile",
       .make = [](const fs::path& f) { Write(f / "prefs.db", ""); },
       .says = {"Preferences - FOLDER/prefs.db was empty (0 bytes): nothing to keep; started a new store in it"}},
      {.name = "AnotherProgramsDatabase",
       .make = [](const fs::path& f) { Sql(f, "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('dear diary');"); },
       .says = {"Preferences - FOLDER/prefs.db: another program's database (holding table notes); kept as "
                "FOLDER/prefs.db.corrupt-"},
       .keptFile = std::string(kFromTheCase)},
      {.name = "RandomBytesAsThePrefsFile",
       .make = [](const fs::path& f) { Write(f / "prefs.db", std::string(5000, '\x5a')); },
       .says = {"Preferences - FOLDER/prefs.db: file is not a database; kept as FOLDER/prefs.db.corrupt-"},
       .keptFile = std::string(5000, '\x5a')},
      {.name = "ATruncatedPrefsFile",
       .make =
           [played](const fs::path& f) {
             StoreProfile(f, "'" + played + "'");
             // Cutting at 1500 bytes leaves the start of a real SQLite file. The exact error is
             // SQLite's own, so the case expects only the text before and after it.
             Write(f / "prefs.db", Read(f / "prefs.db").substr(0, 1500));
           },
       .says = {"Preferences - FOLDER/prefs.db: ", "; kept as FOLDER/prefs.db.corrupt-"},
       .keptFile = std::string(kFromTheCase)},
      {.name = "AFolderInPlaceOfThePrefsFile",
       .make = [](const fs::path& f) { fs::create_directory(f / "prefs.db"); },
       .says = {"Preferences - FOLDER/prefs.db: not a file; kept as FOLDER/prefs.db.corrupt-"},
       .keptFolder = true},
      {.name = "AGarbageWriteAheadLogBesideAGoodStore",
       .make =
           [played](const fs::path& f) {
             StoreProfile(f, "'" + played + "'");
             // Written after the store was made and closed; laid down earlier, it would already be
             // in the way when the profile is stored.
             Write(f / "prefs.db-wal", std::string(3000, '\x11'));
           },
       .says = {"Preferences - FOLDER/prefs.db-wal: not a write-ahead log (3000 bytes); kept as FOLDER/prefs.db-wal.corrupt-"},
       .keptFile = std::string(3000, '\x11'),
       .playsStoredProfile = true},
      {.name = "AWriteAheadLogWithoutItsStore",
       .make = [](const fs::path& f) { Write(f / "prefs.db-wal", std::string(3000, '\x11')); },
       .says = {"Preferences - FOLDER/prefs.db: a write-ahead log of 3000 bytes without its store; kept as "
                "FOLDER/prefs.db.corrupt-"},
       .keptWal = std::string(3000, '\x11')},
      {.name = "AFifoAsTheLog",
       .make = [](const fs::path& f) { Fifo(f / "game.log"); },
       .says = {"Log - FOLDER/game.log: not a file; kept as FOLDER/game.log.corrupt-"},
       .aside = 1},
      {.name = "FifosAsTheServicesRecords",
       .make =
           [](const fs::path& f) {
             // The three records are set aside one by one, hence the count of 3 below.
             for (const char* name : {"analytics.jsonl", "attribution.jsonl", "partner_attribution.jsonl"}) Fifo(f / name);
           },
       .says = {"JsonLinesWriter - FOLDER/analytics.jsonl: not a file; kept as FOLDER/analytics.jsonl.corrupt-",
                "JsonLinesWriter - FOLDER/attribution.jsonl: not a file; kept as FOLDER/attribution.jsonl.corrupt-",
                "JsonLinesWriter - FOLDER/partner_attribution.jsonl: not a file; kept as "
                "FOLDER/partner_attribution.jsonl.corrupt-"},
       .aside = 3},
      {.name = "LinksLeadingOutsideTheFolder",
       .make =
           [](const fs::path& f) {
             // The parent of f is the scratch folder, so this lies beside the game's folder and is
             // removed with it.
             fs::create_directories(f.parent_path() / "outside");
             Write(f.parent_path() / "outside" / "theirs.log", "theirs\n");
             fs::create_symlink(f.parent_path() / "outside" / "theirs.log", f / "game.log");
             // A relative target is resolved from the folder holding the link, so this leads to
             // the same file as the absolute link above. The test later checks that the file still
             // reads "theirs".
             fs::create_symlink("../outside/theirs.log", f / "analytics.jsonl");
           },
       .says = {"Log - FOLDER/game.log: a link leading outside the folder; kept as FOLDER/game.log.corrupt-",
                "JsonLinesWriter - FOLDER/analytics.jsonl: a link leading outside the folder; kept as "
                "FOLDER/analytics.jsonl.corrupt-"},
       .aside = 2},
      {.name = "FifosAsTheStoresSideFiles",
       .make =
           [played](const fs::path& f) {
             StoreProfile(f, "'" + played + "'");
             // The side files come after the profile is stored, because SQLite itself may open
             // them when it works on prefs.db.
             Fifo(f / "prefs.db-wal");
             Fifo(f / "prefs.db-shm");
           },
       .says = {"Preferences - FOLDER/prefs.db-wal: not a file; kept as FOLDER/prefs.db-wal.corrupt-",
                "Preferences - FOLDER/prefs.db-shm: not a file; kept as FOLDER/prefs.db-shm.corrupt-"},
       .playsStoredProfile = true,
       .aside = 2},
      {.name = "AReadOnlyFolder",
       .make = [played](const fs::path& f) { StoreProfile(f, "'" + played + "'"); },
       .says = {"Preferences - FOLDER/prefs.db cannot be written (",
                "): playing what it holds; nothing set in this run will be kept"},
       .saysAgain = true,
       .playsStoredProfile = true,
       .mountKiB = 1024,
       .readOnly = true,
       .kept = false},
      {.name = "AFullDisk",
       .make = [played](const fs::path& f) { StoreProfile(f, "'" + played + "'"); },
       .says = {"Preferences - FOLDER/prefs.db cannot be written (",
                "): playing what it holds; nothing set in this run will be kept"},
       .saysAgain = true,
       .playsStoredProfile = true,
       .mountKiB = 256,
       .freeKiB = 24,
       .kept = false},
      {.name = "AnotherGameOnTheFolder",
       .make = [played](const fs::path& f) { StoreProfile(f, "'" + played + "'"); },
       .says = {"Preferences - FOLDER/prefs.db cannot be written (another game is using FOLDER): playing what it "
                "holds; nothing set in this run will be kept"},
       .saysAgain = true,
       .playsStoredProfile = true,
       .anotherGame = true,
       .kept = false},
      {.name = "SecretsInSettingsAndConfiguration",
       .make =
           [](const fs::path& f) {
             // The key also sits in latency_ms, which should be a number, so a message about the
             // wrong type must not quote the value. The expected line names attribution.info1 but
             // not what it holds.
             Write(f / "settings.json",
                   R"({"ads": {"sdk_key": "sdkkey-SECRET-1", "latency_ms": "fast sdkkey-SECRET-1"},)"
                   R"( "attribution": {"app_token": "apptoken-SECRET-2", "secret_id": "987654321", "info1": "x"}})");
             // The token appears again under unrelated keys and inside a longer text, and one
             // secret is a number. Hiding values by the name of their key alone would not pass.
             Write(f / "remote_config.json",
                   R"({"app_settings": {"attribution": {"app_token": "remote-SECRET-3", "info1": 123456789},)"
                   R"( "mirror": "remote-SECRET-3"}, "a_copy": "remote-SECRET-3 and 123456789"})");
           },
       .says = {"RemoteConfigData - setting attribution.info1 is not a whole number; left unchanged"},
       .saysAgain = true},
  };
}

class DamagedFolders : public ::testing::TestWithParam<Case> {};

// Prepares the folder, starts the game twice over it and compares both logs, the files left and
// the profiles played. The second start shows that what was set aside is not met again, while a
// refused file still is.
TEST_P(DamagedFolders, TheGameStartsSaysWhatItFoundAndKeepsItOnce) {
  const Case& c = GetParam();
  testsupport::ScratchFolder folder;
  const fs::path dir = folder.path() / "data";  // room beside it for what lies outside
  fs::create_directories(dir);
  // Declared after the scratch folder, so it is destroyed first, before the folder beneath it is
  // removed.
  testsupport::ScratchMount disk;
  if (c.mountKiB > 0)
    if (const std::string why = disk.Mount(dir, c.mountKiB); !why.empty())
      GTEST_SKIP() << "the case needs a file system of its own over the folder, and " << why;
  // The order matters: the mount must exist before make writes into it, and filling the disk or
  // making it read-only must wait until the case's files are there.
  c.make(dir);
  std::string keptFile = c.keptFile.value_or("");
  if (c.keptFile && *c.keptFile == kFromTheCase) keptFile = Read(dir / "prefs.db");
  if (c.freeKiB >= 0) FillLeaving(dir, c.freeKiB);
  if (c.readOnly) ASSERT_EQ(disk.MakeReadOnly(), "");
  std::optional<platform::SqlitePreferenceStore> otherGame;
  // Opened after make, so the case can still store its profile, and held until the test ends, so
  // both starts find the folder taken.
  if (c.anotherGame) otherGame.emplace(dir);

  // Runs until the end of the test, so it also covers the checks that read files back.
  const GiveUpAfter watch(std::chrono::seconds(120), std::string("the game waited on its folder in ") + c.name);
  std::optional<testsupport::LogCapture> logs(std::in_place);
  platform::log::SetFile(dir / "game.log");
  const Outcome first = StartGame(dir);
  const std::vector<testsupport::LogCapture::Line> firstLines = logs->lines();
  // emplace destroys the first capture before it makes the new one, so the second start's lines
  // are counted alone. The log file was set once and takes the lines of both starts.
  logs.emplace();
  const Outcome second = StartGame(dir);  // the next start finds nothing more to keep
  const std::vector<testsupport::LogCapture::Line> secondLines = logs->lines();
  logs.reset();
  platform::log::SetFile({});

  ASSERT_TRUE(first.started);
  ASSERT_TRUE(second.started);
  auto count = [](const std::vector<testsupport::LogCapture::Line>& lines, const std::string& part) {
    int n = 0;
    // Adds one for each line that holds the text, however often the text occurs in it.
    for (const auto& line : lines) n += line.text.find(part) != std::string::npos;
    return n;
  };
  // A copy, because FOLDER is replaced by the real path, which differs from run to run.
  for (std::string said : c.says) {
    for (size_t at; (at = said.find("FOLDER")) != std::string::npos;) said.replace(at, 6, dir.string());
    EXPECT_EQ(count(firstLines, said), 1) << "the first start: " << said;
    // With saysAgain the line must appear exactly once more; otherwise the second start must not
    // say it at all.
    EXPECT_EQ(count(secondLines, said), c.saysAgain ? 1 : 0) << "the next start: " << said;
  }

  // What was kept aside, exactly once.
  const auto kept = KeptProfiles(dir);
  if (c.keptProfile) {
    ASSERT_EQ(kept.size(), 1u);
    // The comparison sits inside EXPECT_TRUE so that a failure prints this message and not the raw
    // bytes.
    EXPECT_TRUE(kept[0].second == *c.keptProfile) << "the damaged value was not kept as it was";
    EXPECT_EQ(kept[0].first, first.corruptKey);
    // The first start replaced the damaged value, so the second had nothing to keep and the count
    // of rows stays at one.
    EXPECT_TRUE(second.corruptKey.empty());
  } else {
    EXPECT_TRUE(kept.empty());
  }
  // Files set aside, a store and its -wal and -shm counted once.
  std::set<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (name.find(".corrupt-") == std::string::npos) continue;
    // Folds prefs.db.corrupt-X-wal into prefs.db.corrupt-X, also when only the log lies there. A
    // name such as prefs.db-wal.corrupt-X does not begin this way and counts as a file of its own.
    if (name.starts_with("prefs.db.corrupt-") && (name.ends_with("-wal") || name.ends_with("-shm")))
      name.resize(name.size() - 4);
    aside.insert(dir / name);
  }
  // The case of a log without its store sets neither keptFile nor keptFolder and is recognised by
  // its name, so renaming it would change the expected count to 0.
  const bool anyKept = c.keptFile || c.keptFolder || std::string(c.name).find("WriteAheadLog") != std::string::npos;
  // An explicit count wins; otherwise one is expected if anything was kept and none if not.
  EXPECT_EQ(aside.size(), c.aside >= 0 ? static_cast<size_t>(c.aside) : anyKept ? 1u : 0u);
  // The size check also guards begin(), which must not be dereferenced on an empty set.
  if (c.keptFile && aside.size() == 1) {
    EXPECT_TRUE(Read(*aside.begin()) == keptFile) << "the file set aside was changed";
  }
  if (c.keptWal && aside.size() == 1) {
    EXPECT_TRUE(Read(aside.begin()->string() + "-wal") == *c.keptWal) << "the log set aside was changed";
  }
  if (c.keptFolder && aside.size() == 1) {
    EXPECT_TRUE(fs::is_directory(*aside.begin()));
  }

  // Nothing outside the folder was written, and what no start may write is as it was.
  if (fs::exists(folder.path() / "outside"))
    for (const auto& entry : fs::directory_iterator(folder.path() / "outside")) EXPECT_EQ(Read(entry.path()), "theirs\n");
  EXPECT_EQ(first.saved, c.kept) << "what the start saved " << (c.kept ? "was not kept" : "is reported as kept");
  if (otherGame) {
    EXPECT_TRUE(otherGame->GetString("PLAYER_DATA") == PlayedProfile()) << "the other game's profile was written over";
  }

  // What it plays with.
  if (c.playsStoredProfile) {
    EXPECT_EQ(first.profile.coin, 4321);
    EXPECT_EQ(first.profile.playTime, 3);
    EXPECT_EQ(first.profile.listItemOwned, (std::vector<int32_t>{700, 721}));
  } else {
    // Compared with the record as it stood after the start, so a remote answer that was accepted
    // is taken into account.
    EXPECT_EQ(first.profile.coin, first.record.PlayerDefaultGold());
    EXPECT_EQ(first.profile.playTime, 0);
    EXPECT_FALSE(first.profile.isFirstPlay) << "a fresh profile, whose first start the loading screen marks";
    EXPECT_NE(first.profile.firstTimeLogin, 0);
  }
  EXPECT_EQ(second.profile.coin, first.profile.coin) << "the next start plays the same profile";
  const auto asset =
      game::RemoteConfigData::LoadAsset(platform::ResolveAssetsFolder() / game::RemoteConfigData::kAssetPath);
  // Must hold before the fields are read through asset below.
  ASSERT_TRUE(asset);
  if (c.remoteDefaults) {
    // One of the refused answers tries to set this very field, so the asset's value shows that
    // nothing of it was taken over.
    EXPECT_EQ(first.record.top1_reward, asset->top1_reward);
    EXPECT_EQ(first.record.gameplay_countdown, asset->gameplay_countdown);
  }

  // No log shows a secret, a raw byte or a line past its limit.
  const std::string file = Read(dir / "game.log");
  for (const auto* lines : {&firstLines, &secondLines}) {
    for (const auto& line : *lines) {
      for (const std::string& secret : kSecrets) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
      EXPECT_LE(line.text.size(), platform::log::kMaxTextBytes);
      // unsigned char lets the bytes of UTF-8 text, 0x80 and up, pass, while control characters
      // fail, such as the escape byte 0x1b in one of the damaged profiles.
      for (unsigned char ch : line.text) ASSERT_TRUE(ch >= 0x20 && ch != 0x7f) << line.text;
    }
  }
  for (const std::string& secret : kSecrets) EXPECT_EQ(file.find(secret), std::string::npos) << secret;
  for (const auto& entry : fs::directory_iterator(dir)) {
    // Also skips what was set aside: analytics.jsonl.corrupt-X has another extension. In one case
    // that is a FIFO, and reading it would block.
    if (entry.path().extension() != ".jsonl") continue;
    const std::string lines = Read(entry.path());
    for (const std::string& secret : kSecrets) EXPECT_EQ(lines.find(secret), std::string::npos) << entry.path();
  }
}

// The case names become test names, so each must be unique and made of letters, digits or
// underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedFolders, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
