#include "app/headless_run.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "app/replay_session.h"
#include "app/show_lines.h"
#include "catalog/remote_config_data.h"
#include "core/content_verdict.h"
#include "game/autopilot.h"
#include "game/frame_wall_clock.h"
#include "game/game_flow.h"
#include "platform/system/log.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// A show takes about three minutes of game time; a start-up well under one.
constexpr long kFramesPerShow = 60L * 60 * 6;
// With one show the limit comes to 3600 + 21600 = 25200 frames, seven minutes of game time.
constexpr long kStartUpFrames = 60L * 60;

void Say(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

}  // namespace

int HeadlessRun::Run(const LaunchOptions& launch) {
  platform::Engine engine;
  ReplaySession session;
  // However the run ends, the game hears that the app closes (it stamps and saves), once the
  // run's recording, if any, is finished.
  platform::QuitNotice quitNotice{engine};
  session.recordFile = record;
  session.replayFile = replay;
  LaunchOptions options = launch;
  if (std::optional<int> code = session.Prepare(options, seed)) return *code;
  // The calendar moves with the frames from now (a recording's or a replay's has its own),
  // so the gifts' waits and the profile's time stamps follow game time however fast the
  // machine steps it, and a seeded run reads the same times from its start.
  std::shared_ptr<FrameWallClock> frameClock;
  if (!options.wallClock) {
    frameClock = std::make_shared<FrameWallClock>(FrameWallClock::SystemNowMilliseconds());
    options.wallClock = frameClock;
  }
  const SceneAssets assets = SetUpGame(engine, options, seed);
  if (frameClock) FrameWallClock::Follow(engine, frameClock);
  Say("fashionshow: headless, data folder " + options.dataFolder.string() + ", seed " +
      std::to_string(engine.random().seed()) + (session.replaying() ? ", replaying " + replay.string() : ""));
  if (std::optional<int> code = session.Begin(engine)) return *code;

  // The player's side, played through the screens and the joystick, unless a recording plays it.
  if (!session.replaying()) Autopilot::Join(engine);

  engine.LoadScene(kFirstLoadingScene);
  // A replay plays every recorded frame, however many shows they hold.
  const long limit = maxFrames > 0            ? maxFrames
                     : session.replaying()    ? std::numeric_limits<long>::max()
                                              : kStartUpFrames + kFramesPerShow * std::max(1, shows);
  ShowLines lines(session.replaying() ? 0 : shows);
  bool reportedStart = false;
  long frame = 0;
  const ContentVerdict& verdict = ContentVerdict::Of(engine);
  for (; frame < limit && !engine.quitRequested(); ++frame) {
    // Nobody here can mend the data: a run that cannot be played stops at once.
    if (!verdict.playable()) {
      Say("fashionshow: the game data cannot be played: " + verdict.why());
      return session.Finish(1);
    }
    lines.Poll(engine);
    if (!reportedStart && GameFlow::ins && GameFlow::ins->started()) {
      reportedStart = true;
      const PlayerData& profile = GameManager::ins->data->playerData;
      Say("start-up: game scene up after " + std::to_string(engine.time().time) + " s of game time; profile: " +
          std::to_string(profile.coin) + " gold, " + std::to_string(profile.playTime) + " shows played" +
          (profile.isFirstPlay ? ", new player" : ""));
      if (shows == 0 && !session.replaying()) break;
    }
    const std::optional<double> step = session.Step(kFrame);
    if (!step) break;
    engine.Step(*step);
  }
  if (session.replaying()) {
    Say("shows: " + std::to_string(lines.finished()) + " played in " + std::to_string(engine.time().time) +
        " s of game time");
    return session.Finish(0);
  }
  if (!reportedStart) {
    Say("start-up: did not finish in " + std::to_string(frame) + " frames");
    return session.Finish(1);
  }
  const int clock = assets.remoteConfig->gameplay_countdown;
  Say("remote configuration: shopping clock " + std::to_string(clock) + " s" +
      (clock > 0 ? "" : " (" + RemoteConfigData::ShoppingClockEffect(clock) + ")") + ", first place " +
      std::to_string(assets.remoteConfig->top1_reward) + " gold");
  if (lines.finished() < shows) {
    Say("shows: " + std::to_string(lines.finished()) + " of " + std::to_string(shows) + " finished in " +
        std::to_string(frame) + " frames");
    return session.Finish(1);
  }
  Say("shows: " + std::to_string(lines.finished()) + " played in " + std::to_string(engine.time().time) +
      " s of game time");
  return session.Finish(0);
}

}  // namespace game
