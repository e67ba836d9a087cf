#pragma once
// Brings the game scene up in its fixed order and sets up each show.
#include <functional>
#include <string>
#include <vector>

#include "core/singleton.h"

namespace game {

class GameConfig;
class DataManager;

class GameManager : public SceneSingleton<GameManager> {
 public:
  // Both set in the scene data before the start routine reaches them.
  GameConfig* config = nullptr;
  DataManager* data = nullptr;

  // First show after start-up: title, saved outfit, rivals, loading screen.
  void LoadLevel();
  // After a show: resets player, rivals, camera and map, returns to the start screen.
  void ReloadLevel();

  // True once the start routine has run all its steps.
  bool started() const { return started_; }

  void Start() override;

 private:
  platform::Routine ie_Start();
  // Every manager the start routine waits for is live.
  static bool ManagersPresent();
  bool started_ = false;
};

}  // namespace game
