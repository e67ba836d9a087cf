#pragma once
// A run of the game without a window: the frame loop at a fixed 1/60 s (a replay: the
// recorded steps), as fast as it goes, printing what happens to standard output.
#include <cstdint>
#include <filesystem>
#include <optional>

#include "game/bootstrap.h"

namespace game {

struct HeadlessRun {
  std::optional<uint64_t> seed;
  int shows = 1;
  long maxFrames = 0;  // 0: a limit that a healthy start-up never reaches
  std::filesystem::path record;  // write what the autopilot does here
  std::filesystem::path replay;  // play this recording instead of the autopilot

  // Returns the process's exit code.
  int Run(const LaunchOptions& options);
};

}  // namespace game
