#pragma once
// Writing poses of the segmented body by joint angles, the way the clips are written.
//
// Angles are degrees and are named by what they do to the body (forward, out, lean, ...),
// so a clip never deals with axis signs. "Left" is the body's own left, the side of the
// ...L segments (-x). Offsets a clip writes as vectors are in the body's frame, where its
// right is +x: SideSign gives the sign of anything measured sideways. A segment's rotation
// is a pitch about x, then a roll about z, then a yaw about y, all in its parent's frame
// (BodyRotation).
#include <cmath>
#include <numbers>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/body_pose.h"

namespace platform {

enum class BodySide { Left, Right };

// The x sign of a side's segments in the body's frame: the right is +x (scene.h).
constexpr float SideSign(BodySide side) { return side == BodySide::Left ? -1.0f : 1.0f; }

// Pitch about x, then roll about z, then yaw about y; degrees.
glm::quat BodyRotation(float pitch, float yaw, float roll);

class BodyPoser {
 public:
  explicit BodyPoser(BodyPose& pose) : pose_(pose) {}

  // Moves the hips from their rest place and turns them (and so the whole body above and
  // below them). `lean` tips forward, `turn` turns to the body's left, `tilt` leans the
  // top towards the body's left (dropping the left hip).
  BodyPoser& Hips(const glm::vec3& offset, float lean = 0, float turn = 0, float tilt = 0);
  // The torso or the head, relative to its parent: `lean` forward (a head nods), `turn` to
  // the body's left, `tilt` leans the top towards the body's left.
  BodyPoser& Spine(BodySegment segment, float lean, float turn = 0, float tilt = 0);

  // An arm: `forward` raises it forward (90 points it ahead, 180 straight up), `out` raises
  // it sideways away from the body, `sweep` then swings it forward about the vertical;
  // `elbow` bends the forearm forward, `curl` bends it towards the body's middle.
  BodyPoser& Arm(BodySide side, float forward, float out, float elbow = 0, float curl = 0, float sweep = 0);
  // The fist resting on the waist, elbow out.
  BodyPoser& HandOnHip(BodySide side);
  // A leg by its joints: `forward` swings it forward, `out` spreads it, `knee` bends the
  // shin back, `toe` points the foot down (negative lifts the toes).
  BodyPoser& Leg(BodySide side, float forward, float out = 0, float knee = 0, float toe = 0);
  // A leg whose ankle goes to `ankle` (in the body's frame, feet on y = 0; rest ankles are
  // at RestPositionInBody), the knee bending forward, the foot held at `toe` (points it
  // down, 0 keeps the sole level) and turned `turnOut` degrees away from the middle, in the
  // body's frame. Uses the hips as set so far, so set them first.
  BodyPoser& PlantFoot(BodySide side, const glm::vec3& ankle, float toe = 0, float turnOut = 0);

  // The resting ankle position of a side in the body's frame.
  static glm::vec3 RestAnkle(BodySide side);

 private:
  BodyPose& pose_;
};

// Small timing curves the clips are written with (t in seconds unless said).
namespace motion {
inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTau = 2.0f * kPi;

// The fractional part, 0..1.
inline double Frac(double x) {
  const double f = x - static_cast<double>(static_cast<long long>(x));
  return f < 0 ? f + 1.0 : f;
}
// Sine and cosine to within 4e-6 of the library's and a few times faster; every character
// takes dozens of each a frame.
namespace detail {
// Within -pi/2..pi/2, where the series is that close.
inline float SinSeries(float x) {
  const float x2 = x * x;
  return x * (1.0f + x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040 + x2 * (1.0f / 362880)))));
}
// Into -pi..pi; the poses rarely need it.
inline float Wrap(float radians) {
  if (radians >= -kPi && radians <= kPi) return radians;
  const double turns = static_cast<double>(radians) / kTau;
  return kTau * static_cast<float>(turns - static_cast<double>(static_cast<long long>(turns + (turns < 0 ? -0.5 : 0.5))));
}
}  // namespace detail
inline float Sin(float radians) {
  const float x = detail::Wrap(radians);
  // sin(x) = sin(pi - x) folds the outer quarters in.
  const float folded = std::abs(x) > 0.5f * kPi ? std::copysign(kPi, x) - x : x;
  return detail::SinSeries(folded);
}
inline float Cos(float radians) { return detail::SinSeries(0.5f * kPi - std::abs(detail::Wrap(radians))); }
// The sine and cosine of half an angle, as a rotation's quaternion needs them.
inline void HalfSinCos(float radians, float& s, float& c) {
  if (radians == 0.0f) {
    s = 0.0f;
    c = 1.0f;
    return;
  }
  const float h = 0.5f * detail::Wrap(radians);  // within -pi/2..pi/2
  const float h2 = h * h;
  s = detail::SinSeries(h);
  c = 1.0f + h2 * (-0.5f + h2 * (1.0f / 24 + h2 * (-1.0f / 720 + h2 * (1.0f / 40320 - h2 * (1.0f / 3628800)))));
}

// A sine of `hz` cycles a second, shifted by `phase` cycles.
inline float Osc(double t, float hz, float phase = 0) { return Sin(kTau * static_cast<float>(Frac(t * hz + phase))); }
// 0 before `from`, 1 after `to`, smooth in between.
inline float Ramp(double t, double from, double to) {
  if (t <= from) return 0.0f;
  if (t >= to) return 1.0f;
  const float x = static_cast<float>((t - from) / (to - from));
  return x * x * (3.0f - 2.0f * x);
}
// Rises over [inStart, inEnd], stays at 1, falls over [outStart, outEnd].
inline float Window(double t, double inStart, double inEnd, double outStart, double outEnd) {
  return Ramp(t, inStart, inEnd) * (1.0f - Ramp(t, outStart, outEnd));
}
inline float Mix(float a, float b, float w) { return a + (b - a) * w; }
// A hop: 0 outside [from, to], a parabola peaking at 1 halfway.
inline float Arc(double t, double from, double to) {
  if (t <= from || t >= to) return 0.0f;
  const float x = static_cast<float>((t - from) / (to - from));
  return 4.0f * x * (1.0f - x);
}
}  // namespace motion

}  // namespace platform
