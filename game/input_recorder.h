#pragma once
// Writes what the player does in a run to a recording (the form is in replay_format.h): the
// run's identity, seed, clock, screen and starting preferences, then each frame's time step
// and every event the UI's input queue delivered in it, with a check of the game's state
// every 60 frames and after the last one.
//
//   auto recorder = InputRecorder::Open("show.replay", error);
//   ... SetUpGame(engine, options, seed) with a FrameWallClock starting at `clockMs` ...
//   recorder->Begin(engine, identity, clockMs);   // before the first scene loads
//   ... the frames ...
//   recorder->Finish(error);
//
// A press of an object is written as the path from the scene's root to it; should that path
// lead to another object (two objects of one name side by side), a warning says so once.
// The engine must outlive the recorder.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/replay_format.h"

namespace platform {
class Engine;
}

namespace game {

class InputRecorder {
 public:
  // Frames between two checks of the game's state.
  static constexpr long kCheckEvery = 60;

  // Opens `file` for writing; none, with `error`, when it cannot be.
  static std::unique_ptr<InputRecorder> Open(const std::filesystem::path& file, std::string& error);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // Writes the header and follows the engine's frames and input from its next frame on.
  void Begin(platform::Engine& engine, const RunIdentity& identity, int64_t clockMs);
  // Writes the steps still held, the last frame with its check and the end line, and stops
  // following; false, with `error`, when the file could not be written whole.
  bool Finish(std::string& error);

  long frames() const { return frame_; }

 private:
  explicit InputRecorder(std::filesystem::path file) : file_(std::move(file)) {}
  void FrameStarts();
  void Delivered(const platform::InputEvent& event);
  void FrameEnds();
  void Write(const std::string& line);
  void WriteHeld();
  void Detach();

  std::filesystem::path file_;
  std::ofstream out_;
  platform::Engine* engine_ = nullptr;
  long long firstFrame_ = 0;
  long frame_ = 0;
  std::vector<StepRun> steps_;
  glm::vec2 screen_{0.0f};
  RecordedFrame current_;
  // The frame just ended, written once the next one starts (or at Finish, with its check).
  std::optional<RecordedFrame> held_;
  std::vector<int> handlers_;
  bool warnedAmbiguous_ = false;
  bool finished_ = false;
};

}  // namespace game
