/*
 * Derives a calendar time from the engine's unscaled time: a handler in the Loads phase rewrites a
 * manual clock from the fixed start plus the time passed since Follow was called.
 */
#include "game/frame_wall_clock.h"

#include <cmath>

#include "platform/engine/engine.h"

namespace game {

FrameWallClock::FrameWallClock(int64_t startMilliseconds) : start_(startMilliseconds) { SetElapsed(0); }

int64_t FrameWallClock::SystemNowMilliseconds() {
  const platform::LocalDateTime now = platform::SystemWallClock().Now();
  return now.secondsSince1970Local * 1000 + now.millisecond;
}

void FrameWallClock::Follow(platform::Engine& engine, const std::shared_ptr<FrameWallClock>& clock) {
  const double base = engine.time().unscaledTime;
  engine.AddPhaseHandler(platform::Phase::Loads,
                         [&engine, clock, base] { clock->SetElapsed(engine.time().unscaledTime - base); },
                         true);
}

void FrameWallClock::SetElapsed(double seconds) {
  // Set from the start each time rather than advanced, so rounding never adds up.
  const int64_t now = start_ + std::llround(seconds * 1000.0);
  int64_t whole = now / 1000;
  int64_t rest = now % 1000;
  // Division truncates toward zero, so an instant before 1970 borrows a second: -1500 ms splits
  // into -1 and -500, which become -2 and 500.
  if (rest < 0) {
    rest += 1000;
    --whole;
  }
  clock_.Set(whole, static_cast<int>(rest));
}

}  // namespace game
