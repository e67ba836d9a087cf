#pragma once
// A camera: sees along its object's forward (+z), with the object's +x to the right and +y
// up on the screen (axes in scene.h). Its place is its object's world transform; scale does
// not change the view.
//
// Screen points are in pixels, origin at the top left, y down, as the window's pointer and
// ui.h use them. Matrices are for OpenGL: the view matrix maps into eye space looking down
// -z (so it mirrors z, and a triangle's winding reads the other way round on screen), and
// the projection maps depth to -1..1.
//
// The scene's main camera is the earliest-made active, enabled camera whose object is
// tagged "MainCamera".
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/engine/ray.h"
#include "platform/engine/scene.h"

namespace platform {

class Engine;

class Camera final : public Cloneable<Camera> {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  Camera();
  Camera(const Camera& other);

  // The main camera of `engine`, or nullptr when none is tagged, active and enabled.
  static Camera* Main(Engine& engine);

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;

  // x, y: the pixel; z: the distance in front of the camera along its forward, in world
  // units. A point behind the camera has z < 0, and its x and y mean nothing.
  glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint, const glm::vec2& screenSize) const;
  // The ray from the near plane through a pixel, with a unit direction.
  Ray ScreenPointToRay(const glm::vec2& screenPoint, const glm::vec2& screenSize) const;

  void OnEnable() override;

 private:
  float AspectOf(const glm::vec2& screenSize) const;
  uint64_t creationIndex_;
};

}  // namespace platform
