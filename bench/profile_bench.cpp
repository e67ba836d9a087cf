/*
 * Measures what saving, loading, serializing and parsing a player profile cost. The two SQLite
 * benchmarks each build a DiskProfile, which joins a DataManager to a store in a temporary folder
 * and saves a seeded profile before timing starts. The two text benchmarks use the same profile
 * with no engine or disk, so comparing the pairs shows roughly what storage adds to the text work.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/engine.h"
#include "platform/system/log.h"
#include "platform/system/prefs.h"
#include "profile/data_manager.h"
#include "profile/player_data.h"

namespace {

// A profile some weeks into the game: 150 items, 20 styles, an outfit pack and an effect.
game::PlayerData SeasonedProfile() {
  game::PlayerData p;
  p.coin = 48210;
  // Ids run 1000, 1003, ... 1447: all different and all four digits, so each adds the same length
  // to the text.
  for (int i = 0; i < 150; ++i) p.listItemOwned.push_back(1000 + i * 3);
  for (int i = 0; i < 20; ++i) p.listStyleOwned.push_back(i + 1);
  p.listRemindNoti = {1, 2, 3};
  p.listDailyReceived = {0, 1, 2, 3, 4, 5, 6};
  p.isFirstPlay = false;
  p.playTime = 212;
  p.dailyRwCount = 7;
  p.onlineRwCount = 9;
  p.firstTimeLogin = 1798011000;
  p.onlineRwTrack = 1799011000;
  p.onlineQuitTrack = 1799012000;
  p.starEarn = 640;
  p.loginDay = 20822;
  p.playerTitle = "QUEEN";
  p.isDoneWearTuto = p.isDoneStyleTuto = true;
  p.curOutfit.type = game::StyleType::OutfitPack;
  p.curOutfit.styleId = 12;
  p.curOutfit.icon = "styles/icons/pack12";
  p.curOutfit.name = "Beach day";
  p.curOutfit.skinColorCode = "#F1C27D";
  p.curOutfit.shirtType = game::ShirtType::Swim2;
  p.curEffect.type = game::StyleType::Effect;
  p.curEffect.styleId = 40;
  p.curEffect.effectTemplate = "styles/effects/halo";
  return p;
}

// An engine with a SQLite store in a fresh temporary folder, removed afterwards.
struct DiskProfile {
  std::filesystem::path folder;
  platform::Engine engine;
  game::DataManager* data = nullptr;

  DiskProfile() {
    platform::log::SetStderr(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "fs_bench_XXXXXX").string();
    // mkdtemp writes the folder's final name over the six X characters, so it needs the string's
    // own writable buffer.
    folder = mkdtemp(pattern.data());
    // Provided before the DataManager is created, so a lookup made during its set-up already finds
    // this store.
    engine.Provide<platform::PreferenceStore>(std::make_shared<platform::SqlitePreferenceStore>(folder));
    data = engine.CreateObject("GameManager")->AddComponent<game::DataManager>();
    data->playerData = SeasonedProfile();
    // Puts a profile in the store, so that the load benchmark has something to read on its first
    // pass.
    data->SaveData();
  }
  ~DiskProfile() {
    // File system errors go into ec, since an exception leaving a destructor would end the
    // program.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

}  // namespace

// One SaveData: the JSON text plus one committed, flushed SQLite write.
static void BM_ProfileSaveSqlite(benchmark::State& state) {
  DiskProfile disk;
  for (auto _ : state) {
    ++disk.data->playerData.coin;  // different contents each time
    disk.data->SaveData();
  }
}
BENCHMARK(BM_ProfileSaveSqlite)->Unit(benchmark::kMicrosecond);

// One LoadData of a stored profile: the SQLite read plus parsing.
static void BM_ProfileLoadSqlite(benchmark::State& state) {
  DiskProfile disk;
  for (auto _ : state) {
    disk.data->LoadData(0);
    benchmark::DoNotOptimize(disk.data->playerData.coin);
  }
}
BENCHMARK(BM_ProfileLoadSqlite)->Unit(benchmark::kMicrosecond);

static void BM_ProfileSerialize(benchmark::State& state) {
  const game::PlayerData profile = SeasonedProfile();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = game::SerializePlayerData(profile);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ProfileSerialize)->Unit(benchmark::kMicrosecond);

static void BM_ProfileParse(benchmark::State& state) {
  // Made once outside the loop, so only the parsing is timed.
  const std::string text = game::SerializePlayerData(SeasonedProfile());
  for (auto _ : state) {
    auto parsed = game::ParsePlayerData(text);
    benchmark::DoNotOptimize(parsed);
  }
}
BENCHMARK(BM_ProfileParse)->Unit(benchmark::kMicrosecond);
