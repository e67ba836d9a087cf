/*
 * Holds per-engine look settings and works out a material's drawn colour by blending it towards
 * the tint with the longest matching name prefix.
 */
#include "platform/engine/render_settings.h"

#include <algorithm>
#include <memory>

#include "platform/engine/engine.h"

namespace platform {

RenderSettings& RenderSettings::Of(Engine& engine) {
  return engine.GetOrProvide<RenderSettings>([] { return std::make_shared<RenderSettings>(); });
}

void RenderSettings::SetMaterialTint(std::string namePrefix, const glm::vec4& color) {
  materialTints_.insert_or_assign(std::move(namePrefix), color);
}

void RenderSettings::ClearMaterialTint(std::string_view namePrefix) {
  if (auto it = materialTints_.find(namePrefix); it != materialTints_.end()) materialTints_.erase(it);
}

glm::vec4 RenderSettings::TintedColor(std::string_view materialName, const glm::vec4& color) const {
  // A null pointer, not a zero length, means no match yet, because an empty prefix has length 0
  // and still counts.
  const glm::vec4* best = nullptr;
  size_t bestLength = 0;
  for (const auto& [prefix, tint] : materialTints_) {
    if (!materialName.starts_with(prefix)) continue;
    if (!best || prefix.size() > bestLength) {
      best = &tint;
      bestLength = prefix.size();
    }
  }
  if (!best) return color;
  const float amount = std::clamp(best->a, 0.0f, 1.0f);
  // With amount 0.5, a channel of 0.2 under a tint of 1.0 becomes 0.6.
  return {glm::mix(glm::vec3(color), glm::vec3(*best), amount), color.a};
}

}  // namespace platform
