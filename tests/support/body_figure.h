#pragma once
// Where the joints of the segmented body are for a pose, worked out straight from the
// layout table, so tests can ask where a hand or a foot ends up.
#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/body_layout.h"
#include "platform/animation/body_pose.h"

namespace testsupport {

struct BodyFigure {
  std::array<glm::vec3, platform::kBodySegmentCount> joints;  // in the body's frame
  std::array<glm::quat, platform::kBodySegmentCount> turns;   // of each segment, in the body's frame

  explicit BodyFigure(const platform::BodyPose& pose) {
    for (size_t i = 0; i < platform::kBodySegmentCount; ++i) {
      const platform::BodySegmentLayout& layout = platform::kBodyLayout[i];
      if (layout.parent < 0) {
        joints[i] = layout.restOffset + pose.hipsOffset;
        turns[i] = pose.rotations[i];
      } else {
        const auto parent = static_cast<size_t>(layout.parent);
        joints[i] = joints[parent] + turns[parent] * layout.restOffset;
        turns[i] = turns[parent] * pose.rotations[i];
      }
    }
  }
  glm::vec3 Joint(platform::BodySegment s) const { return joints[platform::Index(s)]; }
  // A point given in a segment's own frame.
  glm::vec3 Point(platform::BodySegment s, const glm::vec3& local) const {
    return Joint(s) + turns[platform::Index(s)] * local;
  }
  glm::vec3 Hand(platform::BodySegment lowerArm) const {
    return Point(lowerArm, {0.0f, -platform::kLowerArmLength, 0.0f});
  }
};

}  // namespace testsupport
