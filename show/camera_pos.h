#pragma once
// One setting of the camera rig: a position and Euler angles (degrees, the scene's order).
#include <glm/glm.hpp>

namespace game {

struct CameraPos {
  glm::vec3 pos{0.0f};
  glm::vec3 rot{0.0f};
  float timeSwitch = 1;  // kept with the data; nothing reads it
};

}  // namespace game
