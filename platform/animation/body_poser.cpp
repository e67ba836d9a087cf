#include "platform/animation/body_poser.h"

#include <algorithm>

namespace platform {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

BodySegment UpperArm(BodySide side) { return side == BodySide::Left ? BodySegment::UpperArmL : BodySegment::UpperArmR; }
BodySegment LowerArm(BodySide side) { return side == BodySide::Left ? BodySegment::LowerArmL : BodySegment::LowerArmR; }
BodySegment UpperLeg(BodySide side) { return side == BodySide::Left ? BodySegment::UpperLegL : BodySegment::UpperLegR; }
BodySegment LowerLeg(BodySide side) { return side == BodySide::Left ? BodySegment::LowerLegL : BodySegment::LowerLegR; }
BodySegment Foot(BodySide side) { return side == BodySide::Left ? BodySegment::FootL : BodySegment::FootR; }

// Radians, for the solver. The product of the three turns, written out.
glm::quat RotationRad(float pitch, float yaw, float roll) {
  float sx, cx, sy, cy, sz, cz;
  motion::HalfSinCos(pitch, sx, cx);
  motion::HalfSinCos(yaw, sy, cy);
  motion::HalfSinCos(roll, sz, cz);
  // roll * pitch
  const float w = cz * cx, x = cz * sx, y = sz * sx, z = sz * cx;
  // yaw * that
  return glm::quat(cy * w - sy * y, cy * x + sy * z, cy * y + sy * w, cy * z - sy * x);
}

// Lean, turn and tilt as the body names them: a positive yaw turns +z towards +x, the
// body's right, and a positive roll tips the top towards -x, its left.
glm::quat SpineRotation(float lean, float turn, float tilt) {
  return RotationRad(lean * kDegToRad, -turn * kDegToRad, tilt * kDegToRad);
}

}  // namespace

glm::quat BodyRotation(float pitch, float yaw, float roll) {
  return RotationRad(pitch * kDegToRad, yaw * kDegToRad, roll * kDegToRad);
}

BodyPoser& BodyPoser::Hips(const glm::vec3& offset, float lean, float turn, float tilt) {
  pose_.hipsOffset = offset;
  pose_[BodySegment::Hips] = SpineRotation(lean, turn, tilt);
  return *this;
}

BodyPoser& BodyPoser::Spine(BodySegment segment, float lean, float turn, float tilt) {
  pose_[segment] = SpineRotation(lean, turn, tilt);
  return *this;
}

BodyPoser& BodyPoser::Arm(BodySide side, float forward, float out, float elbow, float curl, float sweep) {
  const float s = SideSign(side);
  pose_[UpperArm(side)] = BodyRotation(-forward, -s * sweep, s * out);
  // The forearm curls in first, then bends forward, so `curl` means the same at any bend.
  pose_[LowerArm(side)] = BodyRotation(-elbow, 0.0f, 0.0f) * BodyRotation(0.0f, 0.0f, -s * curl);
  return *this;
}

BodyPoser& BodyPoser::Leg(BodySide side, float forward, float out, float knee, float toe) {
  const float s = SideSign(side);
  pose_[UpperLeg(side)] = BodyRotation(-forward, 0.0f, s * out);
  pose_[LowerLeg(side)] = BodyRotation(knee, 0.0f, 0.0f);
  pose_[Foot(side)] = BodyRotation(toe, 0.0f, 0.0f);
  return *this;
}

BodyPoser& BodyPoser::HandOnHip(BodySide side) { return Arm(side, -15.0f, 50.0f, 15.0f, 100.0f); }

glm::vec3 BodyPoser::RestAnkle(BodySide side) {
  static const glm::vec3 left = RestPositionInBody(BodySegment::FootL), right = RestPositionInBody(BodySegment::FootR);
  return side == BodySide::Left ? left : right;
}

namespace {

// The quaternion parts (cosine, sine) of half an angle given by its cosine and the sign of
// its sine; the solver works with these to stay clear of the slow inverse trigonometry.
struct HalfAngle {
  float c, s;
};
HalfAngle HalfOf(float cosine, float sineSign) {
  const float k = std::clamp(cosine, -1.0f, 1.0f);
  return {std::sqrt(0.5f * (1.0f + k)), std::copysign(std::sqrt(0.5f * (1.0f - k)), sineSign)};
}

}  // namespace

BodyPoser& BodyPoser::PlantFoot(BodySide side, const glm::vec3& ankle, float toe, float turnOut) {
  const glm::quat hips = pose_[BodySegment::Hips];
  const glm::vec3 hipsPosition = LayoutOf(BodySegment::Hips).restOffset + pose_.hipsOffset;
  const glm::vec3 hipJoint = hipsPosition + hips * LayoutOf(UpperLeg(side)).restOffset;
  // The ankle as seen from the hip joint, in the hips' frame.
  const glm::vec3 v = glm::conjugate(hips) * (ankle - hipJoint);

  constexpr float a = kUpperLegLength, b = kLowerLegLength;
  // Close to full stretch the knee angle changes ever faster with the distance; easing the
  // last bit in keeps a straightening knee from snapping (the ankle then stays a hair short
  // of its target).
  constexpr float kFull = a + b, kSoft = 0.985f * kFull;
  const float distance = std::max(glm::length(v), 0.05f);
  float reach = distance;
  if (reach > kSoft) {
    const float over = (reach - kSoft) / (kFull - kSoft);
    reach = kSoft + (kFull - kSoft) * over / (1.0f + over);
  }
  // The leg's plane is turned about z (roll) until it holds the ankle; inside it the thigh
  // points ahead of the hip-ankle line by the triangle's angle at the hip, and the knee
  // folds back.
  const float side2 = std::sqrt(v.x * v.x + v.y * v.y);
  const HalfAngle roll = side2 > 1e-6f ? HalfOf(-v.y / side2, v.x) : HalfAngle{1.0f, 0.0f};
  const float perDistance = 1.0f / distance;
  const float lineCos = side2 * perDistance, lineSin = -v.z * perDistance;
  const float hipCos = std::clamp((a * a + reach * reach - b * b) * (0.5f / a) / reach, -1.0f, 1.0f);
  const float hipSin = std::sqrt(1.0f - hipCos * hipCos);
  const HalfAngle pitch = HalfOf(lineCos * hipCos + lineSin * hipSin, lineSin * hipCos - lineCos * hipSin);
  const float kneeInsideCos = std::clamp((a * a + b * b - reach * reach) / (2.0f * a * b), -1.0f, 1.0f);
  const HalfAngle knee = HalfOf(-kneeInsideCos, 1.0f);
  const glm::quat thigh(roll.c * pitch.c, roll.c * pitch.s, roll.s * pitch.s, roll.s * pitch.c);
  const glm::quat shin(knee.c, knee.s, 0.0f, 0.0f);
  pose_[UpperLeg(side)] = thigh;
  pose_[LowerLeg(side)] = shin;
  // The foot keeps its own heading in the body's frame whatever the leg does.
  const glm::quat footInBody = BodyRotation(toe, SideSign(side) * turnOut, 0.0f);
  pose_[Foot(side)] = glm::conjugate(hips * thigh * shin) * footInBody;
  return *this;
}

}  // namespace platform
