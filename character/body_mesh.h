#pragma once
// One of a character's six body parts (head, torso, each arm, each leg) as the wearing rules
// see it: the renderers of its segments, which take one material together and are shown or
// hidden together. The arms and legs have two segments each, the torso and head one.
#include <memory>
#include <vector>

#include "platform/engine/material.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"

namespace game {

class BodyMesh : public platform::Cloneable<BodyMesh> {
 public:
  std::vector<platform::Ref<platform::Renderer>> renderers;

  // Puts the (shared) material on every renderer of the part.
  void SetMaterial(const std::shared_ptr<platform::Material>& material);
  // The material of the first renderer, or none.
  std::shared_ptr<platform::Material> material() const;
  // Hiding a part disables its renderers; it is shown while any of them is drawn.
  void SetShown(bool shown);
  bool shown() const;

  void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace game
