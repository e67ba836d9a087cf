#pragma once
// The run's configuration and profile, reached from every layer as GameManager::ins->config
// and GameManager::ins->data. Bringing the scene up and moving from one show to the next
// belong to the game layer above (game/game_flow.h), which hands its level steps in through
// SetLevelFlow; the calls below run them.
#include <functional>

#include "core/singleton.h"

namespace game {

class GameConfig;
class DataManager;

class GameManager : public SceneSingleton<GameManager> {
 public:
  // Both set in the scene data before the start routine reaches them.
  GameConfig* config = nullptr;
  DataManager* data = nullptr;

  struct LevelFlow {
    std::function<void()> loadLevel;
    std::function<void()> reloadLevel;
  };
  void SetLevelFlow(LevelFlow flow) { flow_ = std::move(flow); }

  // First show after start-up: title, saved outfit, rivals, loading screen.
  void LoadLevel();
  // After a show: resets player, rivals, camera and map, returns to the start screen.
  void ReloadLevel();

 private:
  LevelFlow flow_;
};

}  // namespace game
