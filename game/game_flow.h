#pragma once
// GameManager's start-up and its move from show to show. It sits on the GameManager's object
// and hands its level steps to it, so the layers below call GameManager::LoadLevel and
// ReloadLevel without knowing the managers these steps drive.
#include <functional>

#include "core/singleton.h"

namespace game {

class GameFlow : public SceneSingleton<GameFlow> {
 public:
  // True once the start routine has run all its steps.
  bool started() const { return started_; }
  // Told, with the show's number (1 for the first), each time a show has ended and the
  // next is about to be prepared: what the show came to is still there to read.
  std::function<void(int show)> onShowFinished;
  int showsFinished() const { return showsFinished_; }

  void Start() override;

  void LoadLevel();
  void ReloadLevel();

 protected:
  void OnCreated() override;

 private:
  platform::Routine ie_Start();
  // Every manager the start routine waits for is live.
  static bool ManagersPresent();
  bool started_ = false;
  int showsFinished_ = 0;
};

}  // namespace game
