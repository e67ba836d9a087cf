#include "profile/data_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "catalog/game_config.h"
#include "profile/game_manager.h"
#include "core/time_support.h"
#include "catalog/remote_config_data.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"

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
  saveAllowed_ = true;
  corruptCopyKey_.clear();
  const std::string text = store ? store->GetString(kPlayerDataKey, "") : std::string();
  if (!text.empty()) {
    std::string reason;
    if (std::optional<PlayerData> stored = ParsePlayerData(text, &reason)) {
      playerData = std::move(*stored);
      return;
    }
    // Keep the unreadable text where the next save cannot reach it.
    std::string key = std::string(kCorruptKeyPrefix) + std::to_string(TimeSupport::CurrentTimeInSecond());
    for (int n = 2; store->HasKey(key); ++n)
      key = std::string(kCorruptKeyPrefix) + std::to_string(TimeSupport::CurrentTimeInSecond()) + "_" +
            std::to_string(n);
    store->SetString(key, text);
    if (store->GetString(key, "") == text) {
      corruptCopyKey_ = key;
      platform::log::Error("DataManager - the saved profile cannot be read (" + reason + "); kept it as \"" +
                           key + "\" and started a new profile");
    } else {
      saveAllowed_ = false;
      platform::log::Error("DataManager - the saved profile cannot be read (" + reason +
                           ") nor copied aside; this run will not save over it");
    }
  }
  // First run.
  playerData = PlayerData{};
  playerData.coin = playerDefaultGold;
  platform::log::Info("Set player gold: " + std::to_string(playerDefaultGold));
  if (playerData.onlineRwCount == 0) playerData.onlineRwCount = 2;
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
  if (!saveAllowed_) {
    platform::log::Error("DataManager - not saving: the unreadable stored profile could not be kept");
    return;
  }
  if (platform::PreferenceStore* store = Store()) store->SetString(kPlayerDataKey, SerializePlayerData(playerData));
}

void DataManager::ChangeGold(int value) {
  const int64_t sum = static_cast<int64_t>(playerData.coin) + value;
  playerData.coin = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace game
