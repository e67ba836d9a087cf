#include "platform/animation/body_pose.h"

#include <algorithm>
#include <cmath>

namespace platform {

void BlendPoses(const BodyPose& from, const BodyPose& to, float weight, BodyPose& out) {
  if (weight <= 0.0f) {
    if (&out != &from) out = from;
    return;
  }
  if (weight >= 1.0f) {
    if (&out != &to) out = to;
    return;
  }
  // Normalised linear blending: at animation step sizes it is as good as a slerp and much
  // cheaper.
  for (size_t i = 0; i < kBodySegmentCount; ++i) {
    const glm::quat& a = from.rotations[i];
    glm::quat b = to.rotations[i];
    if (glm::dot(a, b) < 0.0f) b = -b;
    out.rotations[i] = glm::normalize(a * (1.0f - weight) + b * weight);
  }
  out.hipsOffset = from.hipsOffset + (to.hipsOffset - from.hipsOffset) * weight;
}

float MaxRotationDifference(const BodyPose& a, const BodyPose& b) {
  float worst = 0.0f;
  for (size_t i = 0; i < kBodySegmentCount; ++i) {
    // The turn from one to the other; atan2 stays exact near zero where acos does not.
    const glm::quat d = glm::conjugate(a.rotations[i]) * b.rotations[i];
    worst = std::max(worst, 2.0f * std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::abs(d.w)));
  }
  return worst;
}

float HipsDistance(const BodyPose& a, const BodyPose& b) { return glm::length(a.hipsOffset - b.hipsOffset); }

}  // namespace platform
