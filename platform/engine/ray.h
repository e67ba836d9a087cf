#pragma once
// A half-line in the world: where it starts and which way it goes.
#include <glm/glm.hpp>

namespace platform {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length where the engine makes one

  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
