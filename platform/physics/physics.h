#pragma once
// Colliders, trigger contacts and ray casts: overlap tests of our own, no dynamics.
//
//   auto* zone = shelf->AddComponent<platform::BoxCollider>();
//   zone->size = {1.5f, 1.0f, 1.5f};
//   zone->isTrigger = true;
//   zone->SetStatic(true);
//   if (auto hit = platform::Physics::Of(engine).Raycast(eye, forward, 2.0f, 1u << 6)) ...
//
// Shapes. A box's center and size and a sphere's center are in its object's local frame, so
// the object's world position, rotation and scale apply (a box stays a box: under a skewing
// parent its faces are taken square). A sphere's radius is scaled by the largest axis of the
// world scale.
//
// Contacts. A contact is a pair of colliders, at least one a trigger, that overlap (touching
// counts), both active and enabled. The frame's trigger step (Phase::Triggers, on game time,
// so nothing runs while the time scale is 0) works out the contacts from where everything
// is then and tells every enabled component of both objects: OnTriggerEnter(other) at the
// first step of a contact, OnTriggerStay(other) at every later step, OnTriggerExit(other) at
// the step it ends; the step time is Time().deltaTime. Order, the same in every run: all
// ends, then all begins, then all stays; within each, by pair (the pair's colliders in the
// order they were created), and within a pair the earlier-made collider's object first.
// A contact is judged from the state at the step, so an object switched off and on again
// between two steps keeps its contacts. Switched off (object deactivated, collider
// disabled) at a step, its contacts end there, and the end reaches both sides, the switched-
// off one included, so each can tidy up; switched on again while overlapping, they begin
// again. A destroyed collider ends its contacts when it goes (at the end of the frame, even
// while time stands still): the other side gets its exit with the collider while it still
// exists, and a side whose object is destroyed gets nothing. A side only ever gets the end
// of a contact it got the beginning of. Hooks may deactivate, destroy or create objects:
// nothing is delivered to what was deactivated or destroyed meanwhile. Two static colliders
// never make a contact.
//
// Static colliders. Marked with SetStatic(true), a collider is kept, with its world shape,
// in a grid that moving colliders are tested against, so it costs nothing while nothing
// happens. Its shape is taken at the first step or ray after it is switched on (made,
// shown, enabled), so placing a new object in the frame it is made needs nothing more;
// after moving it (or a parent) or changing its shape later, call MarkMoved (or
// Physics::MarkMoved on the moved object). Debug builds log an error for a static collider
// found moved without it.
//
// Ray casts hit active, enabled colliders, triggers included, whose object's layer bit is in
// the mask (mask 64 hits layer 6 only). Distances are in world units along the normalised
// direction; a hit at exactly `maxDistance` counts. A ray starting inside a shape hits it at
// distance 0, at the origin, with the normal pointing back along the ray. A zero direction
// hits nothing.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/ray.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene.h"

namespace platform {

class Engine;
class Physics;

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

// An axis-aligned box in the world.
struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
};

class Collider : public Component {
 public:
  enum class Shape { Box, Sphere };

  bool isTrigger = false;

  Shape shape() const { return shape_; }
  bool isStatic() const { return static_; }
  void SetStatic(bool isStatic);
  // A static collider's object moved, or its shape changed: the physics takes its new place
  // at the next step or ray. Nothing to do for a collider that is not static.
  void MarkMoved();
  // Where it is now, in the world.
  Bounds bounds() const;
  // Colliders count in the order they were made (a copy is made when it is copied).
  uint64_t creationIndex() const { return creationIndex_; }

  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 protected:
  explicit Collider(Shape shape);
  Collider(const Collider& other);

 private:
  friend class Physics;
  Shape shape_;
  bool static_ = false;
  uint64_t creationIndex_;
  Physics* physics_ = nullptr;  // registered with, while active and enabled
  size_t slot_ = 0;             // in the physics' list of its kind
  bool moved_ = false;          // static, waiting for its new shape
  bool warnedMoved_ = false;
  bool warnedPlace_ = false;
};

class BoxCollider final : public Cloneable<BoxCollider, Collider> {
 public:
  BoxCollider() : Cloneable(Shape::Box) {}
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
};

class SphereCollider final : public Cloneable<SphereCollider, Collider> {
 public:
  SphereCollider() : Cloneable(Shape::Sphere) {}
  glm::vec3 center{0.0f};
  float radius = 0.5f;
};

struct RaycastHit {
  Ref<Collider> collider;
  Ref<SceneObject> object;
  float distance = 0;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // of the surface hit, unit length
};

// The colliders of one engine; an engine service, made on first use.
class Physics {
 public:
  static Physics& Of(Engine& engine);

  explicit Physics(Engine& engine);
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // The nearest hit within `maxDistance`; ties go to the earlier-made collider.
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance = kInfiniteDistance, uint32_t layerMask = kAllLayers);
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfiniteDistance,
                                    uint32_t layerMask = kAllLayers);
  // Every hit within `maxDistance`, nearest first, ties in creation order.
  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                     float maxDistance = kInfiniteDistance, uint32_t layerMask = kAllLayers);
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfiniteDistance,
                                     uint32_t layerMask = kAllLayers);

  // Whether two colliders' shapes overlap where they are now (touching counts), whatever
  // their trigger flags and activity.
  static bool Overlap(const Collider& a, const Collider& b);
  // MarkMoved on every collider of `root` and its subtree.
  static void MarkMoved(SceneObject& root);

  // Contacts as of the last trigger step.
  size_t contactCount() const;
  bool InContact(const Collider& a, const Collider& b) const;

  // The trigger step; the frame loop calls it.
  void Step();

 private:
  friend class Collider;
  struct State;
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Moved(Collider& collider);
  void EndContactsOf(Collider& collider);

  Engine& engine_;
  int handler_ = 0;
  std::unique_ptr<State> state_;
};

}  // namespace platform
