// The kill test of the save path: a child process keeps changing and saving the profile
// through the profile manager on the SQLite store, and is killed with SIGKILL at a random
// moment; the folder is then reopened, and the stored profile must read, and be the last
// save the child saw finish or the one it had under way. Some rounds start over a damaged
// profile, which the start must keep aside exactly once. scripts/kill-test.sh runs it.
//
//   fashionshow-kill-test --folder DIR [--kills N]
// The kill moments come from a seed, printed first; FS_KILL_SEED=S replays a run.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/system/log.h"
#include "platform/system/prefs.h"
#include "profile/data_manager.h"
#include "profile/player_data.h"

namespace {

// Version `n` of round `round`: every field depends on both, and the lists grow with n so
// that a save spans several pages of the store.
game::PlayerData Version(int round, int n) {
  game::PlayerData p;
  p.coin = n;
  p.playTime = round;
  p.starEarn = n * 3;
  p.isFirstPlay = n % 2 == 0;
  p.playerTitle = "T" + std::to_string(round) + "-" + std::to_string(n);
  for (int i = 0; i < n % 700; ++i) p.listItemOwned.push_back(i * 7 + n);
  p.listStyleOwned.assign(static_cast<size_t>(n % 13), round);
  p.curOutfit.type = game::StyleType::OutfitPack;
  p.curOutfit.styleId = n;
  p.curOutfit.skinColorCode = "#" + std::to_string(100000 + n % 900000);
  return p;
}

// The child: open the folder as the game does, then save version after version, telling
// the parent each number once SaveData has returned.
[[noreturn]] void Saver(const std::filesystem::path& folder, int round, int ackFd) {
  platform::log::SetStderr(false);
  platform::Engine engine;
  engine.Provide<platform::PreferenceStore>(std::make_shared<platform::SqlitePreferenceStore>(folder));
  auto& data = *engine.CreateObject("GameManager")->AddComponent<game::DataManager>();
  data.LoadData(0);
  for (int32_t n = 1; n <= 100000; ++n) {
    data.playerData = Version(round, n);
    data.SaveData();
    if (write(ackFd, &n, sizeof n) != sizeof n) _exit(3);
  }
  _exit(0);
}

struct Counts {
  int kills = 0;            // children ended by the kill
  int finishedFirst = 0;    // children that had saved everything before the kill
  int beforeFirstSave = 0;  // kills before a round's first save was acknowledged
  int nothingYet = 0;       // killed before any profile was ever stored
  long long acknowledged = 0;
  int storedAcknowledged = 0;  // what was stored was the last acknowledged save
  int storedInFlight = 0;      // ... or the one under way
  int planted = 0;             // damaged profiles put in the store before a round
  int plantedKept = 0;         // ... kept aside (once) and replaced by a start
  int plantedStill = 0;        // ... still in place: the kill came before the start kept it
  int failures = 0;
};

// Rows kept aside by the profile manager, and how many of them hold `value`.
std::pair<int, int> KeptAside(const std::filesystem::path& folder, const std::string& value) {
  sqlite3* db = nullptr;
  std::pair<int, int> counts{-1, -1};
  if (sqlite3_open_v2((folder / platform::SqlitePreferenceStore::kFileName).c_str(), &db, SQLITE_OPEN_READONLY,
                      nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT count(*), coalesce(sum(value = ?1), 0) FROM prefs "
                           "WHERE key LIKE 'PLAYER!_DATA!_CORRUPT!_%' ESCAPE '!'",
                           -1, &statement, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(statement, 1, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
      if (sqlite3_step(statement) == SQLITE_ROW)
        counts = {sqlite3_column_int(statement, 0), sqlite3_column_int(statement, 1)};
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return counts;
}

std::optional<uint64_t> SeedFromEnvironment() {
  const char* text = std::getenv("FS_KILL_SEED");
  if (!text || !*text) return std::nullopt;
  char* end = nullptr;
  const unsigned long long seed = std::strtoull(text, &end, 10);
  if (*end != '\0') return std::nullopt;
  return seed;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path folder;
  int kills = 500;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--folder" && i + 1 < argc) {
      folder = argv[++i];
    } else if (arg == "--kills" && i + 1 < argc) {
      kills = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: %s --folder DIR [--kills N]\n", argv[0]);
      return 2;
    }
  }
  if (folder.empty() || kills <= 0) {
    std::fprintf(stderr, "usage: %s --folder DIR [--kills N]\n", argv[0]);
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const uint64_t seed = SeedFromEnvironment().value_or(std::random_device()());
  std::printf("kill test: seed %llu (FS_KILL_SEED=%llu replays it), %d kills over %s\n",
              static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed), kills, folder.c_str());
  std::fflush(stdout);
  std::mt19937_64 rng(seed);
  platform::log::SetStderr(false);

  Counts counts;
  std::optional<game::PlayerData> lastStored;  // what the previous round left
  std::optional<std::string> damaged;          // a planted profile no start has kept aside yet
  for (int round = 1; round <= kills; ++round) {
    // Every fifth round starts over a damaged profile: the start must keep it aside once,
    // in the same write that puts the new profile in its place.
    if (round % 5 == 0 && !damaged) {
      damaged = "{\"coin\": " + std::to_string(round) + ", \"listItemOwned\": [1, 2, ";
      platform::SqlitePreferenceStore(folder).SetString(game::DataManager::kPlayerDataKey, *damaged);
      ++counts.planted;
    }
    int fds[2];
    if (pipe(fds) != 0) {
      std::perror("pipe");
      return 1;
    }
    // Half the kills count from the fork (they land in the start: the store opening, a
    // damaged profile kept aside), half from the first acknowledged save (they land among
    // the saves), now and then well into the round.
    const bool fromFirstSave = rng() % 2 == 0;
    const int64_t waitMicros = rng() % 8 == 0 ? static_cast<int64_t>(rng() % 300000)
                                              : static_cast<int64_t>(rng() % 20000);
    const pid_t pid = fork();
    if (pid < 0) {
      std::perror("fork");
      return 1;
    }
    if (pid == 0) {
      close(fds[0]);
      Saver(folder, round, fds[1]);
    }
    close(fds[1]);
    int32_t lastAck = 0;
    int32_t n = 0;
    if (fromFirstSave && read(fds[0], &n, sizeof n) == sizeof n) {
      lastAck = n;
      ++counts.acknowledged;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(waitMicros));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    counts.kills += killed;
    counts.finishedFirst += !killed;
    while (read(fds[0], &n, sizeof n) == sizeof n) {
      lastAck = n;
      ++counts.acknowledged;
    }
    close(fds[0]);
    if (lastAck == 0) ++counts.beforeFirstSave;

    // Reopen as the next start would.
    std::string failure;
    {
      platform::Engine engine;
      auto store = std::make_shared<platform::SqlitePreferenceStore>(folder);
      engine.Provide<platform::PreferenceStore>(store);
      const std::string text = store->GetString(game::DataManager::kPlayerDataKey);
      std::string error;
      const std::optional<game::PlayerData> stored = game::ParsePlayerData(text, &error);
      const auto [aside, asideDamaged] = KeptAside(folder, damaged.value_or(""));
      bool freshAllowed = false;  // the new profile of a start that kept a damaged one aside
      if (!store->persistent() || !store->movedAside().empty()) {
        failure = "the store was set aside or could not be opened";
      } else if (damaged && text == *damaged) {
        if (lastAck != 0 || asideDamaged != 0)
          failure = "the damaged profile is still in place after it was kept aside or saved over";
        ++counts.plantedStill;
      } else if (damaged) {
        if (asideDamaged != 1) failure = "the damaged profile was kept aside " + std::to_string(asideDamaged) + " times";
        damaged.reset();
        ++counts.plantedKept;
        freshAllowed = lastAck == 0;
      }
      if (!failure.empty() || (damaged && text == *damaged)) {
        // Reported above, or left for the next start to keep aside.
      } else if (aside != counts.plantedKept) {
        failure = std::to_string(aside) + " profiles kept aside for " + std::to_string(counts.plantedKept) + " damaged";
      } else if (text.empty() && lastAck == 0 && !lastStored) {
        ++counts.nothingYet;  // killed before the first save of all: nothing to find yet
      } else if (!stored) {
        failure = "the stored profile does not read: " + error;
      } else if (lastAck > 0 && *stored == Version(round, lastAck)) {
        ++counts.storedAcknowledged;
      } else if (*stored == Version(round, lastAck + 1)) {
        ++counts.storedInFlight;
      } else if (lastAck == 0 && ((lastStored && *stored == *lastStored) || (freshAllowed && *stored == game::PlayerData{}))) {
        ++counts.storedAcknowledged;
      } else {
        failure = "the stored profile (round " + std::to_string(stored->playTime) + ", version " +
                  std::to_string(stored->coin) + ") is neither the last acknowledged save (version " +
                  std::to_string(lastAck) + ") nor the one under way";
      }
      if (failure.empty() && stored) {
        auto& data = *engine.CreateObject("GameManager")->AddComponent<game::DataManager>();
        data.LoadData(0);
        if (!data.corruptCopyKey().empty()) failure = "the next start kept the profile aside";
        lastStored = stored;
      }
    }
    if (!failure.empty()) {
      ++counts.failures;
      std::printf("round %d (waited %lld us, %d saves acknowledged): %s\n", round, static_cast<long long>(waitMicros),
                  lastAck, failure.c_str());
    }
  }
  std::printf(
      "kills: %d (killed mid-run %d, finished first %d, before a round's first save %d); saves acknowledged: %lld; "
      "stored = last acknowledged %d, = the one under way %d, nothing stored yet %d; damaged profiles planted %d, "
      "kept aside once %d, still in place after an early kill %d; failures: %d\n",
      kills, counts.kills, counts.finishedFirst, counts.beforeFirstSave, counts.acknowledged, counts.storedAcknowledged,
      counts.storedInFlight, counts.nothingYet, counts.planted, counts.plantedKept, counts.plantedStill, counts.failures);
  if (counts.failures > 0) std::printf("rerun with FS_KILL_SEED=%llu\n", static_cast<unsigned long long>(seed));
  return counts.failures == 0 ? 0 : 1;
}
