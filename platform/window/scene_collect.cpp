#include "platform/window/scene_collect.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/animation/body_rig.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/material.h"
#include "platform/engine/renderer.h"
#include "platform/system/log.h"
#include "platform/ui/ui.h"
#include "platform/ui/world_ui.h"

namespace platform {
namespace {

// A character's shadow, in the body's units (the body is about 1.6 high).
constexpr float kShadowRadius = 0.45f;

// The six planes of the view, each as (normal, offset) with the inside positive.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
  // glm indexes by column first, so each row is gathered by hand. A point is inside when -w <= x
  // <= w in clip space, which makes row3 + row0 and row3 - row0 both non-negative; y and z follow
  // the same pattern.
  const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  std::array<glm::vec4, 6> planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  // With unit normals, the plane test gives a distance in world units that can be compared with a
  // radius.
  for (glm::vec4& p : planes) p /= std::max(glm::length(glm::vec3(p)), 1e-12f);
  return planes;
}

// Errs towards visible: a sphere just outside a corner can pass all six tests.
bool SphereVisible(const std::array<glm::vec4, 6>& planes, const glm::vec3& centre, float radius) {
  for (const glm::vec4& p : planes)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  return true;
}

// How far a unit length along each local axis reaches in the world.
glm::vec3 AxisLengths(const glm::mat4& m) {
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

class Walker {
 public:
  Walker(SceneFrame& frame, const glm::vec2& viewport, RenderWarnings& warnings)
      : frame_(frame), planes_(FrustumPlanes(frame.viewProjection)), warnings_(warnings) {
    // Pixels per world unit at depth 1.
    pixelsPerUnit_ = frame.projection[1][1] * viewport.y * 0.5f;
    viewportHeight_ = viewport.y;
  }

  void Visit(const SceneObject& object, const glm::mat4& parent, float alpha, bool character) {
    if (!object.activeSelf() || object.destroyPending()) return;
    const glm::mat4 world = parent * object.transform.LocalMatrix();
    float a = alpha;
    for (const auto& c : object.components()) {
      if (c->destroyPending() || !c->enabled()) continue;
      if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get())) a *= group->alpha;
      if (dynamic_cast<const BodyRig*>(c.get())) character = true;
    }
    // Faded right out, a group hides its meshes and shadows too, not only its texts.
    const bool drawn = a > 0.0f;
    for (const auto& c : object.components()) {
      if (c->destroyPending() || !c->enabled()) continue;
      if (const auto* renderer = dynamic_cast<const Renderer*>(c.get())) {
        if (drawn) AddMesh(*renderer, world, character);
      } else if (const auto* text = dynamic_cast<const WorldText*>(c.get())) {
        if (!text->text.empty()) {
          const float reach = text->size * (0.6f * static_cast<float>(text->text.size()) + 1.0f);
          glm::mat4 shown = world;
          const float faded = a * NearLabel(*text, shown);
          AddUi(*c, true, shown, faded, reach);
        }
      } else if (const auto* image = dynamic_cast<const WorldImage*>(c.get())) {
        AddUi(*c, false, world, a, 0.75f * std::max(image->size.x, image->size.y));
      } else if (const auto* rig = dynamic_cast<const BodyRig*>(c.get())) {
        if (drawn) AddShadow(*rig, world);
      }
    }
    for (size_t i = 0; i < object.childCount(); ++i) Visit(*object.GetChild(i), world, a, character);
  }

 private:
  float Depth(const glm::vec3& point) const { return glm::dot(point - frame_.eye, frame_.forward); }

  // A label near the camera: shrunk to its largest size on the screen (the model's axes
  // scaled about its place) and faded, as it is by a window's edge; returns the fade.
  float NearLabel(const WorldText& text, glm::mat4& model) const {
    const glm::vec3 at(model[3]);
    const float depth = Depth(at);
    if (depth <= 1e-3f) return 1.0f;
    if (text.maxScreenHeight > 0.0f) {
      const float line = text.size * AxisLengths(model).y * pixelsPerUnit_ / depth;
      const float most = text.maxScreenHeight * viewportHeight_;
      if (line > most) {
        const float k = most / line;
        for (int axis = 0; axis < 3; ++axis) model[axis] *= k;
      }
    }
    const float edge = EdgeFade(text, model);
    if (text.fadeNear.y <= 0.0f) return edge;
    const float distance = glm::length(at - frame_.eye);
    return edge *
           std::clamp((distance - text.fadeNear.x) / std::max(text.fadeNear.y - text.fadeNear.x, 1e-3f), 0.0f, 1.0f);
  }

  // A text the window's edge would cut fades instead: whole it shows, and it is gone once
  // kEdgeFadeSpan of the screen (in its -1..1 units) or half of it would lie beyond the
  // edge, so no cut-off word pokes in from a side.
  float EdgeFade(const WorldText& text, const glm::mat4& model) const {
    const glm::vec4 clip = frame_.viewProjection * model[3];
    if (clip.w <= 1e-3f) return 1.0f;
    const glm::vec3 axes = AxisLengths(model);
    const float halfWidth = 0.5f * kCharWidth * text.size * static_cast<float>(text.text.size()) * axes.x;
    const float halfHeight = 0.5f * text.size * axes.y;
    // Per axis: how much of it lies beyond the edge, against how much may before it is gone.
    auto shown = [&](float centre, float half) {
      const float out = std::abs(centre) + half - 1.0f;
      return std::clamp(1.0f - out / std::max(std::min(kEdgeFadeSpan, half), 1e-4f), 0.0f, 1.0f);
    };
    return std::min(shown(clip.x / clip.w, halfWidth * frame_.projection[0][0] / clip.w),
                    shown(clip.y / clip.w, halfHeight * frame_.projection[1][1] / clip.w));
  }

