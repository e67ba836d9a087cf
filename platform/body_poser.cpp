#include "platform/body_poser.h"

#include <algorithm>

namespace platform {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// The x sign of a side's segments.
float SignOf(BodySide side) { return side == BodySide::Left ? 1.0f : -1.0f; }

BodySegment UpperArm(BodySide side) { return side == BodySide::Left ? BodySegment::UpperArmL : BodySegment::UpperArmR; }
BodySegment LowerArm(BodySide side) { return side == BodySide::Left ? BodySegment::LowerArmL : BodySegment::LowerArmR; }
BodySegment UpperLeg(BodySide side) { return side == BodySide::Left ? BodySegment::UpperLegL : BodySegment::UpperLegR; }
BodySegment LowerLeg(BodySide side) { return side == BodySide::Left ? BodySegment::LowerLegL : BodySegment::LowerLegR; }
BodySegment Foot(BodySide side) { return side == BodySide::Left ? BodySegment::FootL : BodySegment::FootR; }

// Radians, for the solver.
glm::quat RotationRad(float pitch, float yaw, float roll) {
  glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
  if (pitch != 0.0f) q = glm::quat(std::cos(pitch * 0.5f), std::sin(pitch * 0.5f), 0.0f, 0.0f);
  if (roll != 0.0f) q = glm::quat(std::cos(roll * 0.5f), 0.0f, 0.0f, std::sin(roll * 0.5f)) * q;
  if (yaw != 0.0f) q = glm::quat(std::cos(yaw * 0.5f), 0.0f, std::sin(yaw * 0.5f), 0.0f) * q;
  return q;
}

}  // namespace

glm::quat BodyRotation(float pitch, float yaw, float roll) {
  return RotationRad(pitch * kDegToRad, yaw * kDegToRad, roll * kDegToRad);
}

BodyPoser& BodyPoser::Hips(const glm::vec3& offset, float lean, float turn, float tilt) {
  pose_.hipsOffset = offset;
  pose_[BodySegment::Hips] = BodyRotation(lean, turn, -tilt);
  return *this;
}

BodyPoser& BodyPoser::Spine(BodySegment segment, float lean, float turn, float tilt) {
  pose_[segment] = BodyRotation(lean, turn, -tilt);
  return *this;
}

BodyPoser& BodyPoser::Arm(BodySide side, float forward, float out, float elbow, float curl, float sweep) {
  const float s = SignOf(side);
  pose_[UpperArm(side)] = BodyRotation(-forward, -s * sweep, s * out);
  // The forearm curls in first, then bends forward, so `curl` means the same at any bend.
  pose_[LowerArm(side)] = BodyRotation(-elbow, 0.0f, 0.0f) * BodyRotation(0.0f, 0.0f, -s * curl);
  return *this;
}

BodyPoser& BodyPoser::Leg(BodySide side, float forward, float out, float knee, float toe) {
  const float s = SignOf(side);
  pose_[UpperLeg(side)] = BodyRotation(-forward, 0.0f, s * out);
  pose_[LowerLeg(side)] = BodyRotation(knee, 0.0f, 0.0f);
  pose_[Foot(side)] = BodyRotation(toe, 0.0f, 0.0f);
  return *this;
}

BodyPoser& BodyPoser::HandOnHip(BodySide side) { return Arm(side, -15.0f, 50.0f, 15.0f, 100.0f); }

glm::vec3 BodyPoser::RestAnkle(BodySide side) { return RestPositionInBody(Foot(side)); }

BodyPoser& BodyPoser::PlantFoot(BodySide side, const glm::vec3& ankle, float toe, float turnOut) {
  const glm::quat hips = pose_[BodySegment::Hips];
  const glm::vec3 hipsPosition = LayoutOf(BodySegment::Hips).restOffset + pose_.hipsOffset;
  const glm::vec3 hipJoint = hipsPosition + hips * LayoutOf(UpperLeg(side)).restOffset;
  // The ankle as seen from the hip joint, in the hips' frame.
  const glm::vec3 v = glm::inverse(hips) * (ankle - hipJoint);

  constexpr float a = kUpperLegLength, b = kLowerLegLength;
  // Close to full stretch the knee angle changes ever faster with the distance; easing the
  // last few percent in keeps a straightening knee from snapping (the ankle then stays a
  // hair short of its target).
  constexpr float kFull = a + b, kSoft = 0.985f * kFull;
  float reach = std::max(glm::length(v), 0.05f);
  if (reach > kSoft) reach = kSoft + (kFull - kSoft) * (1.0f - std::exp(-(reach - kSoft) / (kFull - kSoft)));
  // The leg's plane is turned about z until it holds the ankle; inside it the thigh points
  // ahead of the hip-ankle line by the triangle's hip angle and the knee folds back.
  const float roll = std::atan2(v.x, -v.y);
  const float down = v.x * std::sin(roll) - v.y * std::cos(roll);
  const float line = std::atan2(-v.z, down);
  const float hipAngle = std::acos(std::clamp((a * a + reach * reach - b * b) / (2.0f * a * reach), -1.0f, 1.0f));
  const float kneeInside = std::acos(std::clamp((a * a + b * b - reach * reach) / (2.0f * a * b), -1.0f, 1.0f));
  const glm::quat thigh = RotationRad(line - hipAngle, 0.0f, roll);
  const glm::quat shin = RotationRad(std::numbers::pi_v<float> - kneeInside, 0.0f, 0.0f);
  pose_[UpperLeg(side)] = thigh;
  pose_[LowerLeg(side)] = shin;
  // The foot keeps its own heading in the body's frame whatever the leg does.
  const glm::quat footInBody = BodyRotation(toe, SignOf(side) * turnOut, 0.0f);
  pose_[Foot(side)] = glm::normalize(glm::inverse(hips * thigh * shin) * footInBody);
  return *this;
}

}  // namespace platform
