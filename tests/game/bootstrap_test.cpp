/*
 * Starts the whole game in a scratch folder and checks what the start leaves in the managers, the
 * log and the stored files. The fixture's tests call Boot() to wire services, configuration and
 * scenes, then step the engine with RunUntilStarted() before they look at any game object. The
 * last test uses SetUpGame alone, without loading a scene, to see which seed the engine gets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "catalog/game_config.h"
#include "catalog/game_live_data.h"
#include "catalog/remote_config_data.h"
#include "catalog/scriptable_data.h"
#include "game/bootstrap.h"
#include "game/game_flow.h"
#include "platform/system/prefs.h"
#include "platform/system/settings.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "services/ad_controller.h"
#include "tests/support/json_lines.h"
#include "tests/support/log_capture.h"

namespace {

// A whole start-up of the game in a scratch data folder, through both scenes.
class Bootstrap : public ::testing::Test {
 protected:
  // Services come first, then the configuration record, since RegisterScenes takes that record;
  // the first scene is loaded last. The test keeps the same record to compare the profile with.
  void Boot() {
    game::LaunchOptions options;
    options.dataFolder = folder.path();
    options.settings = std::make_shared<platform::Settings>();
    game::ProvideServices(engine, options);
    record = game::LoadRemoteConfigAsset(*options.settings);
    game::RegisterScenes(engine, game::SceneAssets{record});
    engine.LoadScene(game::kFirstLoadingScene);
  }
  bool RunUntilStarted() {
    return engine.RunUntil([] { return game::GameFlow::ins && game::GameFlow::ins->started(); }, 60 * 30);
  }
  // A text that was not logged gives lines.size(), one past the last index, so a missing line
  // sorts behind every real one.
  size_t IndexOf(const std::string& part) const {
    auto lines = log.lines();
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].text.find(part) != std::string::npos) return i;
    return lines.size();
  }

  testsupport::LogCapture log;
  testsupport::ScratchFolder folder;
  // Members are destroyed in reverse order, so the engine goes before the folder it works in and
  // before the log capture.
  platform::Engine engine;
  std::shared_ptr<game::RemoteConfigData> record;
};

}  // namespace

TEST_F(Bootstrap, TheGameSceneComesUpInItsFixedOrder) {
  Boot();
  ASSERT_TRUE(RunUntilStarted());
  EXPECT_EQ(engine.activeScene(), game::kGameScene);
  ASSERT_TRUE(game::ScriptableData::ins) << "the catalogs survive the change of scene";
  EXPECT_TRUE(game::ScriptableData::ins->AllLoaded());
  EXPECT_TRUE(game::GameManager::ins->config->AllLoaded());

  // Catalogs first, then the profile: a brand-new one with the record's starting gold.
  const game::PlayerData& profile = game::GameManager::ins->data->playerData;
  EXPECT_EQ(profile.coin, record->PlayerDefaultGold());
  EXPECT_TRUE(profile.isFirstPlay);
  const size_t catalogs = IndexOf("load bag done: ");
  const size_t gold = IndexOf("Set player gold: ");
  EXPECT_LT(catalogs, gold);
  // Needed beside the check above it: a missing gold line would get the index lines.size() and
  // still count as later than the catalogs.
  EXPECT_LT(gold, log.lines().size());
  // The profile is not saved before the first loading screen has finished.
  EXPECT_FALSE(engine.Get<platform::PreferenceStore>()->HasKey("PLAYER_DATA"));
}

TEST_F(Bootstrap, AStoredProfileIsUsedAsStored) {
  {
    // The inner scope closes this store before Boot() opens the same folder.
    platform::SqlitePreferenceStore store(folder.path());
    game::PlayerData saved;
    saved.coin = 4321;
    saved.playTime = 3;
    saved.isFirstPlay = false;
    store.SetString("PLAYER_DATA", game::SerializePlayerData(saved));
  }
  Boot();
  ASSERT_TRUE(RunUntilStarted());
  const game::PlayerData& profile = game::GameManager::ins->data->playerData;
  EXPECT_EQ(profile.coin, 4321);
  EXPECT_EQ(profile.playTime, 3);
  // The starting gold is logged for a new profile only; here it would mean the stored 4321 had
  // been replaced.
  EXPECT_FALSE(log.Contains("Set player gold: "));
}

TEST_F(Bootstrap, ReloadLevelReportsTheNewShow) {
  Boot();
  ASSERT_TRUE(RunUntilStarted());
  game::GameManager::ins->ReloadLevel();
  auto lines = testsupport::ReadJsonLines(folder.path() / "partner_attribution.jsonl");
  const bool reported = std::any_of(lines.begin(), lines.end(), [](const auto& line) {
    // The default covers lines without a name, which then simply do not match.
    return line.value("name", std::string()) == "af_level_achieved";
  });
  EXPECT_TRUE(reported);
}

TEST(SetUpGame, ARunWithoutASeedGetsANewOneAndARunWithOneKeepsIt) {
  std::vector<uint64_t> seeds;
  // Two runs without a seed and one with 42, each with its own folder and engine, so no run can
  // pick up a seed from the one before.
  for (std::optional<uint64_t> asked : {std::optional<uint64_t>(), std::optional<uint64_t>(), std::optional<uint64_t>(42)}) {
    testsupport::ScratchFolder folder;
    platform::Engine engine;
    game::LaunchOptions options;
    options.dataFolder = folder.path();
    options.settings = std::make_shared<platform::Settings>();
    game::SetUpGame(engine, options, asked);
    seeds.push_back(engine.random().seed());
  }
  EXPECT_NE(seeds[0], seeds[1]) << "two new players meet different rivals and themes";
  EXPECT_NE(seeds[0], platform::Random().seed()) << "not the generator's own fixed seed";
  EXPECT_EQ(seeds[2], 42u);
}