  // A bold capital's width in lines, about; and how far past the edge a text is gone (or
  // by half of it, if that is less).
  static constexpr float kCharWidth = 0.62f;
  static constexpr float kEdgeFadeSpan = 0.08f;

  void AddMesh(const Renderer& renderer, const glm::mat4& world, bool character) {
    MeshKind kind;
    if (!MeshKindFromName(renderer.mesh, kind)) {
      warnings_.Once("mesh:" + renderer.mesh, "SceneRenderer - unknown mesh '" + renderer.mesh + "'; not drawn");
      return;
    }
    const glm::vec3 centre(world[3]);
    const float radius = BoundingRadius(kind, glm::abs(renderer.size) * AxisLengths(world), renderer.taper);
    // Scaled to nothing (a pop-in tween's first frame) or to something no number can hold.
    if (!(radius > 0.0f) || !std::isfinite(radius)) return;
    if (!SphereVisible(planes_, centre, radius)) {
      ++frame_.culled;
      return;
    }
    MeshItem item;
    item.renderer = &renderer;
    item.material = renderer.material.get();
    item.kind = kind;
    item.model = world;
    item.depth = Depth(centre);
    const float pixels = radius * pixelsPerUnit_ / std::max(item.depth, 1e-3f);
    // A button or a stud far off covers no pixel of its own: not worth its triangles.
    if (pixels < kSmallestPixels) {
      ++frame_.culled;
      return;
    }
    item.detail = DetailFor(pixels);
    const bool transparent = item.material && item.material->color().a < 0.999f;
    (transparent ? frame_.transparent : character ? frame_.characters : frame_.opaque).push_back(item);
  }

  void AddUi(const Component& component, bool text, const glm::mat4& world, float alpha, float reach) {
    if (alpha <= 0.0f) return;
    const glm::vec3 centre(world[3]);
    const glm::vec3 scale = AxisLengths(world);
    if (!SphereVisible(planes_, centre, reach * std::max(scale.x, scale.y))) return;
    frame_.worldUi.push_back({&component, text, world, alpha, Depth(centre)});
  }

  void AddShadow(const BodyRig& rig, const glm::mat4& world) {
    glm::vec3 centre(world[3]);
    // The shadow follows the hips sideways but keeps the rig object's height. Without active hips
    // it stays at the rig's own position.
    if (const SceneObject* hips = rig.bones[Index(BodySegment::Hips)].get(); hips && hips->activeInHierarchy()) {
      const glm::vec3 h = hips->WorldPosition();
      centre.x = h.x;
      centre.z = h.z;
    }
    const glm::vec3 scale = AxisLengths(world);
    const float radius = kShadowRadius * std::max(scale.x, scale.z);
    if (radius <= 0.0f || !SphereVisible(planes_, centre, radius)) return;
    frame_.shadows.push_back({centre, radius});
  }

  SceneFrame& frame_;
  std::array<glm::vec4, 6> planes_;
  RenderWarnings& warnings_;
  float pixelsPerUnit_ = 1.0f;
  float viewportHeight_ = 1.0f;
};

}  // namespace

void RenderWarnings::Once(const std::string& key, std::string_view text) {
  // insert reports true only for a key not yet in the set, so repeats stay silent.
  if (said_.insert(key).second) log::Warning(text);
}

// Counts the thresholds above the radius, so smaller meshes get higher levels. With thresholds of
// 40 and 10, a radius of 25 would give 1.
int DetailFor(float radiusPixels) {
  int level = 0;
  for (float threshold : kDetailPixels)
    if (radiusPixels < threshold) ++level;
  return level;
}

SceneFrame CollectFrame(Engine& engine, const Camera& camera, const glm::vec2& viewport, RenderWarnings& warnings) {
  SceneFrame frame;
  const float aspect = viewport.y > 0 ? viewport.x / viewport.y : 1.0f;
  frame.view = camera.ViewMatrix();
  frame.projection = camera.ProjectionMatrix(aspect);
  frame.viewProjection = frame.projection * frame.view;
  frame.eye = camera.gameObject().WorldPosition();
  frame.forward = camera.gameObject().Forward();

  Walker walker(frame, viewport, warnings);
  for (const SceneObject* root : engine.Roots()) walker.Visit(*root, glm::mat4(1.0f), 1.0f, false);

  // Near first lets the depth test reject hidden pixels early; far first is what blending needs.
  // Stable sorting keeps equal depths in scene order.
  auto nearFirst = [](const MeshItem& a, const MeshItem& b) { return a.depth < b.depth; };
  auto farFirst = [](const auto& a, const auto& b) { return a.depth > b.depth; };
  std::stable_sort(frame.opaque.begin(), frame.opaque.end(), nearFirst);
  std::stable_sort(frame.characters.begin(), frame.characters.end(), nearFirst);
  std::stable_sort(frame.transparent.begin(), frame.transparent.end(), farFirst);
  std::stable_sort(frame.worldUi.begin(), frame.worldUi.end(), farFirst);
  return frame;
}

}  // namespace platform
