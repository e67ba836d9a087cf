#pragma once
// A wall of the shop that steps out of the way: while the camera's ray hits this wall's
// object, its renderer is off, so a wall between the camera and the player never hides the
// player. The wall's collider must be on this object, on the camera rig's wall layer.
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"
#include "show/hides_from_camera.h"

namespace game {

class Wall : public platform::Cloneable<Wall>, public HidesFromCamera {
 public:
  platform::Ref<platform::Renderer> render;

  void SetHitByCamera(bool hit) override;
  void RemapReferences(const platform::CloneMap& map) override { map.Remap(render); }
};

}  // namespace game
