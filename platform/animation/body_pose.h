#pragma once
// A pose of the segmented body (body_layout.h): the local rotation of every segment and how
// far the hips are moved from their rest position (bounces, crouches, jumps, sitting).
#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/body_layout.h"

namespace platform {

struct BodyPose {
  std::array<glm::quat, kBodySegmentCount> rotations;
  glm::vec3 hipsOffset{0.0f};

  // The rest stance: every rotation identity, the hips in place.
  BodyPose() { rotations.fill(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }

  glm::quat& operator[](BodySegment segment) { return rotations[Index(segment)]; }
  const glm::quat& operator[](BodySegment segment) const { return rotations[Index(segment)]; }
};

// `from` moved towards `to` by `weight` (0 gives `from`, 1 gives `to`, exactly), each
// rotation the shorter way round. `out` may be either input.
void BlendPoses(const BodyPose& from, const BodyPose& to, float weight, BodyPose& out);

// The largest angle (radians) between the same segment's rotations in two poses, and the
// hips' offsets' distance; tests and tools use them to tell how far apart two poses are.
float MaxRotationDifference(const BodyPose& a, const BodyPose& b);
float HipsDistance(const BodyPose& a, const BodyPose& b);

}  // namespace platform
