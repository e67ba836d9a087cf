#pragma once
// Shows a simple generated mesh with a material. The window build makes the mesh from
// `mesh` (a shape name) at `size`; headless runs keep it as data. Hiding a renderer is
// disabling the component. The material is shared (see material.h).
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/material.h"
#include "platform/scene.h"

namespace platform {

class Renderer : public Cloneable<Renderer> {
 public:
  // "box", "sphere", "cylinder", "cone", "capsule", "torus", "disc" or "quad"; unit sized
  // (a unit box is 1 x 1 x 1) and scaled by `size` before the object's transform. A disc
  // lies flat, in x and z, facing up; a quad stands in x and y, facing along z.
  std::string mesh = "box";
  glm::vec3 size{1.0f};
  std::shared_ptr<Material> material;
};

}  // namespace platform
