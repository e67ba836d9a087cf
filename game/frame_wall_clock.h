#pragma once
// The calendar clock of a recorded or replayed run: it starts at the instant the recording
// began and moves with the engine's real time, set at the start of every frame (its loads
// step). The same frames therefore read the same times whether the run is being recorded,
// replayed headless or replayed in the window: gift waits, ad capping and the profile's
// time stamps come out the same.
#include <cstdint>
#include <memory>

#include "platform/system/wall_clock.h"

namespace platform {
class Engine;
}

namespace game {

class FrameWallClock : public platform::WallClock {
 public:
  // Local milliseconds since 1970-01-01 00:00 (LocalDateTime's count).
  explicit FrameWallClock(int64_t startMilliseconds);
  // The system's local time now, in the same count.
  static int64_t SystemNowMilliseconds();

  // Moves `clock` with `engine`'s frames from its next frame on, for the engine's life.
  static void Follow(platform::Engine& engine, const std::shared_ptr<FrameWallClock>& clock);

  int64_t startMilliseconds() const { return start_; }
  platform::LocalDateTime Now() const override { return clock_.Now(); }

 private:
  void SetElapsed(double seconds);

  int64_t start_;
  platform::ManualWallClock clock_;
};

}  // namespace game
