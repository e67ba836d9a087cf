#include "platform/animation/hanging_grip.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/animation/body_rig.h"

namespace platform {

void HangingGrip::LateUpdate() {
  SceneObject& grip = gameObject();
  if (!hips_ && searchedFrom_ != grip.parent()) {
    searchedFrom_ = grip.parent();
    if (BodyRig* rig = FindRigAbove(grip)) hips_ = rig->bone(BodySegment::Hips);
  }
  const SceneObject* hips = hips_.get();
  if (!hips) return;
  // Upright as the body stands, turned as the hips are (a spin takes the bag round with it).
  const SceneObject* body = hips->parent();
  const glm::vec3 up = body ? body->WorldRotation() * glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  glm::vec3 ahead = hips->WorldRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  ahead -= up * glm::dot(ahead, up);
  if (glm::dot(ahead, ahead) < 1e-6f) return;
  ahead = glm::normalize(ahead);
  const glm::quat heading = glm::quat_cast(glm::mat3(glm::cross(up, ahead), up, ahead));
  grip.SetWorldRotation(heading * glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace platform
