#include "game/game_flow.h"

#include "catalog/game_config.h"
#include "catalog/game_live_data.h"
#include "platform/log.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "services/ad_controller.h"
#include "services/ads_manager.h"
#include "services/attribution_manager.h"
#include "services/partner_event.h"

namespace game {

void GameFlow::OnCreated() {
  GameManager* manager = gameObject().GetComponent<GameManager>();
  if (!manager) {
    platform::log::Error("GameFlow - no GameManager on '" + gameObject().name + "'; the game cannot start");
    return;
  }
  manager->SetLevelFlow({[this] { LoadLevel(); }, [this] { ReloadLevel(); }});
}

void GameFlow::Start() { StartRoutine(ie_Start()); }

bool GameFlow::ManagersPresent() {
  // The map, screen, sound and rival managers join this list as the show is built.
  return GameLiveData::ins && AdsManager::Instance() != nullptr && AdController::ins;
}

platform::Routine GameFlow::ie_Start() {
  GameManager* manager = gameObject().GetComponent<GameManager>();
  if (!manager || !manager->config || !manager->data) {
    platform::log::Error("GameFlow - the GameManager has no configuration or profile; the game cannot start");
    co_return;
  }
  // The game pauses when it loses focus, and aims for 60 frames a second.
  engine()->runInBackground = false;
  engine()->targetFrameRate = 60;
  co_await platform::WaitUntil([] { return ManagersPresent(); });
  GameLiveData::ins->Init();
  manager->config->LoadConfigData();
  manager->data->LoadData();
  AdController::ins->Setup();
  manager->LoadLevel();
  started_ = true;
}

void GameFlow::LoadLevel() {
  // Music, the player's title and saved outfit, the rivals' looks and the loading screen
  // come here, in that order, with the show and its screens.
}

void GameFlow::ReloadLevel() {
  // Music, native ad, map, player, camera, rivals and the start screen come first, in that
  // order, with the show and its screens; the attribution report is always last.
  AttributionManager::SendPartnerEvent(PartnerEvent::level_achieved);
}

}  // namespace game
