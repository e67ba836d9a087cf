#pragma once
// A picture for the user interface (icons, backgrounds). The picture itself is a Texture:
// an image file or a described one that the window build draws.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/material.h"
#include "platform/engine/ref.h"

namespace platform {

class Sprite : public Object {
 public:
  std::string name;
  std::shared_ptr<Texture> texture;
  glm::vec4 tint{1.0f};
};

}  // namespace platform
