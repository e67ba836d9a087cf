#include "app/headless_run.h"

#include <algorithm>

#include <cstdio>
#include <string>

#include "game/autopilot.h"
#include "game/game_flow.h"
#include "game/show_result.h"
#include "platform/log.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "catalog/remote_config_data.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// A show takes about three minutes of game time; a start-up well under one.
constexpr long kFramesPerShow = 60L * 60 * 6;
constexpr long kStartUpFrames = 60L * 60;

void Say(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

}  // namespace

int HeadlessRun::Run(const LaunchOptions& options) {
  platform::Engine engine;
  const SceneAssets assets = SetUpGame(engine, options, seed);
  Say("fashionshow: headless, data folder " + options.dataFolder.string() + ", seed " +
      std::to_string(engine.random().seed()));

  // The player's side, played through the screens and the joystick; it lives across the
  // change of scene.
  platform::SceneObject* pilot = engine.CreateObject("Autopilot");
  engine.DontDestroyOnLoad(pilot);
  pilot->AddComponent<Autopilot>(engine.random().seed());

  engine.LoadScene(kFirstLoadingScene);
  const long limit = maxFrames > 0 ? maxFrames : kStartUpFrames + kFramesPerShow * std::max(1, shows);
  int finished = 0;
  bool hooked = false;
  bool reportedStart = false;
  long frame = 0;
  for (; frame < limit && !engine.quitRequested(); ++frame) {
    if (!hooked && GameFlow::ins) {
      hooked = true;
      GameFlow::ins->onShowFinished = [&](int show) {
        std::printf("%s\n", ToJsonLine(CollectShowResult(show)).c_str());
        std::fflush(stdout);
        finished = show;
        if (finished >= shows) engine.Quit();
      };
    }
    if (!reportedStart && GameFlow::ins && GameFlow::ins->started()) {
      reportedStart = true;
      const PlayerData& profile = GameManager::ins->data->playerData;
      Say("start-up: game scene up after " + std::to_string(engine.time().time) + " s of game time; profile: " +
          std::to_string(profile.coin) + " gold, " + std::to_string(profile.playTime) + " shows played" +
          (profile.isFirstPlay ? ", new player" : ""));
      if (shows == 0) break;
    }
    engine.Step(kFrame);
  }
  if (!reportedStart) {
    Say("start-up: did not finish in " + std::to_string(frame) + " frames");
    return 1;
  }
  Say("remote configuration: shopping clock " + std::to_string(assets.remoteConfig->GameplayCountdown()) +
      " s, first place " + std::to_string(assets.remoteConfig->top1_reward) + " gold");
  if (finished < shows) {
    Say("shows: " + std::to_string(finished) + " of " + std::to_string(shows) + " finished in " + std::to_string(frame) +
        " frames");
    return 1;
  }
  Say("shows: " + std::to_string(finished) + " played in " + std::to_string(engine.time().time) + " s of game time");
  return 0;
}

}  // namespace game
