/*
 * Starts the game once its managers exist and the style list has loaded, then sets the stage again
 * after each show. OnCreated hands LoadLevel and ReloadLevel to the GameManager as callbacks, so
 * the start routine's call to manager->LoadLevel comes back to this class. Both steps use several
 * manager singletons without a check, so neither may run before the routine's waits are over.
 */
#include "game/game_flow.h"

#include "catalog/game_config.h"
#include "catalog/game_live_data.h"
#include "character/custom_style_manager.h"
#include "core/content_verdict.h"
#include "platform/system/log.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "screens/canvas_inventory.h"
#include "screens/ui_manager.h"
#include "services/ad_controller.h"
#include "services/ads_manager.h"
#include "services/attribution_manager.h"
#include "services/native_ad_handler.h"
#include "services/partner_event.h"
#include "show/camera_controller.h"
#include "show/enemy_manager.h"
#include "show/feeling_manager.h"
#include "show/map_manager.h"
#include "show/player_controller.h"

namespace game {

void GameFlow::OnCreated() {
  GameManager* manager = gameObject().GetComponent<GameManager>();
  if (!manager) {
    platform::log::Error("GameFlow - no GameManager on '" + gameObject().name + "'; the game cannot start");
    return;
  }
  // The callbacks hold a bare this, so they are good only while this component lives; it shares
  // its object with the manager.
  manager->SetLevelFlow({[this] { LoadLevel(); }, [this] { ReloadLevel(); }});
}

void GameFlow::Start() { StartRoutine(ie_Start()); }

// PlayerController, CameraController and NativeAdHandler are not waited for, which is why the
// level steps test them before use. A manager those steps use unchecked has to be listed here.
bool GameFlow::ManagersPresent() {
  return MapManager::ins && UIManager::ins && FeelingManager::ins && EnemyManager::ins && GameLiveData::ins &&
         AdsManager::Instance() != nullptr && AdController::ins && CustomStyleManager::ins;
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
  // The saved style is put back on from the style list, so the list comes first.
  co_await platform::WaitUntil([] { return !CustomStyleManager::ins || !CustomStyleManager::ins->loading(); });
  // Stopping here leaves the profile unloaded, no screen opened and started_ false.
  if (const ContentVerdict& verdict = ContentVerdict::Of(*engine()); !verdict.playable()) {
    platform::log::Error("GameFlow - " + verdict.why() + "; the game does not start");
    co_return;
  }
  GameLiveData::ins->Init();
  manager->config->LoadConfigData();
  manager->data->LoadData();
  AdController::ins->Setup();
  manager->LoadLevel();
  started_ = true;
}

void GameFlow::LoadLevel() {
  FeelingManager* feeling = FeelingManager::ins.get();
  feeling->PlayBackgroundSound(feeling->bgSound, true);
  if (PlayerController* player = PlayerController::ins()) {
    player->SetupTitle();
    player->SetupPreset();
  }
  EnemyManager::ins->SetupEnemy();
  UIManager::ins->OpenCanvas(CanvasID::CanvasLoading);
}

void GameFlow::ReloadLevel() {
  // Counting first gives the listener 1 for the first show, and calling it before the resets below
  // lets it read the finished show's state.
  ++showsFinished_;
  if (onShowFinished) onShowFinished(showsFinished_);
  FeelingManager* feeling = FeelingManager::ins.get();
  feeling->PlayBackgroundSound(feeling->bgSound, true);
  if (NativeAdHandler* native = NativeAdHandler::ins.get()) native->ReloadAd();
  MapManager::ins->StartSetup();
  if (PlayerController* player = PlayerController::ins()) {
    player->ResetPlayer();
    player->SetupTitle();
  }
  if (CameraController::ins) CameraController::ins->SetCamMainPos();
  EnemyManager::ins->ResetAllEnemy();
  UIManager* ui = UIManager::ins.get();
  ui->CloseCanvas(CanvasID::CanvasEnd);
  ui->OpenCanvas(CanvasID::CanvasStart);
  // Only a playTime of exactly 1 puts the daily reward up after the start screen; 0, 2 and later
  // values open the start screen alone.
  if (const DataManager* data = GameManager::ins ? GameManager::ins->data : nullptr; data && data->playerData.playTime == 1)
    ui->OpenCanvas(CanvasID::CanvasDailyReward);
  if (CanvasInventory* inventory = ui->Screen<CanvasInventory>(CanvasID::CanvasInventory)) inventory->ResetupUI();
  ui->SetJoysticksShown(true);
  AttributionManager::SendPartnerEvent(PartnerEvent::level_achieved);
}

}  // namespace game
