/*
 * Runs DataManager against preference stores that work, refuse a copy, lose writes or are absent,
 * and checks what ends up in memory, in the store and in the log. LoadData comes first: it takes
 * the text under "PLAYER_DATA", or makes a new profile with the given gold when there is none or
 * it cannot be parsed. Tests then change playerData directly or through ChangeGold and AddStars,
 * and only SaveData is expected to write it back. A second DataManager on the same engine, or a
 * second engine on the same folder, stands for a later start of the game.
 */
#include "profile/data_manager.h"

#include <limits>

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"
#include "tests/support/json_lines.h"
#include "tests/support/log_capture.h"

namespace {

using game::DataManager;
using game::PlayerData;
using platform::log::Level;

class DataManagerTest : public testsupport::EngineFixture {
 protected:
  DataManager& data = *engine.CreateObject("GameManager")->AddComponent<DataManager>();
  testsupport::LogCapture logs;
};

TEST_F(DataManagerTest, FirstRunMakesTheNewProfileWithoutSavingIt) {
  data.LoadData(250);
  // A default PlayerData with only the gold changed; comparing the whole object also catches a
  // field that loading altered by mistake.
  PlayerData expected;
  expected.coin = 250;
  EXPECT_EQ(data.playerData, expected);
  EXPECT_EQ(data.playerData.onlineRwCount, 2);
  EXPECT_EQ(data.playerData.playerTitle, "BEGINNER");
  EXPECT_TRUE(data.playerData.isFirstPlay);
  EXPECT_TRUE(data.playerData.listItemOwned.empty() && data.playerData.listStyleOwned.empty() &&
              data.playerData.listRemindNoti.empty() && data.playerData.listDailyReceived.empty());
  EXPECT_EQ(logs.Count(Level::Info, "Set player gold: 250"), 1);
  EXPECT_FALSE(prefs->HasKey("PLAYER_DATA"));
}

TEST_F(DataManagerTest, AStoredProfileIsUsedExactlyAsStored) {
  data.LoadData(100);
  data.playerData.coin = 77;
  data.playerData.onlineRwCount = 0;  // not "corrected" on the way back
  data.playerData.listStyleOwned = {4, 4};
  data.SaveData();
  EXPECT_EQ(prefs->GetString("PLAYER_DATA"), game::SerializePlayerData(data.playerData));

  DataManager& later = *engine.CreateObject("Later")->AddComponent<DataManager>();
  later.LoadData(999);  // a new default gold does not touch a stored profile
  EXPECT_EQ(later.playerData, data.playerData);
  EXPECT_EQ(logs.Count(Level::Info, "Set player gold: "), 1);
}

TEST_F(DataManagerTest, NothingIsSavedBeforeTheProfileIsLoaded) {
  // Something that stamps a time on the app's pause, a moment before the start-up loads the
  // profile, would write a new player's profile over the stored one.
  prefs->SetString("PLAYER_DATA", R"({"coin": 4321})");
  EXPECT_FALSE(data.loaded());
  data.SaveData();
  EXPECT_EQ(prefs->GetString("PLAYER_DATA"), R"({"coin": 4321})");
  EXPECT_EQ(logs.Count(Level::Error, "no profile has been loaded yet"), 1);
  data.LoadData(100);
  EXPECT_TRUE(data.loaded());
  EXPECT_EQ(data.playerData.coin, 4321);
}

TEST_F(DataManagerTest, AnUnreadableProfileIsKeptUnderASideKey) {
  // Cut off inside the list: the 5000 could still be read by eye, but nothing is salvaged, and the
  // whole profile starts again at 250.
  const std::string damaged = R"({"coin": 5000, "listItemOwned": [1, 2, )";
  prefs->SetString("PLAYER_DATA", damaged);
  data.LoadData(250);

  const std::string sideKey = "PLAYER_DATA_CORRUPT_" + std::to_string(kStartSeconds);
  EXPECT_EQ(data.corruptCopyKey(), sideKey);
  EXPECT_EQ(prefs->GetString(sideKey), damaged);
  EXPECT_EQ(logs.Count(Level::Error, "\"" + sideKey + "\""), 1);
  EXPECT_EQ(data.playerData.coin, 250);  // a new profile
  EXPECT_TRUE(data.playerData.isFirstPlay);

  data.SaveData();  // replaces the main key only
  EXPECT_EQ(prefs->GetString(sideKey), damaged);
  EXPECT_TRUE(game::ParsePlayerData(prefs->GetString("PLAYER_DATA")));

  // A second failure in the same second does not overwrite the first copy.
  prefs->SetString("PLAYER_DATA", "[]");
  DataManager& again = *engine.CreateObject("Again")->AddComponent<DataManager>();
  // The text "[]" is valid JSON but not an object, so it counts as unreadable too, and its copy
  // takes the suffix _2.
  again.LoadData(250);
  EXPECT_EQ(again.corruptCopyKey(), sideKey + "_2");
  EXPECT_EQ(prefs->GetString(sideKey), damaged);
  EXPECT_EQ(prefs->GetString(sideKey + "_2"), "[]");
}

// A store that will not take the copy: the damaged profile must then stay where it is.
class NoCopyStore : public platform::MemoryPreferenceStore {
 public:
  void SetString(std::string_view key, std::string_view value) override {
    // Returns without storing or reporting anything, so only the copy is lost while other keys
    // still work.
    if (key.starts_with(DataManager::kCorruptKeyPrefix)) return;
    MemoryPreferenceStore::SetString(key, value);
  }
};

TEST_F(DataManagerTest, WithoutACopyTheDamagedProfileIsNeverSavedOver) {
  auto store = std::make_shared<NoCopyStore>();
  // Takes the place of the fixture's store after data was created; this works because loading uses
  // the store the engine has at that moment.
  engine.Provide<platform::PreferenceStore>(store);
  store->SetString("PLAYER_DATA", "{broken");
  data.LoadData(250);
  EXPECT_EQ(data.playerData.coin, 250);
  EXPECT_EQ(logs.Count(Level::Error, "nor copied aside"), 1);
  data.ChangeGold(10);
  // The new profile lives in memory only: writing it to the main key would destroy the last text
  // of the damaged one.
  data.SaveData();
  EXPECT_EQ(store->GetString("PLAYER_DATA"), "{broken");
  EXPECT_EQ(logs.Count(Level::Error, "not saving"), 1);
}

TEST_F(DataManagerTest, GoldAndStarsStayWithinZeroAndInt32Max) {
  struct Case {
    int32_t counter;
    int change;
    int32_t expected;
  };
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  // A sum outside the range stops at the nearer end: 300 - 500 = -200 gives 0, and kMax - 5 + 100
  // gives kMax where plain int32_t addition would overflow. kMax + kMin is -1, so it gives 0 as
  // well.
  const Case cases[] = {
      {300, -500, 0},  {300, -300, 0},     {300, 200, 500},    {300, 0, 300},
      {0, kMin, 0},    {kMax - 5, 100, kMax}, {kMax, kMax, kMax}, {kMax, kMin, 0},
      {10, -9, 1},
  };
  for (const Case& c : cases) {
    data.playerData.coin = c.counter;
    data.ChangeGold(c.change);
    EXPECT_EQ(data.playerData.coin, c.expected) << "gold " << c.counter << " + " << c.change;
    data.playerData.starEarn = c.counter;
    data.AddStars(c.change);
    EXPECT_EQ(data.playerData.starEarn, c.expected) << "stars " << c.counter << " + " << c.change;
  }
  EXPECT_FALSE(prefs->HasKey("PLAYER_DATA"));  // neither saves
}

// A store whose writes do not last (a full disk, a folder another game holds): the profile
// plays on, and what is reported of it says it was not kept, until a save reaches the disk.
class FailingDiskStore : public platform::MemoryPreferenceStore {
 public:
  bool full = false;
  void SetString(std::string_view key, std::string_view value) override {
    if (!full) MemoryPreferenceStore::SetString(key, value);
    // Set on each write, so one that succeeds clears an earlier failure.
    kept_ = !full;
  }
  bool LastWriteKept() const override { return kept_; }

