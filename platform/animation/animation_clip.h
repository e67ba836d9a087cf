#pragma once
// A procedural animation clip: a function from the time in its state (and, for stepping
// clips, the step cycle and the "Speed" parameter) to a pose of the segmented body.
//
// A clip with a length is a one-shot: its state ends after that many seconds and the
// controller goes on to the state's next one. A clip without a length loops. A stepping
// clip (locomotion) names how many step cycles a second it takes at a speed; the controller
// adds them up, so the feet keep their rhythm while the speed changes.
#include <string_view>

#include "platform/animation/body_pose.h"

namespace platform {

// The float parameter a stepping clip reads: 0 standing, 1 full speed.
inline constexpr std::string_view kSpeedParameter = "Speed";

struct ClipInput {
  double time = 0;   // seconds in the state
  double cycle = 0;  // step cycles done in the state (one cycle = a left and a right step)
  float speed = 0;   // the "Speed" parameter, 0..1
};

struct AnimationClip {
  std::string_view name;
  double length = 0;  // seconds of a one-shot; 0 for a loop
  // Step cycles per second at a speed; none for a clip that only follows time.
  float (*cycleRate)(float speed) = nullptr;
  void (*evaluate)(const ClipInput& input, BodyPose& out) = nullptr;

  bool loops() const { return length <= 0; }
};

}  // namespace platform
