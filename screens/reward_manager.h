#pragma once
// Stamps the time whenever the app goes to the background or closes (onlineQuitTrack, saved
// at once): the next start of the app reads it to tell whether the player left before the
// online gift was due (screens/canvas_loading.h). Coming back to the foreground does nothing.
#include "core/singleton.h"

namespace game {

class RewardManager : public SceneSingleton<RewardManager> {
 public:
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void Stamp();
};

}  // namespace game
