// The profile is written in a tight burst by a child process that is killed with SIGKILL
// at a random moment; what is left must always be one whole profile that was written.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/system/prefs.h"
#include "profile/data_manager.h"
#include "tests/support/json_lines.h"
#include "tests/support/kill_child.h"

namespace {

using game::PlayerData;

// Version `n` of round `round`: every field depends on n, and the lists grow with it.
PlayerData Version(int round, int n) {
  PlayerData p;
  p.coin = n;
  p.playTime = round;
  p.starEarn = n * 3;
  p.isFirstPlay = n % 2 == 0;
  p.playerTitle = "T" + std::to_string(n);
  for (int i = 0; i < n % 200; ++i) p.listItemOwned.push_back(i * 7 + n);
  p.listStyleOwned.assign(static_cast<size_t>(n % 13), n);
  p.curOutfit.type = game::StyleType::OutfitPack;
  p.curOutfit.styleId = n;
  p.curOutfit.skinColorCode = "#" + std::to_string(100000 + n % 900000);
  return p;
}

TEST(ProfileCrash, AKilledSaverLeavesOneWholeWrittenProfile) {
  testsupport::ScratchFolder folder;
  // Each save waits for the disk (about a millisecond), so the later rounds run long
  // enough for a thousand saves or more. The kill moments differ from run to run unless
  // FS_KILL_SEED repeats them; how far the child got by then still depends on the machine.
  const std::optional<uint32_t> seed = testsupport::KillSeed();
  ASSERT_TRUE(seed);
  SCOPED_TRACE("FS_KILL_SEED=" + std::to_string(*seed));
  std::mt19937 rng(*seed);
  const int windowsMs[] = {2, 15, 60, 250, 900, 1800};
  int killedMidway = 0;
  for (int round = 1; round <= 6; ++round) {
    const int window = windowsMs[round - 1];
    const auto runFor = std::chrono::microseconds(window * 500 + rng() % (window * 1000));
    std::printf("round %d: killed %lld us after the first save\n", round, static_cast<long long>(runFor.count()));
    killedMidway += testsupport::RunAndKill(
        [&](testsupport::StartedSignal& started) {
          platform::Engine engine;
          engine.Provide<platform::PreferenceStore>(
              std::make_shared<platform::SqlitePreferenceStore>(folder.path()));
          auto& data = *engine.CreateObject("GameManager")->AddComponent<game::DataManager>();
          data.LoadData(0);  // reads what the last killed round left
          for (int n = 1; n <= 20000; ++n) {
            data.playerData = Version(round, n);
            data.SaveData();
            if (n == 1) started.Send();
          }
        },
        runFor);

    platform::SqlitePreferenceStore store(folder.path());
    ASSERT_TRUE(store.persistent());
    EXPECT_TRUE(store.movedAside().empty()) << "round " << round;
    const std::string text = store.GetString("PLAYER_DATA");
    std::string error;
    const auto stored = game::ParsePlayerData(text, &error);
    ASSERT_TRUE(stored) << "round " << round << ": " << error;
    EXPECT_EQ(stored->playTime, round);
    ASSERT_GE(stored->coin, 1);
    EXPECT_EQ(*stored, Version(round, stored->coin)) << "round " << round;
    EXPECT_EQ(text, game::SerializePlayerData(Version(round, stored->coin)));
  }
  EXPECT_GT(killedMidway, 0);
}

}  // namespace
