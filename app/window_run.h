#pragma once
// A run of the game in its window: real frame time, paced to the engine's target frame rate,
// until the player quits (or, for a developer's look, a number of frames and a screenshot).
// The autopilot may play the player's side, and a recording may be played back (its own
// steps, at its pace, the window's mouse and touches left out).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "game/bootstrap.h"

namespace game {

struct WindowRun {
  std::optional<uint64_t> seed;
  long frames = 0;                    // stop after this many frames; 0: when the player quits
  int shows = 0;                      // stop after this many shows; 0: when the player quits
  bool autopilot = false;             // the autopilot plays beside the player's own input
  int speed = 1;                      // each frame steps this many times its real time
  std::filesystem::path screenshot;   // with frames: the last frame goes to this PNG
  // Each screen that opens goes to a PNG in this folder; the frames then step a fixed
  // speed / 60 s each, as fast as they are drawn, so a run pictures the same moments.
  std::filesystem::path screenshots;
  bool frameReport = false;           // at the end, what frames cost under each screen
  std::string screen;                 // a debug aid: activate the object at this path once it exists
  std::filesystem::path record;       // write what the player (or the autopilot) does here
  std::filesystem::path replay;       // play this recording; the window opens at its screen
  int width = 540;
  int height = 960;

  // The process's exit code, or none when no window could be opened (`error` says why) and
  // nothing of the game has run yet, so the caller may run headless instead.
  std::optional<int> Run(const LaunchOptions& options, std::string& error);
};

}  // namespace game
