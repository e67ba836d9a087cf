/*
 * Runs the level steps the game layer hands in, testing each first because calling an empty
 * std::function throws std::bad_function_call.
 */
#include "profile/game_manager.h"

#include "platform/system/log.h"

namespace game {

void GameManager::LoadLevel() {
  if (flow_.loadLevel) {
    flow_.loadLevel();
  } else {
    platform::log::Error("GameManager - no level flow: LoadLevel does nothing");
  }
}

void GameManager::ReloadLevel() {
  if (flow_.reloadLevel) {
    flow_.reloadLevel();
  } else {
    platform::log::Error("GameManager - no level flow: ReloadLevel does nothing");
  }
}

}  // namespace game