 private:
  bool kept_ = true;
};

TEST_F(DataManagerTest, SavedTellsWhetherTheLastSaveReachedTheDisk) {
  auto store = std::make_shared<FailingDiskStore>();
  engine.Provide<platform::PreferenceStore>(store);
  data.LoadData(100);
  EXPECT_TRUE(data.saved());
  data.SaveData();
  EXPECT_TRUE(data.saved());
  store->full = true;
  data.ChangeGold(230);
  // Memory now holds 100 + 230 = 330 while the store still has the text with 100.
  data.SaveData();
  EXPECT_FALSE(data.saved());
  EXPECT_EQ(data.playerData.coin, 330) << "the profile plays on";
  store->full = false;
  data.SaveData();
  EXPECT_TRUE(data.saved());
  EXPECT_NE(store->GetString("PLAYER_DATA").find("\"coin\":330"), std::string::npos);
}

TEST_F(DataManagerTest, WithoutAStoreItSaysSoAndStillPlays) {
  platform::Engine bare;  // replaces the fixture's engine as the current one
  DataManager& alone = *bare.CreateObject("GameManager")->AddComponent<DataManager>();
  alone.LoadData(40);
  EXPECT_EQ(alone.playerData.coin, 40);
  alone.SaveData();
  EXPECT_GE(logs.Count(Level::Error, "no preference store"), 2);
}

TEST(DataManagerOnDisk, ProfileSurvivesARestart) {
  testsupport::ScratchFolder folder;
  PlayerData saved;
  {
    // This engine and its store are gone at the closing brace, before the second pair opens the
    // same folder, so what is read later can only come from disk.
    platform::Engine engine;
    engine.Provide<platform::PreferenceStore>(std::make_shared<platform::SqlitePreferenceStore>(folder.path()));
    auto& data = *engine.CreateObject("GameManager")->AddComponent<DataManager>();
    data.LoadData(100);
    // Values unlike a new profile's: both loads pass 100, so without these changes a lost profile
    // would still compare equal.
    data.playerData.isFirstPlay = false;
    data.playerData.listItemOwned = {5, 6};
    data.playerData.curOutfit.type = game::StyleType::OutfitPack;
    data.playerData.curOutfit.styleId = 3;
    data.SaveData();
    // A copy, because data refers to a component that ends with the engine.
    saved = data.playerData;
  }
  platform::Engine engine;
  engine.Provide<platform::PreferenceStore>(std::make_shared<platform::SqlitePreferenceStore>(folder.path()));
  auto& data = *engine.CreateObject("GameManager")->AddComponent<DataManager>();
  data.LoadData(100);
  EXPECT_EQ(data.playerData, saved);
}

}  // namespace
