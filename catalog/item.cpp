#include "catalog/item.h"

#include "platform/engine.h"

namespace game {

namespace {
constexpr float kSpeedDampTime = 0.1f;
}

void Item::Update() {
  if (wearType != WearType::AdvancedType || !anim) return;
  anim->SetFloat("Speed", speed, kSpeedDampTime, static_cast<float>(platform::Time().deltaTime));
}

void Item::RemapReferences(const platform::CloneMap& map) { map.Remap(anim); }

}  // namespace game
