#pragma once
// A place and a turn about the vertical: the frame a zone, a shelf, a salon or a piece of the
// map layout is placed in. Turns follow scene.h (a rotation about +y) and navigation.h's boxes.
#include <cmath>

#include <glm/glm.hpp>

#include "platform/navigation/navigation.h"

namespace game {

struct LayoutFrame {
  glm::vec3 origin{0.0f};
  float yaw = 0;  // degrees

  // A point of this frame in the frame it stands in.
  glm::vec3 Point(const glm::vec3& local) const {
    const float r = glm::radians(yaw);
    const float c = std::cos(r);
    const float s = std::sin(r);
    return origin + glm::vec3(local.x * c + local.z * s, local.y, -local.x * s + local.z * c);
  }
  // The frame of something placed at `position`, turned by `turn`, in this one.
  LayoutFrame Child(const glm::vec3& position, float turn) const { return {Point(position), yaw + turn}; }
  // A box of this frame as the walkable mesh takes it.
  platform::NavBox Box(const glm::vec3& center, const glm::vec3& size, float turn = 0) const {
    return {Point(center), size, yaw + turn};
  }
};

}  // namespace game
