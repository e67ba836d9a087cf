/*
 * Applies material and visibility to all renderers of one body part, skipping references that are
 * empty.
 */
#include "character/body_mesh.h"

namespace game {

void BodyMesh::SetMaterial(const std::shared_ptr<platform::Material>& material) {
  for (auto& renderer : renderers)
    if (renderer) renderer->material = material;
}

std::shared_ptr<platform::Material> BodyMesh::material() const {
  for (const auto& renderer : renderers)
    if (renderer) return renderer->material;
  return nullptr;
}

void BodyMesh::SetShown(bool shown) {
  for (auto& renderer : renderers)
    if (renderer) renderer->SetEnabled(shown);
}

// A part with no live renderers counts as hidden.
bool BodyMesh::shown() const {
  for (const auto& renderer : renderers)
    if (renderer && renderer->enabled()) return true;
  return false;
}

// Without this, a cloned part could go on painting and hiding the original's renderers.
void BodyMesh::RemapReferences(const platform::CloneMap& map) {
  for (auto& renderer : renderers) map.Remap(renderer);
}

}  // namespace game
