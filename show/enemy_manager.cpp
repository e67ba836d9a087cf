#include "show/enemy_manager.h"

#include "platform/system/log.h"
#include "show/enemy.h"
#include "show/map_manager.h"
#include "show/player_controller.h"
#include "show/show_ui.h"

namespace game {
namespace {

namespace log = platform::log;

// More rivals than names: the ones past the table are left out rather than share a name.
bool HasName(size_t index) {
  if (index < NameUtility::NAME_LIST.size()) return true;
  log::Error("EnemyManager - rival " + std::to_string(index) + " has no name left in the table; left as it is");
  return false;
}

}  // namespace

void EnemyManager::SetupEnemy() {
  NameUtility::Shuffle();
  for (size_t i = 0; i < enemyList.size(); ++i)
    if (Enemy* rival = enemyList[i].get(); rival && HasName(i)) rival->Setup(NameUtility::NAME_LIST[i]);
}

void EnemyManager::ActivateEnemy() {
  for (auto& ref : enemyList)
    if (Enemy* rival = ref.get()) rival->Activate();
}

void EnemyManager::ContinueAllenemy() {
  for (auto& ref : enemyList)
    if (Enemy* rival = ref.get()) rival->Continue();
}

void EnemyManager::WearAllClothes() {
  for (auto& ref : enemyList)
    if (Enemy* rival = ref.get()) rival->WearAllClothes();
}

void EnemyManager::MoveEnemyToStage() {
  curCandidate = 0;
  playerCatwalkStarted_ = false;
  const MapManager* map = MapManager::ins.get();
  for (size_t i = 0; i < enemyList.size(); ++i) {
    Enemy* rival = enemyList[i].get();
    if (!rival) continue;
    if (rival->agent) rival->agent->SetEnabled(false);
    // Each at a place of its own: five on one spot stood inside each other, their names
    // written over each other.
    if (map)
      rival->gameObject().SetWorldPosition(map->waitingPos.empty() ? map->startCatwalkPos
                                                                   : map->waitingPos[i % map->waitingPos.size()]);
    if (rival->agent) rival->agent->SetEnabled(true);
    rival->curState = EnemyState::Idle;
  }
}

void EnemyManager::PerformSignal() {
  if (curCandidate < 0) curCandidate = 0;
  // A rival gone from the scene gives up its turn.
  while (static_cast<size_t>(curCandidate) < enemyList.size()) {
    Enemy* rival = enemyList[static_cast<size_t>(curCandidate)].get();
    ++curCandidate;
    if (!rival) continue;
    rival->curState = EnemyState::Performance;
    if (ShowUi* ui = ShowUi::Of(*engine())) ui->ShowMsg("Next up is " + rival->candidateName);
    rival->DoCatwalk();
    return;
  }
  // Every rival has had its turn (or was skipped): the player walks, once per show however
  // the skip and the camera's arrival come.
  if (playerCatwalkStarted_) return;
  PlayerController* player = PlayerController::ins();
  if (!player) {
    log::Error("EnemyManager - no player to walk the catwalk");
    return;
  }
  playerCatwalkStarted_ = true;
  player->DoCatwalk();
}

void EnemyManager::SkipAllCatwalk() {
  for (auto& ref : enemyList) {
    Enemy* rival = ref.get();
    if (!rival) continue;
    rival->StopCatwalk();
    // Restarting the object drops its pending voting steps and restarts its animation.
    rival->gameObject().SetActive(false);
    rival->gameObject().SetActive(true);
  }
  curCandidate = static_cast<int32_t>(enemyList.size());
}

void EnemyManager::CalculateScoreAll() {
  for (auto& ref : enemyList)
    if (Enemy* rival = ref.get()) rival->CalculateScore();
}

void EnemyManager::ResetAllEnemy() {
  NameUtility::Shuffle();
  for (size_t i = 0; i < enemyList.size(); ++i)
    if (Enemy* rival = enemyList[i].get(); rival && HasName(i)) rival->ResetEnemy(NameUtility::NAME_LIST[i]);
}

void EnemyManager::SetLabelsShown(bool shown) {
  for (const auto& ref : enemyList)
    if (const Enemy* rival = ref.get())
      if (platform::SceneObject* texts = rival->textHolder.get()) texts->SetActive(shown);
}

}  // namespace game
