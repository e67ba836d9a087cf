#pragma once
// Plays a recording (replay_format.h) back in a run with no one at the controls: the run
// takes the recording's seed and clock, starts from its preferences, and each frame steps
// the recorded time step; at the start of each frame (its loads step, before the input
// step) the recorded events of that frame join the UI's input queue, and after the frame
// the game's state is compared with the recorded check. The first check that differs stops
// the replay (the engine is asked to quit) and says which frame and what differed.
//
//   auto replay = InputReplay::Open("show.replay", error);       // damaged: refused
//   replay->Matches(identity, error);                            // another game: refused
//   ... SetUpGame with the recording's seed and a FrameWallClock at its clock ...
//   replay->PrepareStore(*engine.Get<platform::PreferenceStore>(), error);
//   replay->Begin(engine);
//   while (auto step = replay->NextStep()) engine.Step(*step);
//   replay->Finish(error);                                       // diverged or cut short: false
//
// The engine must outlive the replay.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/replay_format.h"

namespace platform {
class Engine;
class PreferenceStore;
}  // namespace platform

namespace game {

class InputReplay {
 public:
  // Reads `file`; none, with `error` (one line), when it is damaged or out of bounds.
  static std::unique_ptr<InputReplay> Open(const std::filesystem::path& file, std::string& error);
  explicit InputReplay(Recording recording) : recording_(std::move(recording)) {}
  ~InputReplay();
  InputReplay(const InputReplay&) = delete;
  InputReplay& operator=(const InputReplay&) = delete;

  const ReplayHeader& header() const { return recording_.header; }
  long frameCount() const { return frameCount_; }
  long framesPlayed() const { return frame_; }

  // Whether `here` is the game, content and settings the recording was made with; else
  // false, with `error` saying what differs.
  bool Matches(const RunIdentity& here, std::string& error) const;

  // Starts `store` (the data folder's) from the recorded preferences. An empty store is
  // filled; one that already holds exactly those is used as it is; one that holds anything
  // else is left alone and refused, so no one's profile is overwritten by a replay.
  bool PrepareStore(platform::PreferenceStore& store, std::string& error) const;

  // Sets the recorded screen and follows the engine's frames from its next frame on.
  void Begin(platform::Engine& engine);
  // The time step of the next frame; none once every recorded frame has been stepped or a
  // check has differed.
  std::optional<double> NextStep();

  bool diverged() const { return !divergence_.empty(); }
  // "frame 1200: gold 130 (recorded 150)" once a check has differed.
  const std::string& divergence() const { return divergence_; }

  // Stops following; false, with `error`, when a check differed or the run stopped before
  // the recording's last frame.
  bool Finish(std::string& error);

 private:
  void FrameStarts();
  void FrameEnds();
  void Detach();

  Recording recording_;
  long frameCount_ = recording_.frameCount();
  platform::Engine* engine_ = nullptr;
  std::vector<int> handlers_;
  long long firstFrame_ = 0;
  long frame_ = 0;             // the last frame that started
  size_t nextRecorded_ = 0;    // the first recorded frame not yet reached
  const RecordedFrame* current_ = nullptr;  // what the frame under way has recorded
  size_t stepRun_ = 0;         // where NextStep is in the step runs
  long stepInRun_ = 0;
  std::string divergence_;
};

}  // namespace game
