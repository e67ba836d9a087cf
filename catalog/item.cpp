#include "catalog/item.h"

#include "platform/engine/engine.h"

namespace game {

namespace {
constexpr float kSpeedDampTime = 0.1f;
}

void Item::Update() {
  // Only a rigged item has speed to pass on, and an item's way of wearing never changes:
  // the others tell the engine, through the base, that they need no tick.
  if (wearType != WearType::AdvancedType) {
    Component::Update();
    return;
  }
  if (!anim) return;
  anim->SetFloat("Speed", speed, kSpeedDampTime, static_cast<float>(platform::Time().deltaTime));
}

void Item::RemapReferences(const platform::CloneMap& map) { map.Remap(anim); }

}  // namespace game
