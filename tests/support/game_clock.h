#pragma once
// Moments of a test on the game clock, counted from a mark the test sets ("the curtain
// opened"): a timing is checked a couple of frames either side of its moment, by stepping
// the engine, never by sleeping.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"

namespace testsupport {

class GameClock {
 public:
  static constexpr double kFrame = 1.0 / 60;
  static constexpr double kSlack = 2 * kFrame;

  explicit GameClock(platform::Engine& engine) : engine_(engine) { Mark(); }

  // From now on times count from here.
  void Mark() { start_ = engine_.time().time; }
  double elapsed() const { return engine_.time().time - start_; }

  // Steps frames of 1/60 s until at least `seconds` have passed since the mark.
  void RunTo(double seconds) {
    const int frames = static_cast<int>(std::ceil((seconds - elapsed()) / kFrame)) + 2;
    if (frames <= 0) return;
    const bool reached = engine_.RunUntil([&] { return elapsed() + 1e-9 >= seconds; }, frames, kFrame);
    if (!reached) ADD_FAILURE() << "the game clock did not reach " << seconds << " s (time scale 0?)";
  }
  // A couple of frames before and after a moment.
  void JustBefore(double seconds) { RunTo(seconds - kSlack); }
  void JustAfter(double seconds) { RunTo(seconds + kSlack); }

 private:
  platform::Engine& engine_;
  double start_ = 0;
};

}  // namespace testsupport
