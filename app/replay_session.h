#pragma once
// What --record FILE and --replay FILE add to a run, the same in the window and headless.
//
// Recording and replaying runs step exact frames (LaunchOptions::exactFrames) and read a
// calendar clock that moves with the frames (FrameWallClock), so a recording made in the
// window, whose steps are real frame times, replays exactly headless and the other way round.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "game/bootstrap.h"
#include "game/input_recorder.h"
#include "game/input_replay.h"
#include "game/run_identity.h"

namespace game {

class FrameWallClock;

class ReplaySession {
 public:
  std::filesystem::path recordFile;
  std::filesystem::path replayFile;
  bool recording() const { return !recordFile.empty(); }
  bool replaying() const { return !replayFile.empty(); }

  // Before the game is set up: opens the recording to write, or reads the one to play and
  // refuses it when it is damaged or was made by another version, with other game data or
  // other settings; gives the run exact frames, the clock and, replaying, the recorded seed.
  // The exit code when the run cannot go on (the reason went to standard error).
  std::optional<int> Prepare(LaunchOptions& options, std::optional<uint64_t>& seed);
  // A replay's screen in pixels, as it was when the recording began.
  glm::vec2 recordedScreen() const;
  // After SetUpGame, before the first scene loads: the preferences and the hooks. The exit
  // code when the run cannot go on.
  std::optional<int> Begin(platform::Engine& engine);
  // The time step of the next frame: a replay's recorded one (none once it is over), else `live`.
  std::optional<double> Step(double live);
  // After the last frame: `code`, or a failure's when the recording could not be written
  // whole or the replay differed from it or stopped short.
  int Finish(int code);

 private:
  RunIdentity identity_;
  std::shared_ptr<FrameWallClock> clock_;
  std::unique_ptr<InputRecorder> recorder_;
  std::unique_ptr<InputReplay> replay_;
  std::filesystem::path dataFolder_;
};

}  // namespace game
