#pragma once
// The game's interstitial cadence: a countdown that must run out before leaving a screen may
// ask for an interstitial, and the rule that decides whether a return to the app earns an
// app-open ad. "Now" here is the profile's clock: whole local seconds since 1970.
#include <cstdint>

#include "core/singleton.h"

namespace game {

class AdController : public SceneSingleton<AdController> {
 public:
  float interInterval = 40;  // seconds left of the countdown; negative once it has run out
  int32_t aoaStopTime = 0;   // the latest return to the app, or far ahead while our own ad shows
  int32_t gameTime = 0;      // when the game started
  bool isInterReady = false; // the countdown ran out at least once in this run

  // No return to the app earns an app-open ad in the game's first seconds.
  static constexpr int kNoAppOpenAfterStartSeconds = 15;
  // Set while one of our own full-screen ads shows, so the return that follows earns none.
  static constexpr int kOwnAdStopSeconds = 10000;
  static int32_t FarFuture(int32_t now);

  // Once, after the profile is loaded: no interstitial before the first show starts.
  void Setup();
  // Leaving a screen: asks for an interstitial after `delay` seconds once the countdown has
  // run out, and restarts the countdown. Does nothing while it still runs.
  void ShowInter(float delay);
  void InvokeInter();

  void Update() override;
  void OnApplicationPause(bool paused) override;
};

}  // namespace game
