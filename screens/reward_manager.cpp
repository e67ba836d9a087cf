#include "screens/reward_manager.h"

#include "core/time_support.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"

namespace game {

void RewardManager::OnApplicationPause(bool paused) {
  if (paused) Stamp();
}

void RewardManager::OnApplicationQuit() { Stamp(); }

void RewardManager::Stamp() {
  DataManager* data = GameManager::ins ? GameManager::ins->data : nullptr;
  // Before the profile is loaded there is nothing of the player's to stamp.
  if (!data || !data->loaded()) return;
  data->playerData.onlineQuitTrack = TimeSupport::CurrentTimeInSecond();
  data->SaveData();
}

}  // namespace game
