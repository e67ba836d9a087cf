#pragma once
// What the camera shows of the scene, worked out from the scene itself (no window): where an
// object's drawn meshes land on a screen of a given size, and whether anything opaque stands
// on the line between two points. Meshes count by their renderer's box (the unit shape
// scaled by its size under the object's world transform), which holds every shape.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/material.h"
#include "platform/engine/renderer.h"
#include "platform/ui/ui.h"

namespace testsupport {

// The renderers a frame draws under `root` (root included), with their world matrices.
inline void ForEachDrawn(const platform::SceneObject& root,
                         const std::function<void(const platform::Renderer&, const glm::mat4&)>& visit,
                         const glm::mat4& parent = glm::mat4(1.0f)) {
  if (!root.activeSelf() || root.destroyPending()) return;
  const glm::mat4 world = parent * root.transform.LocalMatrix();
  for (const auto& c : root.components())
    if (const auto* r = dynamic_cast<const platform::Renderer*>(c.get()); r && r->enabled() && !r->destroyPending())
      visit(*r, world);
  for (size_t i = 0; i < root.childCount(); ++i) ForEachDrawn(*root.GetChild(i), visit, world);
}

// The half extents of a renderer's box in its own frame: flat shapes are kept thin.
inline glm::vec3 HalfBox(const platform::Renderer& r) {
  glm::vec3 half = 0.5f * glm::abs(r.size);
  if (r.mesh == "quad") half.z = 0.005f;
  if (r.mesh == "disc") half.y = 0.001f;
  return half;
}

// Where the drawn meshes under `object` land on a screen of `screen` pixels; none when
// nothing is drawn. `behind` tells whether some corner lies behind the camera.
struct ScreenBounds {
  platform::ScreenRect rect;
  bool behind = false;
};

inline std::optional<ScreenBounds> ProjectedBounds(const platform::Camera& camera, const platform::SceneObject& object,
                                                   const glm::vec2& screen) {
  std::optional<ScreenBounds> out;
  glm::mat4 parent(1.0f);
  if (const platform::SceneObject* p = object.parent()) parent = p->WorldMatrix();
  ForEachDrawn(object, [&](const platform::Renderer& r, const glm::mat4& world) {
    const glm::vec3 half = HalfBox(r);
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 corner((i & 1 ? 1.0f : -1.0f) * half.x, (i & 2 ? 1.0f : -1.0f) * half.y,
                             (i & 4 ? 1.0f : -1.0f) * half.z);
      const glm::vec3 at = camera.WorldToScreenPoint(glm::vec3(world * glm::vec4(corner, 1.0f)), screen);
      if (!out) out = ScreenBounds{{glm::vec2(at), glm::vec2(at)}, false};
      out->behind = out->behind || at.z <= camera.nearClipPlane;
      out->rect.min = glm::min(out->rect.min, glm::vec2(at));
      out->rect.max = glm::max(out->rect.max, glm::vec2(at));
    }
  }, parent);
  return out;
}

// The first object found whose opaque mesh (as the frame draws it) the segment `from` -> `to`
// passes through, leaving out the subtrees `skip` says so of; none when the way is clear.
// The ends themselves may touch.
inline const platform::SceneObject* SomethingOpaqueBetween(platform::Engine& engine, const glm::vec3& from,
                                                           const glm::vec3& to,
                                                           const std::function<bool(const platform::SceneObject&)>& skip) {
  const platform::SceneObject* blocked = nullptr;
  std::function<void(const platform::SceneObject&, const glm::mat4&)> walk = [&](const platform::SceneObject& o,
                                                                                  const glm::mat4& parent) {
    if (blocked || !o.activeSelf() || o.destroyPending() || skip(o)) return;
    const glm::mat4 world = parent * o.transform.LocalMatrix();
    for (const auto& c : o.components()) {
      const auto* r = dynamic_cast<const platform::Renderer*>(c.get());
      if (!r || !r->enabled() || r->destroyPending()) continue;
      if (r->material && r->material->color().a < 0.999f) continue;  // see-through
      const glm::mat4 inverse = glm::inverse(world);
      const glm::vec3 a(inverse * glm::vec4(from, 1.0f));
      const glm::vec3 b(inverse * glm::vec4(to, 1.0f));
      const glm::vec3 half = HalfBox(*r);
      // The slab test over the part of the segment strictly inside its ends.
      float enter = 0.02f, leave = 0.98f;
      for (int axis = 0; axis < 3 && enter <= leave; ++axis) {
        const float d = b[axis] - a[axis];
        if (std::abs(d) < 1e-9f) {
          if (std::abs(a[axis]) > half[axis]) enter = 2.0f;
          continue;
        }
        float t0 = (-half[axis] - a[axis]) / d, t1 = (half[axis] - a[axis]) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
      }
      if (enter <= leave) {
        blocked = &o;
        return;
      }
    }
    for (size_t i = 0; i < o.childCount(); ++i) walk(*o.GetChild(i), world);
  };
  for (const platform::SceneObject* root : engine.Roots()) walk(*root, glm::mat4(1.0f));
  return blocked;
}

}  // namespace testsupport
