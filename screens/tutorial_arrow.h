#pragma once
// One arrow of the tutorial's trail on the floor (Arrow). Under the tutorial's shelf point,
// which faces the player, it runs towards the point at 2 units a second; once within a unit
// of it, it goes back to the start of the trail (local (0, 0, 1)). Its picture shows only
// between the player and the point, so the trail leads from the player to the shelf.
#include "platform/engine/scene.h"

namespace game {

class Arrow : public platform::Cloneable<Arrow> {
 public:
  static constexpr float kSpeed = 2.0f;
  static constexpr float kArrive = 1.0f;

  platform::Ref<platform::SceneObject> spr;  // its picture

  void Update() override;
  void RemapReferences(const platform::CloneMap& map) override { map.Remap(spr); }

  // An arrow's template (outside the scene): its picture lies flat, pointing along its
  // forward. `scale` undoes the trail's own scale, so every arrow is one size.
  static std::unique_ptr<platform::SceneObject> MakeTemplate(float scale);
};

}  // namespace game
