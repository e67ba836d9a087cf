/*
 * Finds which colliders overlap, tells the components on both sides when a trigger overlap begins,
 * lasts and ends, and answers raycasts. Colliders join a list when enabled and leave it when
 * disabled: static ones keep a stored shape in a ground-plane grid, moving ones are measured anew.
 * Step runs in the Triggers phase: it refreshes the statics, gathers overlapping pairs, merges
 * them into the sorted contact list, then delivers exits, enters and stays in that order. Hooks
 * may change the scene, so delivery works from keys and looks contacts up again. Rays share the
 * statics and the grid, and refresh them first.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/engine.h"
#include "platform/system/log.h"

namespace platform {
namespace {

// Templates may be built off the main thread, so colliders count with an atomic.
std::atomic<uint64_t> nextCreationIndex{1};

// A world transform without the fourth row: cheaper to build and apply than a mat4.
struct Affine {
  // The columns are the local axes as seen from outside, with scale left in; a point p maps to
  // linear * p + translation.
  glm::mat3 linear{1.0f};
  glm::vec3 translation{0.0f};
};

// Scaling the columns makes the scale act before the rotation: with scale (2,1,1) and a quarter
// turn about +y, (1,0,0) goes to (0,0,-2).
Affine LocalAffine(const Transform& t) {
  glm::mat3 m = glm::mat3_cast(t.localRotation);
  m[0] *= t.localScale.x;
  m[1] *= t.localScale.y;
  m[2] *= t.localScale.z;
  return {m, t.localPosition};
}

// Climbs to the root on every call and caches nothing, so the cost grows with depth. A child at x
// 3 under a parent at x 10 with scale 2 lands at 2 * 3 + 10 = 16.
Affine WorldAffine(const SceneObject& object) {
  Affine world = LocalAffine(object.transform);
  for (const SceneObject* p = object.parent(); p; p = p->parent()) {
    const Affine parent = LocalAffine(p->transform);
    world.translation = parent.linear * world.translation + parent.translation;
    world.linear = parent.linear * world.linear;
  }
  return world;
}

// A collider's shape in the world: an oriented box or a sphere, with its bounding box.
struct WorldShape {
  glm::vec3 center{0.0f};
  glm::vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit
  glm::vec3 half{0.0f};                                   // of a box, along `axis`
  float radius = 0;                                       // of a sphere
  Bounds bounds;
  bool sphere = false;
  bool finite = true;  // false for an object sent to infinity (or NaN) by bad arithmetic
};

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Measures the collider from the current transforms. The casts below rely on shape() agreeing with
// the collider's real class.
WorldShape ShapeOf(const Collider& collider) {
  const Affine world = WorldAffine(collider.gameObject());
  WorldShape shape;
  if (collider.shape() == Collider::Shape::Sphere) {
    const auto& sphere = static_cast<const SphereCollider&>(collider);
    shape.sphere = true;
    shape.center = world.linear * sphere.center + world.translation;
    // A sphere stays a sphere under uneven scale by taking the largest factor: radius 0.5 with
    // scale (1,3,2) becomes 1.5.
    const float scale = std::max({glm::length(world.linear[0]), glm::length(world.linear[1]), glm::length(world.linear[2])});
    shape.radius = std::abs(sphere.radius) * scale;
    shape.bounds = {shape.center - glm::vec3(shape.radius), shape.center + glm::vec3(shape.radius)};
    // Any infinity or NaN in the centre or radius ends up in the bounds, so testing these two
    // corners covers the whole shape.
    shape.finite = Finite(shape.bounds.min) && Finite(shape.bounds.max);
    return shape;
  }
  const auto& box = static_cast<const BoxCollider&>(collider);
  shape.center = world.linear * box.center + world.translation;
  glm::vec3 extent(0.0f);
  for (int i = 0; i < 3; ++i) {
    // The vector from the centre to the middle of a face, in world units. Its length is the half
    // size, and its absolute parts add up to the bounding box: a unit box turned 45 degrees about
    // y reaches 0.354 + 0.354, about 0.707, along x.
    const glm::vec3 side = world.linear[i] * (std::abs(box.size[i]) * 0.5f);
    const float length = glm::length(side);
    const float axisLength = glm::length(world.linear[i]);
    shape.half[i] = length;
    // With no length at all, as under a zero scale, neither branch runs and the axis keeps its
    // default unit vector, so nothing is divided by zero.
    if (length > 1e-12f) {
      shape.axis[i] = side / length;
    } else if (axisLength > 1e-12f) {
      shape.axis[i] = world.linear[i] / axisLength;  // a flat box keeps its facing
    }
    extent += glm::abs(side);
  }
  shape.bounds = {shape.center - extent, shape.center + extent};
  shape.finite = Finite(shape.bounds.min) && Finite(shape.bounds.max);
  return shape;
}

// Touching faces count as overlap, and a NaN on either side makes a comparison false, so it
// overlaps nothing.
bool BoundsOverlap(const Bounds& a, const Bounds& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z &&
         b.min.z <= a.max.z;
}

// Separating axes of two oriented boxes: their six face normals and the nine cross
// products of their edges.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
  constexpr float kParallel = 1e-6f;  // keeps near-parallel edges from making a false axis
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // Row i, column j holds how far b's axis j points along a's axis i. All later tests are
      // built from this table instead of from world vectors.
      r[i][j] = glm::dot(a.axis[i], b.axis[j]);
      absR[i][j] = std::abs(r[i][j]) + kParallel;
    }
  }
  const glm::vec3 d = b.center - a.center;
  // The offset between the centres, in a's own frame.
  const float t[3] = {glm::dot(d, a.axis[0]), glm::dot(d, a.axis[1]), glm::dot(d, a.axis[2])};
  for (int i = 0; i < 3; ++i) {
    const float rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
    // One axis with a gap proves the boxes apart, so the first found ends the test. The comparison
    // is strict, so touching boxes overlap. Aligned unit boxes with centres 1.2 apart have a reach
    // of about 0.5 + 0.5 and are separated here.
    if (std::abs(t[i]) > a.half[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
    if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + b.half[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      // The axis is a's edge i crossed with b's edge j, written out through the table. Edge i of a
      // and edge j of b are perpendicular to it and add nothing, so only the other two half sizes
      // of each box appear.
      const float ra = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
      const float rb = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
      if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

bool BoxSphere(const WorldShape& box, const WorldShape& sphere) {
  const glm::vec3 d = sphere.center - box.center;
  glm::vec3 closest = box.center;
  // Clamping the offset along each axis gives the point of the box nearest the sphere's centre; a
  // centre inside the box gives itself and a gap of 0. For half sizes of 1 and a sphere at x 3
  // with radius 1.5, the gap is 2, and 4 > 2.25 means no overlap.
  for (int i = 0; i < 3; ++i) closest += box.axis[i] * std::clamp(glm::dot(d, box.axis[i]), -box.half[i], box.half[i]);
  const glm::vec3 gap = sphere.center - closest;
  return glm::dot(gap, gap) <= sphere.radius * sphere.radius;
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
  // Cheap rejection first; the box against box test below may try fifteen axes.
  if (!BoundsOverlap(a.bounds, b.bounds)) return false;
  if (a.sphere && b.sphere) {
    const glm::vec3 d = a.center - b.center;
    const float r = a.radius + b.radius;
    return glm::dot(d, d) <= r * r;
  }
  // BoxSphere wants the box first, so the arguments swap here.
  if (a.sphere) return BoxSphere(b, a);
  if (b.sphere) return BoxSphere(a, b);
  return BoxBox(a, b);
}

#ifndef NDEBUG
// Compares with a tolerance, because measuring an unmoved object again may round differently.
// Spinning a sphere about its own centre is no change, since its axes stay at their defaults;
// turning a box is one.
bool ShapesClose(const WorldShape& a, const WorldShape& b) {
  constexpr float kTolerance = 1e-4f;
  auto near = [](const glm::vec3& x, const glm::vec3& y) {
    return glm::all(glm::lessThanEqual(glm::abs(x - y), glm::vec3(kTolerance)));
  };
  return near(a.center, b.center) && near(a.half, b.half) && std::abs(a.radius - b.radius) <= kTolerance &&
         near(a.axis[0], b.axis[0]) && near(a.axis[1], b.axis[1]) && near(a.axis[2], b.axis[2]);
}
#endif

struct RayHit {
  float distance;
  glm::vec3 normal;
};

// Entry distance of a ray (unit direction) into a box; 0 from inside.
std::optional<RayHit> RayBox(const glm::vec3& origin, const glm::vec3& direction, const WorldShape& box) {
  const glm::vec3 p = origin - box.center;
  // `near` is the latest entry into a slab so far and `far` the earliest exit; the ray is inside
  // the box only between the two. From x -5 along +x to a box of half size 1 at the origin, the x
  // slab gives 4 and 6, so the hit is at 4.
  float near = -kInfiniteDistance;
  float far = kInfiniteDistance;
  glm::vec3 normal(0.0f);
  for (int i = 0; i < 3; ++i) {
    const float o = glm::dot(p, box.axis[i]);
    const float d = glm::dot(direction, box.axis[i]);
    if (std::abs(d) < 1e-9f) {
      if (std::abs(o) > box.half[i]) return std::nullopt;  // parallel and outside this slab
      continue;
    }
    float t1 = (-box.half[i] - o) / d;
    float t2 = (box.half[i] - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > near) {
      near = t1;
      // The slab entered last is the face that is hit. Its normal points against the ray: moving
      // along +axis, the ray comes in through the face on the negative side.
      normal = d > 0 ? -box.axis[i] : box.axis[i];
    }
    far = std::min(far, t2);
    // Either the slabs are never all crossed at once, or the box lies wholly behind the origin.
    if (near > far || far < 0) return std::nullopt;
  }
  // The origin is in the box or on its surface, where no entry face is meaningful, so the normal
  // simply faces back along the ray.
  if (near <= 0) return RayHit{0, -direction};
  return RayHit{near, normal};
}

std::optional<RayHit> RaySphere(const glm::vec3& origin, const glm::vec3& direction, const WorldShape& sphere) {
  const glm::vec3 m = origin - sphere.center;
  // Squared distance to the centre minus the squared radius: zero or less means the origin is on
  // or in the sphere.
  const float c = glm::dot(m, m) - sphere.radius * sphere.radius;
  if (c <= 0) return RayHit{0, -direction};
  const float b = glm::dot(m, direction);
  if (b > 0) return std::nullopt;  // outside and heading away
  // With a unit direction the quadratic is t*t + 2*b*t + c = 0, so no leading factor is needed.
  // Starting 5 before the centre of a sphere of radius 1: b = -5, c = 24, the discriminant is 1
  // and the smaller root is 5 - 1 = 4.
  const float discriminant = b * b - c;
  if (discriminant < 0) return std::nullopt;
  const float t = -b - std::sqrt(discriminant);
  return RayHit{t, glm::normalize(origin + direction * t - sphere.center)};
}

// Whether a ray (by the inverse of its direction) meets a bounding box within `maxDistance`:
// the cheap first test.
bool RayTouchesBounds(const glm::vec3& origin, const glm::vec3& inverse, float maxDistance, const Bounds& b) {
  // Starting at 0 rejects boxes behind the origin, and starting `far` at the limit rejects those
  // beyond it.
  float near = 0;
  float far = maxDistance;
  for (int i = 0; i < 3; ++i) {
    float t1 = (b.min[i] - origin[i]) * inverse[i];
    float t2 = (b.max[i] - origin[i]) * inverse[i];
    // Zero times infinity: the direction has no part along this axis and the origin lies exactly
    // on a face. Off the faces the infinities work by themselves: both times have the same sign
    // outside the slab, which fails, and opposite signs inside, which limits nothing.
    if (std::isnan(t1) || std::isnan(t2)) {  // along the slab's face: inside when between
      if (origin[i] < b.min[i] || origin[i] > b.max[i]) return false;
      continue;
    }
    if (t1 > t2) std::swap(t1, t2);
    near = std::max(near, t1);
    far = std::min(far, t2);
    if (near > far) return false;
  }
  return true;
}

// Either one marked for destruction is enough to leave the collider out, even while it is still
// listed.
bool Gone(const Collider& c) { return c.destroyPending() || c.gameObject().destroyPending(); }

// Accepts null because a contact's Ref may have lost its collider.
bool Usable(const Collider* c) { return c && !Gone(*c) && c->isActiveAndEnabled(); }

// A collider nowhere in particular meets nothing; it says so once.
bool Placed(Collider& c, const WorldShape& shape, bool& warned) {
  if (shape.finite) return true;
  // Callers pass a flag stored on the collider, so steps that keep meeting the same bad place do
  // not fill the log.
  if (!warned) {
    warned = true;
    log::Error("Physics - the collider of '" + c.gameObject().name + "' is not at a finite place; it meets nothing");
  }
  return false;
}

bool InMask(const SceneObject& object, uint32_t mask) {
  // The range test comes first because shifting by a negative amount or by 32 and more is
  // undefined. Such a layer is in no mask; layer 3 is in a mask with bit value 8.
  return object.layer >= 0 && object.layer < 32 && ((mask >> object.layer) & 1u) != 0;
}

enum class Hook { Enter, Stay, Exit };

// Tells every enabled component of `object` (active ones, except for an end) about `other`.
void Notify(SceneObject& object, Collider& other, Hook hook) {
  if (object.destroyPending()) return;
  const auto& list = object.components();
  const size_t count = list.size();  // components a hook adds hear of the next step
  // Goes by index and checks the size again each time, because a hook may add or remove components
  // and would invalidate iterators.
  for (size_t i = 0; i < count && i < list.size(); ++i) {
    Component* c = list[i].get();
    if (c->destroyPending() || !c->enabled()) continue;
    // An exit still reaches components of an inactive object, since switching the object off can
    // be what ended the contact.
    if (hook != Hook::Exit && !c->isActiveAndEnabled()) continue;
    switch (hook) {
      case Hook::Enter:
        c->OnTriggerEnter(other);
        break;
      case Hook::Stay:
        c->OnTriggerStay(other);
        break;
      case Hook::Exit:
        c->OnTriggerExit(other);
        break;
    }
  }
}

}  // namespace

// ---------------------------------------------------------------- state

struct Physics::State {
  // Does not own the collider; Remove has to take the entry out before the collider goes away.
  struct Entry {
    Collider* collider;
    WorldShape shape;  // of a static collider, kept; of a moving one, this step's
  };
  // Ordering the two indices makes (a, b) and (b, a) the same contact. Sorting by key also makes
  // the order of hooks follow the order of creation rather than the order of the lists.
  struct Key {
    uint64_t first;  // creation indices, first < second
    uint64_t second;
    auto operator<=>(const Key&) const = default;
  };
  // Each side keeps its own record of having heard the enter, because a hook on the first side may
  // disable things before the second is told. Only a side that heard an enter gets an exit.
  struct Contact {
    Key key;
    Ref<Collider> first;
    Ref<Collider> second;
    bool firstEntered = false;
    bool secondEntered = false;
    bool firstNew = false;  // entered at this step: no stay yet
    bool secondNew = false;
    // Scratch for Merge: whether this step's pairs still include the contact.
    bool seen = false;
  };
  struct Pair {
    Key key;
    Collider* first;
    Collider* second;
  };

  // Static colliders bucketed by the cells their bounds cover, on the ground plane (x, z).
  struct Grid {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    float cellX = 1, cellZ = 1;
    int nx = 0, nz = 0;
    std::vector<uint32_t> start;  // nx * nz + 1 offsets into `items`
    std::vector<uint32_t> items;  // indices into the static entries

    // Lays all cells' lists end to end in `items`, by counting first and filling second. Must run
    // again whenever the statics change place or order, since `items` holds their indices.
    void Build(const std::vector<Entry>& entries) {
      nx = nz = 0;
      start.clear();
      items.clear();
      Bounds all;
      float footprint = 0;
      int placed = 0;
      for (const Entry& e : entries) {
        // A static at no finite place stays out of the grid; letting it in would ruin the overall
        // bounds.
        if (!Placed(*e.collider, e.shape, e.collider->warnedPlace_)) continue;
        all.min = placed ? glm::min(all.min, e.shape.bounds.min) : e.shape.bounds.min;
        all.max = placed ? glm::max(all.max, e.shape.bounds.max) : e.shape.bounds.max;
        const glm::vec3 size = e.shape.bounds.size();
        footprint += std::max(size.x, size.z);
        ++placed;
      }
      // nx is still 0 here, which makes Cells answer false for everything.
      if (placed == 0) return;
      // The mean of the larger horizontal sides, so a typical collider covers only a few cells.
      footprint /= static_cast<float>(placed);
      constexpr int kMaxCells = 64;  // per axis
      minX = all.min.x;
      minZ = all.min.z;
      maxX = all.max.x;
      maxZ = all.max.z;
      const float spanX = maxX - minX;
      const float spanZ = maxZ - minZ;
      const float cell = std::max(footprint, 1e-3f);
      auto count = [cell](float span) {
        // A span of 40 with cells of 3 gives ceil(13.3) = 14 cells, then narrowed to 40 / 14,
        // about 2.86, to fit exactly. A span of 1000 would need 334 and is capped at 64.
        return static_cast<int>(std::clamp(std::ceil(span / cell), 1.0f, static_cast<float>(kMaxCells)));
      };
      nx = count(spanX);
      nz = count(spanZ);
      // Keeps the size above zero when all statics lie on one line, as Cells divides by it.
      cellX = std::max(spanX / static_cast<float>(nx), 1e-6f);
      cellZ = std::max(spanZ / static_cast<float>(nz), 1e-6f);
      start.assign(static_cast<size_t>(nx * nz + 1), 0);
      for (int pass = 0; pass < 2; ++pass) {
        std::vector<uint32_t> fill;
        if (pass == 1) {
          // Counts were stored one place to the right, so a running sum turns them into offsets:
          // cells holding 2, 0 and 3 items go from [0,2,0,3] to [0,2,2,5], and cell 2 owns items 2
          // to 4.
          for (size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
          items.resize(start.back());
          // A write position per cell, copied so that `start` keeps the offsets.
          fill.assign(start.begin(), start.end() - 1);
        }
        for (size_t s = 0; s < entries.size(); ++s) {
          int x0 = 0, x1 = -1, z0 = 0, z1 = -1;
          // Both passes must skip the same entries, or the fill would write past the counted
          // places.
          if (!entries[s].shape.finite || !Cells(entries[s].shape.bounds, x0, x1, z0, z1)) continue;
          for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
              const size_t cellIndex = static_cast<size_t>(z * nx + x);
              if (pass == 0) {
                ++start[cellIndex + 1];
              } else {
                items[fill[cellIndex]++] = static_cast<uint32_t>(s);
              }
            }
          }
        }
      }
    }

    // Gives Cast the price of a grid search before it chooses one; 0 when the box misses the grid.
    size_t CellCount(const Bounds& b) const {
      int x0 = 0, x1 = -1, z0 = 0, z1 = -1;
      if (!Cells(b, x0, x1, z0, z1)) return 0;
      return static_cast<size_t>(x1 - x0 + 1) * static_cast<size_t>(z1 - z0 + 1);
    }

    // The cells `b` covers; false when it lies off the grid altogether.
    bool Cells(const Bounds& b, int& x0, int& x1, int& z0, int& z1) const {
      if (nx == 0 || b.max.x < minX || b.min.x > maxX || b.max.z < minZ || b.min.z > maxZ) return false;
      auto cell = [](float v, float origin, float size, int n) {
        const float f = std::floor((v - origin) / size);
        // Parts that stick out fall into the border cells. With 4 cells of 2.5 from 0, the far
        // edge at 10 gives 4, which is held to 3.
        return f >= 0 ? static_cast<int>(std::min(f, static_cast<float>(n - 1))) : 0;  // NaN gives 0
      };
      x0 = cell(b.min.x, minX, cellX, nx);
      x1 = cell(b.max.x, minX, cellX, nx);
      z0 = cell(b.min.z, minZ, cellZ, nz);
      z1 = cell(b.max.z, minZ, cellZ, nz);
      return true;
    }
  };

  // Each collider's slot_ is its index in its list, so moving an entry means updating slot_, and
  // moving one in `statics` also makes the grid stale.
  std::vector<Entry> statics;
  std::vector<Entry> movers;
  Grid grid;
  bool gridStale = false;
  bool anyMoved = false;
  std::vector<uint32_t> visited;  // per static: the query that last saw it
  uint32_t query = 0;

  std::vector<Contact> contacts;  // sorted by key
  std::vector<Pair> pairs;
  // Filled by Merge, delivered and emptied by Step.
  std::vector<Contact> ended;
  std::vector<Key> keys;
  bool stepping = false;
  struct Candidate {
    Collider* collider;
    float distance;
    glm::vec3 normal;
  };
  std::vector<Candidate> candidates;  // of the last ray, kept for its capacity

  // Chooses by the collider's present flag, so the flag must not change while the collider is
  // listed; SetStatic removes it first.
  std::vector<Entry>& ListOf(const Collider& c) { return c.isStatic() ? statics : movers; }

  // Must run before anything reads the stored shapes or the grid. Without a marked move or a
  // changed list, it costs next to nothing outside debug builds.
  void RefreshStatics() {
    if (anyMoved) {
      anyMoved = false;
      for (Entry& e : statics) {
        if (!e.collider->moved_) continue;
        e.collider->moved_ = false;
        e.shape = ShapeOf(*e.collider);
        gridStale = true;
      }
    }
#ifndef NDEBUG
    // Debug builds measure every static again to catch a forgotten MarkMoved. The flag limits this
    // to one report until the collider is next marked; shapes that are not finite are skipped, as
    // a NaN never compares close.
    for (Entry& e : statics) {
      if (e.collider->warnedMoved_ || !e.shape.finite || ShapesClose(e.shape, ShapeOf(*e.collider))) continue;
      e.collider->warnedMoved_ = true;
      log::Error("Physics - the static collider of '" + e.collider->gameObject().name +
                 "' moved without MarkMoved; it is tested where it was");
    }
#endif
    if (gridStale) {
      gridStale = false;
      grid.Build(statics);
      // The marks must match the statics in number, and the counter restarts with them so that no
      // mark equals the first query, 1.
      visited.assign(statics.size(), 0);
      query = 0;
    }
  }

  // Calls `visit` once for each static whose cells `b` touches.
  template <class Visit>
  void ForStaticsNear(const Bounds& b, Visit&& visit) {
    int x0 = 0, x1 = -1, z0 = 0, z1 = -1;
    if (!grid.Cells(b, x0, x1, z0, z1)) return;
    // A new number makes all old marks out of date without clearing them, and lets a static spread
    // over several cells be visited once. `visit` must not start another search, since the number
    // and the marks are shared.
    if (++query == 0) {  // wrapped: forget every mark
      std::fill(visited.begin(), visited.end(), 0);
      query = 1;
    }
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) {
        const size_t cell = static_cast<size_t>(z * grid.nx + x);
        for (uint32_t i = grid.start[cell]; i < grid.start[cell + 1]; ++i) {
          const uint32_t s = grid.items[i];
          if (visited[s] == query) continue;
          visited[s] = query;
          visit(statics[s]);
        }
      }
    }
  }

  static Key KeyOf(const Collider& a, const Collider& b) {
    return {std::min(a.creationIndex(), b.creationIndex()), std::max(a.creationIndex(), b.creationIndex())};
  }
  static Pair MakePair(Collider* a, Collider* b) {
    // Swaps so that `first` is the collider of key.first, which DeliverPhase's sides depend on.
    if (a->creationIndex() > b->creationIndex()) std::swap(a, b);
    return {KeyOf(*a, *b), a, b};
  }

  void GatherPairs() {
    pairs.clear();
    // All shapes are taken before any test, because the inner loop reads those of later movers.
    for (Entry& m : movers) m.shape = ShapeOf(*m.collider);
    // Movers meet statics and later movers, so each pair comes up once and two statics never make
    // a contact.
    for (size_t i = 0; i < movers.size(); ++i) {
      Collider* mover = movers[i].collider;
      const WorldShape& shape = movers[i].shape;
      if (Gone(*mover) || !Placed(*mover, shape, mover->warnedPlace_)) continue;
      ForStaticsNear(shape.bounds, [&](const Entry& s) {
        if (!BoundsOverlap(shape.bounds, s.shape.bounds)) return;  // before touching the collider
        Collider* other = s.collider;
        // At least one of the two must be a trigger.
        if ((!mover->isTrigger && !other->isTrigger) || Gone(*other)) return;
        if (ShapesOverlap(shape, s.shape)) pairs.push_back(MakePair(mover, other));
      });
      for (size_t j = i + 1; j < movers.size(); ++j) {
        Collider* other = movers[j].collider;
        if ((!mover->isTrigger && !other->isTrigger) || Gone(*other)) continue;
        if (ShapesOverlap(shape, movers[j].shape)) pairs.push_back(MakePair(mover, other));
      }
    }
    // Merge appends new contacts in this order and relies on it being sorted.
    std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });
  }

  // The contact of `key` among the first `count` contacts (all of them by default).
  Contact* Find(const Key& key, size_t count = SIZE_MAX) {
    // The result points into `contacts` and is lost once that list changes.
    const auto end = contacts.begin() + static_cast<std::ptrdiff_t>(std::min(count, contacts.size()));
    auto it = std::lower_bound(contacts.begin(), end, key, [](const Contact& c, const Key& k) { return c.key < k; });
    return it != end && it->key == key ? &*it : nullptr;
  }

  // Brings the contact list up to this step's pairs; the ended ones go to `ended`.
  void Merge() {
    for (Contact& c : contacts) {
      c.seen = false;
      c.firstNew = c.secondNew = false;
    }
    // Marks where the old contacts end; new ones are appended behind, out of reach of the
    // searches.
    const size_t before = contacts.size();
    for (const Pair& p : pairs) {
      // Only the old, sorted part is searched; pairs come once each.
      if (Contact* c = Find(p.key, before)) {
        c->seen = true;
      } else {
        Contact fresh;
        fresh.key = p.key;
        fresh.first = Ref<Collider>(p.first);
        fresh.second = Ref<Collider>(p.second);
        fresh.seen = true;
        contacts.push_back(std::move(fresh));
      }
    }
    // Only the old part can hold unseen contacts; the new part is sorted already.
    size_t kept = 0;
    for (size_t i = 0; i < contacts.size(); ++i) {
      // Contacts that found no pair move to `ended`, and the others close the gaps in place
      // without losing their order.
      if (i < before && !contacts[i].seen) {
        ended.push_back(std::move(contacts[i]));
      } else {
        if (kept != i) contacts[kept] = std::move(contacts[i]);
        ++kept;
      }
    }
    // With 5 old contacts, 3 new and 2 ended, kept is 6 and the list still has 8, so 6 - (8 - 5) =
    // 3 old ones remain. The merge joins two sorted runs that meet there.
    const size_t oldKept = kept - (contacts.size() - before);
    contacts.resize(kept);
    std::inplace_merge(contacts.begin(), contacts.begin() + static_cast<std::ptrdiff_t>(oldKept), contacts.end(),
                       [](const Contact& a, const Contact& b) { return a.key < b.key; });
  }

  static void DeliverEnd(Contact& c) {
    Collider* first = c.first.get();
    Collider* second = c.second.get();
    // Without both colliders there is nobody to tell or nobody to name, so the exit is dropped.
    if (!first || !second) return;
    if (c.firstEntered) Notify(first->gameObject(), *second, Hook::Exit);
    if (c.secondEntered) Notify(second->gameObject(), *first, Hook::Exit);
  }

  // Begins (`entering`) or stays of every current contact, by pair.
  void DeliverPhase(bool entering) {
    keys.clear();
    // A snapshot, because a hook that destroys a collider erases contacts from the list being
    // walked.
    for (const Contact& c : contacts) keys.push_back(c.key);
    for (const Key& key : keys) {
      for (int side = 0; side < 2; ++side) {
        // Looked up again for each side: an earlier hook may have switched anything off.
        Contact* c = Find(key);
        if (!c) break;
        Collider* first = c->first.get();
        Collider* second = c->second.get();
        if (!Usable(first) || !Usable(second)) break;
        bool& entered = side == 0 ? c->firstEntered : c->secondEntered;
        bool& fresh = side == 0 ? c->firstNew : c->secondNew;
        Collider& self = side == 0 ? *first : *second;
        Collider& other = side == 0 ? *second : *first;
        if (entering) {
          if (entered) continue;
          // Set before the hook runs: if the hook destroys a collider, EndContactsOf must see that
          // this side entered and owes it an exit. `c` may also be dangling afterwards.
          entered = true;
          fresh = true;
          Notify(self.gameObject(), other, Hook::Enter);
        } else if (entered && !fresh) {
          // A side that entered in this step waits: enter at step 1, stay at step 2, and an exit
          // at step 3 if they have parted by then.
          Notify(self.gameObject(), other, Hook::Stay);
        }
      }
    }
  }

  // Every hit of a ray with a unit direction, unordered.
  void Cast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t mask,
            std::vector<Candidate>& out) {
    // Lets a ray see statics that were added or marked since the last step.
    RefreshStatics();
    // A zero component becomes an infinity here, which RayTouchesBounds is written to handle.
    const glm::vec3 inverse = 1.0f / direction;
    // The bounds test is only a first sieve: a little slack keeps it from rounding away a
    // hit right at the limit.
    const float sieve = maxDistance + 1e-4f * (1.0f + maxDistance);
    // Goes from cheap to dear: bounds, then the state and layer of the collider, then the exact
    // shape. The exact distance is held to the real limit, not to the slack one.
    auto test = [&](Collider* c, const WorldShape& shape) {
      if (!shape.finite || !RayTouchesBounds(origin, inverse, sieve, shape.bounds)) return;
      if (Gone(*c) || !InMask(c->gameObject(), mask)) return;
      const std::optional<RayHit> hit =
          shape.sphere ? RaySphere(origin, direction, shape) : RayBox(origin, direction, shape);
      if (hit && hit->distance <= maxDistance) out.push_back({c, hit->distance, hit->normal});
    };
    // A short ray (the camera's) asks the grid; a long one is cheaper tested against all.
    const Bounds reach{glm::min(origin, origin + direction * sieve), glm::max(origin, origin + direction * sieve)};
    // An infinite reach must take the plain loop, because a zero direction part times infinity is
    // NaN. Otherwise 12 cells against 300 statics asks the grid, and 400 cells would not.
    if (std::isfinite(sieve) && grid.CellCount(reach) <= statics.size()) {
      ForStaticsNear(reach, [&](const Entry& e) { test(e.collider, e.shape); });
    } else {
      for (const Entry& e : statics) test(e.collider, e.shape);
    }
    for (const Entry& e : movers) {
      // A mover's stored shape dates from the last step, so each ray measures it anew; the checks
      // come first to spare climbing the parents for nothing.
      if (!Gone(*e.collider) && InMask(e.collider->gameObject(), mask)) test(e.collider, ShapeOf(*e.collider));
    }
  }
};

// ---------------------------------------------------------------- colliders

Collider::Collider(Shape shape) : shape_(shape), creationIndex_(nextCreationIndex++) {}

// Takes an index of its own, as contacts tell colliders apart by it. The registration (physics_,
// slot_) is not copied; the copy registers itself in OnEnable.
Collider::Collider(const Collider& other)
    : Component(other),
      isTrigger(other.isTrigger),
      shape_(other.shape_),
      static_(other.static_),
      creationIndex_(nextCreationIndex++) {}

void Collider::SetStatic(bool isStatic) {
  if (static_ == isStatic) return;
  // Kept aside because Remove clears physics_. Remove must run under the old flag and Add under
  // the new one, since the flag picks the list.
  Physics* physics = physics_;
  if (physics) physics->Remove(*this);
  static_ = isStatic;
  if (physics) physics->Add(*this);
}

void Collider::MarkMoved() {
  // Moving colliders need no mark: their shapes are taken at every step and ray.
  if (physics_ && static_) physics_->Moved(*this);
}

// Measured from the transforms now, so it may differ from a static's stored shape.
Bounds Collider::bounds() const { return ShapeOf(*this).bounds; }

void Collider::OnEnable() {
  if (Engine* e = engine()) Physics::Of(*e).Add(*this);
}

void Collider::OnDisable() {
  // Contacts stay in the list; the next step finds no pair for them and delivers the exits.
  if (physics_) physics_->Remove(*this);
}

void Collider::OnDestroy() {
  if (Engine* e = engine()) {
    // The exits go out now, while the collider can still be passed to the hooks. Get instead of Of
    // keeps a destruction from creating a Physics.
    if (Physics* physics = e->Get<Physics>()) physics->EndContactsOf(*this);
  }
}

// ---------------------------------------------------------------- physics

Physics& Physics::Of(Engine& engine) {
  return engine.GetOrProvide<Physics>([&] { return std::make_shared<Physics>(engine); });
}

Physics::Physics(Engine& engine) : engine_(engine), state_(std::make_unique<State>()) {
  // The handler holds `this`, so the destructor has to take it back.
  handler_ = engine.AddPhaseHandler(Phase::Triggers, [this] { Step(); });
}

Physics::~Physics() {
  engine_.RemovePhaseHandler(handler_);
  // Colliders may outlive this object; with the pointer cleared, their later OnDisable does
  // nothing.
  for (auto* list : {&state_->statics, &state_->movers})
    for (State::Entry& e : *list) e.collider->physics_ = nullptr;
}

void Physics::Add(Collider& collider) {
  // Enabling twice must not list a collider twice.
  if (collider.physics_) return;
  auto& list = state_->ListOf(collider);
  collider.physics_ = this;
  collider.slot_ = list.size();
  list.push_back({&collider, WorldShape{}});
  if (collider.isStatic()) {
    // Its shape is taken at the next step or ray, so code that makes an object and then
    // places it in the same frame needs no MarkMoved.
    Moved(collider);
    state_->gridStale = true;
  }
}

// Fills the hole with the last entry instead of shifting: taking B from [A,B,C,D] gives [A,D,C],
// and D's slot_ becomes 1. This changes the order, so the grid's indices go stale for statics.
void Physics::Remove(Collider& collider) {
  if (collider.physics_ != this) return;
  auto& list = state_->ListOf(collider);
  const size_t slot = collider.slot_;
  if (slot + 1 != list.size()) {
    list[slot] = list.back();
    list[slot].collider->slot_ = slot;
  }
  list.pop_back();
  collider.physics_ = nullptr;
  if (collider.isStatic()) state_->gridStale = true;
}

// Only marks; RefreshStatics takes the new shape and rebuilds the grid, so many moves in a frame
// cost one rebuild.
void Physics::Moved(Collider& collider) {
  collider.moved_ = true;
  collider.warnedMoved_ = false;
  state_->anyMoved = true;
}

void Physics::MarkMoved(SceneObject& root) {
  root.ForEachInTree([](SceneObject& o) {
    for (Collider* c : o.GetComponents<Collider>()) c->MarkMoved();
  });
}

void Physics::EndContactsOf(Collider& collider) {
  State& s = *state_;
  // The contacts leave the list before any hook runs, since hooks may change the list themselves.
  // Erasing keeps it sorted.
  std::vector<State::Contact> ending;
  for (auto it = s.contacts.begin(); it != s.contacts.end();) {
    if (it->first.get() == &collider || it->second.get() == &collider) {
      ending.push_back(std::move(*it));
      it = s.contacts.erase(it);
    } else {
      ++it;
    }
  }
  for (State::Contact& c : ending) State::DeliverEnd(c);
}

void Physics::Step() {
  State& s = *state_;
  // A hook that causes another step gets nothing, so the lists being delivered are not rebuilt
  // underneath.
  if (s.stepping) return;
  s.stepping = true;
  s.RefreshStatics();
  s.GatherPairs();
  s.Merge();
  // Ends first, so leaving one volume for another reads as an exit, then an entry.
  for (State::Contact& c : s.ended) State::DeliverEnd(c);
  s.ended.clear();
  // Every enter goes out before the first stay.
  s.DeliverPhase(true);
  s.DeliverPhase(false);
  s.stepping = false;
}

size_t Physics::contactCount() const { return state_->contacts.size(); }

// Reports the contact list as the last step left it, less contacts ended by destruction since;
// Overlap measures the shapes now and looks at neither trigger flags nor enabled state.
bool Physics::InContact(const Collider& a, const Collider& b) const {
  return state_->Find(State::KeyOf(a, b)) != nullptr;
}

bool Physics::Overlap(const Collider& a, const Collider& b) { return ShapesOverlap(ShapeOf(a), ShapeOf(b)); }

// ---------------------------------------------------------------- rays

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            uint32_t layerMask) {
  std::vector<RaycastHit> hits;
  const float length = glm::length(direction);
  // Written as negations so that a NaN fails too. A zero direction or a negative distance gives no
  // hits.
  if (!(length > 1e-12f) || !(maxDistance >= 0)) return hits;
  // Makes distances world units: direction (0,0,5) with a limit of 10 reaches 10, not 50.
  const glm::vec3 unit = direction / length;
  std::vector<State::Candidate>& found = state_->candidates;
  found.clear();
  state_->Cast(origin, unit, maxDistance, layerMask, found);
  std::sort(found.begin(), found.end(), [](const State::Candidate& a, const State::Candidate& b) {
    // Equal distances, such as several colliders around the origin all at 0, are settled by
    // creation order to keep the result repeatable.
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->creationIndex() < b.collider->creationIndex();
  });
  hits.reserve(found.size());
  for (const State::Candidate& c : found) {
    hits.push_back({Ref<Collider>(c.collider), Ref<SceneObject>(&c.collider->gameObject()), c.distance,
                    origin + unit * c.distance, c.normal});
  }
  return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask);
}

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                           uint32_t layerMask) {
  const float length = glm::length(direction);
  if (!(length > 1e-12f) || !(maxDistance >= 0)) return std::nullopt;
  const glm::vec3 unit = direction / length;
  std::vector<State::Candidate>& found = state_->candidates;
  found.clear();
  state_->Cast(origin, unit, maxDistance, layerMask, found);
  if (found.empty()) return std::nullopt;
  // A single pass is enough for the nearest hit. The tie rule matches RaycastAll's, so this is the
  // hit that would come first there.
  const State::Candidate* best = &found[0];
  for (const State::Candidate& c : found) {
    if (c.distance < best->distance ||
        (c.distance == best->distance && c.collider->creationIndex() < best->collider->creationIndex()))
      best = &c;
  }
  return RaycastHit{Ref<Collider>(best->collider), Ref<SceneObject>(&best->collider->gameObject()), best->distance,
                    origin + unit * best->distance, best->normal};
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
  return Raycast(ray.origin, ray.direction, maxDistance, layerMask);
}

}  // namespace platform
