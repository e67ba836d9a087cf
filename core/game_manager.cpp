#include "core/game_manager.h"

#include "catalog/game_config.h"
#include "catalog/game_live_data.h"
#include "core/data_manager.h"
#include "platform/log.h"
#include "services/ad_controller.h"
#include "services/ads_manager.h"
#include "services/attribution_manager.h"
#include "services/partner_event.h"

namespace game {

void GameManager::Start() { StartRoutine(ie_Start()); }

bool GameManager::ManagersPresent() {
  // The map, screen, sound and rival managers join this list as the show is built.
  return GameLiveData::ins && AdsManager::Instance() != nullptr && AdController::ins;
}

platform::Routine GameManager::ie_Start() {
  // The game pauses when it loses focus, and aims for 60 frames a second.
  engine()->runInBackground = false;
  engine()->targetFrameRate = 60;
  co_await platform::WaitUntil([] { return ManagersPresent(); });
  GameLiveData::ins->Init();
  config->LoadConfigData();
  data->LoadData();
  AdController::ins->Setup();
  LoadLevel();
  started_ = true;
}

void GameManager::LoadLevel() {
  // Music, the player's title and saved outfit, the rivals' looks and the loading screen
  // come here, in that order, with the show and its screens.
}

void GameManager::ReloadLevel() {
  // Music, native ad, map, player, camera, rivals and the start screen come first, in that
  // order, with the show and its screens; the attribution report is always last.
  AttributionManager::SendPartnerEvent(PartnerEvent::level_achieved);
}

}  // namespace game
