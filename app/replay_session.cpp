/*
 * Ties a recording or a replay to a run: Prepare opens the file and makes the clock, Begin hooks
 * both to the engine, Step chooses each frame's time and Finish settles the exit code. The clock
 * doubles as the sign that Prepare set something up, so Begin does nothing without it.
 */
#include "app/replay_session.h"

#include <cstdio>
#include <string>

#include "game/frame_wall_clock.h"
#include "platform/assets/assets.h"
#include "platform/system/log.h"
#include "platform/system/prefs.h"
#include "platform/system/settings.h"

namespace game {
namespace {

// Said once, as the program's own last word.
int Refuse(const std::string& why) {
  std::fprintf(stderr, "fashionshow: %s\n", platform::log::SafeLine(why).c_str());
  return 1;
}

}  // namespace

std::optional<int> ReplaySession::Prepare(LaunchOptions& options, std::optional<uint64_t>& seed) {
  if (!recording() && !replaying()) return std::nullopt;
  dataFolder_ = options.dataFolder;
  std::string error;
  const platform::Settings settings;
  if (!IdentifyRun(options.settings ? *options.settings : settings, options.dataFolder, platform::ResolveAssetsFolder(),
                   identity_, error))
    return Refuse("cannot tell which game data this is: " + error);
  int64_t clockMs = 0;
  // Replaying wins when both files are named; the recording is then not opened.
  if (replaying()) {
    replay_ = InputReplay::Open(replayFile, error);
    if (!replay_) return Refuse("cannot replay: " + error);
    if (!replay_->Matches(identity_, error)) return Refuse("cannot replay " + replayFile.string() + ": " + error);
    // Taken only after the identity matched, so a refused replay leaves the caller's seed alone.
    seed = replay_->header().seed;
    clockMs = replay_->header().clockMs;
  } else {
    recorder_ = InputRecorder::Open(recordFile, error);
    if (!recorder_) return Refuse(error);
    clockMs = FrameWallClock::SystemNowMilliseconds();
  }
  clock_ = std::make_shared<FrameWallClock>(clockMs);
  options.wallClock = clock_;
  options.exactFrames = true;
  return std::nullopt;
}

glm::vec2 ReplaySession::recordedScreen() const { return replay_ ? replay_->header().screen : glm::vec2(0.0f); }

std::optional<int> ReplaySession::Begin(platform::Engine& engine) {
  if (!clock_) return std::nullopt;
  FrameWallClock::Follow(engine, clock_);
  if (replay_) {
    std::string error;
    platform::PreferenceStore* store = engine.Get<platform::PreferenceStore>();
    // The store is prepared before the replay begins, and a failure here stops the run first.
    if (!store || !replay_->PrepareStore(*store, error))
      return Refuse("cannot replay into " + dataFolder_.string() + ": " + (store ? error : "it has no preference store"));
    replay_->Begin(engine);
  }
  // The recorder gets the clock's own start, so the recording and this run count from the same
  // moment.
  if (recorder_) recorder_->Begin(engine, identity_, clock_->startMilliseconds());
  return std::nullopt;
}

std::optional<double> ReplaySession::Step(double live) {
  if (!replay_) return live;
  return replay_->NextStep();
}

int ReplaySession::Finish(int code) {
  std::string error;
  if (recorder_) {
    // A failure here replaces `code`, even one that already reported an error.
    if (!recorder_->Finish(error)) return Refuse(error);
    std::fprintf(stderr, "recording: %ld frames in %s\n", recorder_->frames(), recordFile.c_str());
  }
  if (replay_) {
    if (!replay_->Finish(error)) return Refuse(error);
    std::fprintf(stderr, "replay: %ld frames played as recorded\n", replay_->framesPlayed());
  }
  return code;
}

}  // namespace game
