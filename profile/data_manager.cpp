#include "profile/data_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "catalog/game_config.h"
#include "catalog/remote_config_data.h"
#include "core/time_support.h"
#include "platform/engine/engine.h"
#include "platform/system/log.h"
#include "platform/system/prefs.h"
#include "profile/game_manager.h"

namespace game {
namespace {

platform::PreferenceStore* Store() {
  auto* store = platform::engine().Get<platform::PreferenceStore>();
  if (!store) platform::log::Error("DataManager - no preference store; the profile cannot be kept");
  return store;
}

}  // namespace

void DataManager::LoadData(int playerDefaultGold) {
  platform::PreferenceStore* store = Store();
  loaded_ = true;
  saveAllowed_ = true;
  saved_ = store && store->LastWriteKept();
  corruptCopyKey_.clear();
  // What the stored value is, when it is not a profile.
  std::string found;
  switch (store ? store->KindOf(kPlayerDataKey) : platform::PreferenceKind::Missing) {
    case platform::PreferenceKind::Missing: break;
    case platform::PreferenceKind::String: {
      std::string reason;
      if (std::optional<PlayerData> stored = ParsePlayerData(store->GetString(kPlayerDataKey, ""), &reason)) {
        playerData = std::move(*stored);
        return;
      }
      found = "cannot be read (" + reason + ")";
      break;
    }
    case platform::PreferenceKind::Int:
      found = "is the number " + std::to_string(store->GetInt(kPlayerDataKey)) + ", not a profile";
      break;
    case platform::PreferenceKind::Other: found = "is neither a text nor a number"; break;
  }

  // First run, or a fresh start after a damaged profile.
  playerData = PlayerData{};
  playerData.coin = playerDefaultGold;
  platform::log::Info("Set player gold: " + std::to_string(playerDefaultGold));
  if (playerData.onlineRwCount == 0) playerData.onlineRwCount = 2;
  if (found.empty()) return;

  // Keep the damaged value where no save can reach it, then put the new profile in its
  // place so that the next start does not keep it a second time.
  std::string key = std::string(kCorruptKeyPrefix) + std::to_string(TimeSupport::CurrentTimeInSecond());
  for (int n = 2; store->HasKey(key); ++n)
    key = std::string(kCorruptKeyPrefix) + std::to_string(TimeSupport::CurrentTimeInSecond()) + "_" + std::to_string(n);
  // One write, so that a crash cannot leave the copy made and the damaged value still in place.
  if (!store->ReplaceKeepingAside(kPlayerDataKey, key, SerializePlayerData(playerData))) {
    saveAllowed_ = false;
    platform::log::Error("DataManager - the saved profile " + found +
                         "; it was neither replaced nor copied aside: this run will not save over it");
    return;
  }
  corruptCopyKey_ = key;
  platform::log::Error("DataManager - the saved profile " + found + "; kept it as \"" + key +
                       "\" and started a new profile in its place");
}

void DataManager::LoadData() {
  const GameConfig* config = GameManager::ins ? GameManager::ins->config : nullptr;
  if (!config || !config->rmtConfig) {
    platform::log::Error("DataManager - no remote-configuration record; a new profile starts with no gold");
    LoadData(0);
    return;
  }
  LoadData(config->rmtConfig->PlayerDefaultGold());
}

void DataManager::SaveData() {
  if (!loaded_) {
    platform::log::Error("DataManager - not saving: no profile has been loaded yet");
    return;
  }
  saved_ = false;
  if (!saveAllowed_) {
    platform::log::Error("DataManager - not saving: the unreadable stored profile could not be kept");
    return;
  }
  if (platform::PreferenceStore* store = Store()) {
    store->SetString(kPlayerDataKey, SerializePlayerData(playerData));
    saved_ = store->LastWriteKept();
  }
}

namespace {

// A counter of the profile after `change`: never below 0, never past what its field holds.
int32_t Counted(int32_t counter, int change) {
  const int64_t sum = static_cast<int64_t>(counter) + change;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

void DataManager::ChangeGold(int value) { playerData.coin = Counted(playerData.coin, value); }

void DataManager::AddStars(int stars) { playerData.starEarn = Counted(playerData.starEarn, stars); }

}  // namespace game
