/*
 * Builds indexed triangle meshes of simple solids at unit size and later stretches their vertices
 * to a requested size. BuildUnitMesh picks a shape function and its segment counts; that function
 * feeds vertices and triangles to a Builder, which settles the winding and hands over the finished
 * mesh. ShapeVertex then turns one stored vertex into its place and normal at a real size, with an
 * optional taper. Builder calls the same ShapeVertex to judge which way a triangle faces, so a
 * change to the shaping rules also affects how the meshes are built.
 */
#include "platform/window/unit_meshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct KindName {
  MeshKind kind;
  std::string_view name;
};
// MeshKindName indexes this table by the enum's value, so the entries must stand in the enum's
// order. A missing entry would still compile and leave an empty name at the end.
constexpr std::array<KindName, kMeshKindCount> kKindNames = {{
    {MeshKind::Box, "box"},
    {MeshKind::Sphere, "sphere"},
    {MeshKind::Cylinder, "cylinder"},
    {MeshKind::Cone, "cone"},
    {MeshKind::Capsule, "capsule"},
    {MeshKind::Torus, "torus"},
    {MeshKind::Disc, "disc"},
    {MeshKind::Quad, "quad"},
}};

// Builds a shape and makes every triangle face outwards, judged at a size where the shape
// is well formed (a capsule's unit data alone has no straight part, a torus's no tube).
class Builder {
 public:
  // The reference size serves the facing test alone; the stored vertices stay in unit form.
  Builder(MeshShaping shaping, glm::vec3 referenceSize) : shaping_(shaping), reference_(referenceSize) {}

  // Returns the new vertex's index. Indices are 16 bits wide, so a mesh must stay within 65536
  // vertices; the largest built here, the finest sphere, has 21 * 13 = 273.
  uint16_t Vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv, float stretch = 0.0f) {
    mesh_.vertices.push_back({position, normal, uv, stretch});
    return static_cast<uint16_t>(mesh_.vertices.size() - 1);
  }

  // Callers may pass the corners in either order: the cross product is compared with the sum of
  // the three vertex normals, and two corners are swapped if they disagree. The vertices must
  // therefore already be added, with normals that point outwards.
  void Triangle(uint16_t a, uint16_t b, uint16_t c) {
    const glm::vec3 pa = ShapeVertex(shaping_, mesh_.vertices[a], reference_);
    const glm::vec3 pb = ShapeVertex(shaping_, mesh_.vertices[b], reference_);
    const glm::vec3 pc = ShapeVertex(shaping_, mesh_.vertices[c], reference_);
    const glm::vec3 face = glm::cross(pb - pa, pc - pa);
    if (glm::dot(face, face) < 1e-14f) return;  // a pole's sliver
    const glm::vec3 outward = mesh_.vertices[a].normal + mesh_.vertices[b].normal + mesh_.vertices[c].normal;
    if (glm::dot(face, outward) < 0.0f) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }

  // The corners must run around the outline, since the split follows the diagonal from a to c. If
  // one edge has shrunk to a point, one half is dropped and the other remains.
  void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // Moves the mesh out, so this must be the last call on a builder.
  MeshData Take() { return std::move(mesh_); }

 private:
  MeshShaping shaping_;
  glm::vec3 reference_;
  MeshData mesh_;
};

// Around the y axis: u = 0 and 1 at the back (-z), 0.5 at the front (+z), growing towards
// -x so that it reads left to right from the front.
glm::vec3 AroundY(float u) {
  const float theta = kPi * (1.0f - 2.0f * u);
  return {std::sin(theta), 0.0f, std::cos(theta)};
}

MeshData Box() {
  Builder b(MeshShaping::Scaled, glm::vec3(1.0f));
  struct Face {
    glm::vec3 normal, right, up;
  };
  const Face faces[] = {
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {-1, 0, 0}, {0, 0, 1}},
  };
  // Each face gets four vertices of its own, 24 in all, because a corner shared between faces
  // could hold just one normal and the edges would look rounded.
  for (const Face& f : faces) {
    const glm::vec3 c = f.normal * 0.5f;
    const uint16_t a = b.Vertex(c - 0.5f * f.right - 0.5f * f.up, f.normal, {0, 0});
    const uint16_t r = b.Vertex(c + 0.5f * f.right - 0.5f * f.up, f.normal, {1, 0});
    const uint16_t t = b.Vertex(c + 0.5f * f.right + 0.5f * f.up, f.normal, {1, 1});
    const uint16_t l = b.Vertex(c - 0.5f * f.right + 0.5f * f.up, f.normal, {0, 1});
    b.Quad(a, r, t, l);
  }
  return b.Take();
}

MeshData Sphere(int segments, int rings) {
  Builder b(MeshShaping::Scaled, glm::vec3(1.0f));
  for (int i = 0; i <= rings; ++i) {
    const float v = static_cast<float>(i) / static_cast<float>(rings);
    const float phi = kPi * (v - 0.5f);
    // The last column repeats the first one's position with u = 1 instead of 0. Without it the
    // final strip would run the texture backwards from nearly 1 to 0.
    for (int j = 0; j <= segments; ++j) {
      const float u = static_cast<float>(j) / static_cast<float>(segments);
      const glm::vec3 n = AroundY(u) * std::cos(phi) + glm::vec3(0.0f, std::sin(phi), 0.0f);
      b.Vertex(n * 0.5f, n, {u, v});
    }
  }
  const int row = segments + 1;
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      const auto at = [&](int r, int c) { return static_cast<uint16_t>(r * row + c); };
      // In the bottom and top rows one edge of each quad lies on a pole, so Triangle keeps one
      // half: 20 segments and 12 rings give 480 - 40 = 440 triangles.
      b.Quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
    }
  return b.Take();
}

// A flat round face at height y facing up (+1) or down (-1), seen with +x to the right from
// above and -x to the right from below.
void Cap(Builder& b, int segments, float y, float facing) {
  const glm::vec3 n(0.0f, facing, 0.0f);
  auto uvOf = [facing](const glm::vec3& p) { return glm::vec2(0.5f + facing * p.x, 0.5f + p.z); };
  const glm::vec3 centre(0.0f, y, 0.0f);
  const uint16_t c = b.Vertex(centre, n, uvOf(centre));
  uint16_t previous = 0;
  for (int j = 0; j <= segments; ++j) {
    const glm::vec3 p = AroundY(static_cast<float>(j) / static_cast<float>(segments)) * 0.5f + centre;
    const uint16_t v = b.Vertex(p, n, uvOf(p));
    // The first rim point has no predecessor; from the second on, each closes a slice with the
    // centre.
    if (j > 0) b.Triangle(c, previous, v);
    previous = v;
  }
}

MeshData Cylinder(int segments) {
  Builder b(MeshShaping::Scaled, glm::vec3(1.0f));
  for (int j = 0; j <= segments; ++j) {
    const float u = static_cast<float>(j) / static_cast<float>(segments);
    const glm::vec3 n = AroundY(u);
    b.Vertex(n * 0.5f + glm::vec3(0, -0.5f, 0), n, {u, 0.0f});
    b.Vertex(n * 0.5f + glm::vec3(0, 0.5f, 0), n, {u, 1.0f});
  }
  for (int j = 0; j < segments; ++j) {
    // Vertices were added in pairs, bottom at 2j and top at 2j + 1, so k + 2 and k + 3 are the
    // next pair.
    const auto k = static_cast<uint16_t>(2 * j);
    b.Quad(k, static_cast<uint16_t>(k + 2), static_cast<uint16_t>(k + 3), static_cast<uint16_t>(k + 1));
  }
  Cap(b, segments, 0.5f, 1.0f);
  Cap(b, segments, -0.5f, -1.0f);
  return b.Take();
}

// One flat round face; it is drawn from both sides, so a brim or a floor circle costs a
// quarter of a thin cylinder's triangles.
MeshData Disc(int segments) {
  Builder b(MeshShaping::Scaled, glm::vec3(1.0f));
  Cap(b, segments, 0.0f, 1.0f);
  return b.Take();
}

MeshData Cone(int segments) {
  Builder b(MeshShaping::Scaled, glm::vec3(1.0f));
  // The side's normal leans up by the slope: radius 0.5 over height 1.
  auto slopeNormal = [](float u) { return glm::normalize(AroundY(u) + glm::vec3(0.0f, 0.5f, 0.0f)); };
  for (int j = 0; j < segments; ++j) {
    const float u0 = static_cast<float>(j) / static_cast<float>(segments);
    const float u1 = static_cast<float>(j + 1) / static_cast<float>(segments);
    const float um = 0.5f * (u0 + u1);
    const uint16_t a = b.Vertex(AroundY(u0) * 0.5f + glm::vec3(0, -0.5f, 0), slopeNormal(u0), {u0, 0.0f});
    const uint16_t c = b.Vertex(AroundY(u1) * 0.5f + glm::vec3(0, -0.5f, 0), slopeNormal(u1), {u1, 0.0f});
    // Each slice has a separate tip vertex, with the normal and u of the slice's middle. A single
    // shared tip could not face all the way round.
    const uint16_t tip = b.Vertex({0.0f, 0.5f, 0.0f}, slopeNormal(um), {um, 1.0f});
    b.Triangle(a, c, tip);
  }
  Cap(b, segments, -0.5f, -1.0f);
  return b.Take();
}

MeshData Capsule(int segments, int capRings) {
  // At size (1, 3, 1) the end caps have radius 0.5 and their equators sit at y = -1 and 1. In unit
  // data both equators coincide, and the straight part's triangles would be dropped as slivers.
  Builder b(MeshShaping::Capsule, glm::vec3(1.0f, 3.0f, 1.0f));
  // Rings from the bottom pole to the top pole; the equator twice, once for each end, with
  // the straight part between the two.
  struct Ring {
    float phi;
    float stretch;
    float v;
  };
  std::vector<Ring> ringList;
  // There are 2 * capRings + 2 rings and so one step fewer between them. With 4 cap rings, v runs
  // 0 to 4/9 over the lower end and 5/9 to 1 over the upper.
  const int total = 2 * capRings + 1;
  for (int i = 0; i <= capRings; ++i)
    ringList.push_back({kPi * 0.5f * (static_cast<float>(i) / static_cast<float>(capRings) - 1.0f), -1.0f,
                        static_cast<float>(i) / static_cast<float>(total)});
  for (int i = 0; i <= capRings; ++i)
    ringList.push_back({kPi * 0.5f * static_cast<float>(i) / static_cast<float>(capRings), 1.0f,
                        static_cast<float>(capRings + 1 + i) / static_cast<float>(total)});
  for (const Ring& ring : ringList)
    for (int j = 0; j <= segments; ++j) {
      const float u = static_cast<float>(j) / static_cast<float>(segments);
      const glm::vec3 n = AroundY(u) * std::cos(ring.phi) + glm::vec3(0.0f, std::sin(ring.phi), 0.0f);
      b.Vertex(n * 0.5f, n, {u, ring.v}, ring.stretch);
    }
  const int row = segments + 1;
  for (size_t i = 0; i + 1 < ringList.size(); ++i)
    for (int j = 0; j < segments; ++j) {
      const auto at = [&](size_t r, int c) { return static_cast<uint16_t>(static_cast<int>(r) * row + c); };
      b.Quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
    }
  return b.Take();
}

MeshData Torus(int segments, int tubeSegments) {
  // At this size the tube is 0.3 thick around a centre circle of radius 0.35, enough to tell the
  // tube's outside from its inside.
  Builder b(MeshShaping::Torus, glm::vec3(1.0f, 1.0f, 0.3f));
  for (int j = 0; j <= segments; ++j) {
    const float u = static_cast<float>(j) / static_cast<float>(segments);
    const glm::vec3 ring = AroundY(u);
    for (int k = 0; k <= tubeSegments; ++k) {
      const float v = static_cast<float>(k) / static_cast<float>(tubeSegments);
      const float phi = 2.0f * kPi * v;
      const glm::vec3 n = ring * std::cos(phi) + glm::vec3(0.0f, std::sin(phi), 0.0f);
      // The position is just the point on the centre circle, the same for the whole tube section;
      // the normal carries the direction in which ShapedVertex pushes the surface out.
      b.Vertex(ring * 0.5f, n, {u, v});
    }
  }
  const int row = tubeSegments + 1;
  for (int j = 0; j < segments; ++j)
    for (int k = 0; k < tubeSegments; ++k) {
      const auto at = [&](int r, int c) { return static_cast<uint16_t>(r * row + c); };
      b.Quad(at(j, k), at(j + 1, k), at(j + 1, k + 1), at(j, k + 1));
    }
  return b.Take();
}

MeshData Quad() {
  Builder b(MeshShaping::Scaled, glm::vec3(1.0f));
  const glm::vec3 n(0.0f, 0.0f, -1.0f);
  const uint16_t a = b.Vertex({-0.5f, -0.5f, 0.0f}, n, {0, 0});
  const uint16_t r = b.Vertex({0.5f, -0.5f, 0.0f}, n, {1, 0});
  const uint16_t t = b.Vertex({0.5f, 0.5f, 0.0f}, n, {1, 1});
  const uint16_t l = b.Vertex({-0.5f, 0.5f, 0.0f}, n, {0, 1});
  b.Quad(a, r, t, l);
  return b.Take();
}

}  // namespace

// The match is exact, case included. On failure `out` is left as it was.
bool MeshKindFromName(std::string_view name, MeshKind& out) {
  for (const KindName& k : kKindNames)
    if (k.name == name) {
      out = k.kind;
      return true;
    }
  return false;
}

std::string_view MeshKindName(MeshKind kind) { return kKindNames[static_cast<size_t>(kind)].name; }

// Must agree with the shaping each shape function gives its Builder, or the winding is judged on a
// different form from the one drawn.
MeshShaping ShapingOf(MeshKind kind) {
  switch (kind) {
    case MeshKind::Capsule:
      return MeshShaping::Capsule;
    case MeshKind::Torus:
      return MeshShaping::Torus;
    default:
      return MeshShaping::Scaled;
  }
}

bool IsDoubleSided(MeshKind kind) { return kind == MeshKind::Quad || kind == MeshKind::Disc; }

MeshData BuildUnitMesh(MeshKind kind, int detail) {
  // Level 0 is the finest, and a detail out of range takes the nearest level. Box and quad look
  // the same at each level.
  const int level = std::clamp(detail, 0, kMeshDetailLevels - 1);
  static constexpr int kRound[kMeshDetailLevels] = {20, 12, 8, 6};
  switch (kind) {
    case MeshKind::Box:
      return Box();
    case MeshKind::Sphere: {
      static constexpr int kRings[kMeshDetailLevels] = {12, 7, 5, 4};
      return Sphere(kRound[level], kRings[level]);
    }
    case MeshKind::Cylinder:
      return Cylinder(kRound[level]);
    case MeshKind::Disc:
      return Disc(kRound[level]);
    case MeshKind::Cone:
      return Cone(kRound[level]);
    case MeshKind::Capsule: {
      static constexpr int kAround[kMeshDetailLevels] = {16, 10, 8, 6};
      static constexpr int kCap[kMeshDetailLevels] = {4, 3, 2, 1};
      return Capsule(kAround[level], kCap[level]);
    }
    case MeshKind::Torus: {
      static constexpr int kAround[kMeshDetailLevels] = {24, 14, 9, 6};
      static constexpr int kTube[kMeshDetailLevels] = {8, 6, 4, 3};
      return Torus(kAround[level], kTube[level]);
    }
    case MeshKind::Quad:
      return Quad();
  }
  // Reached when `kind` holds a value outside the enumerators; a box stands in.
  return Box();
}

namespace {

// Positions come from unit data times `size`; `normal` may be null when it is not wanted. Normals
// are not brought back to unit length here, so a caller that needs that must normalize them.
glm::vec3 ShapedVertex(MeshShaping shaping, const MeshVertex& vertex, const glm::vec3& size, glm::vec3* normal) {
  constexpr float kTiny = 1e-6f;
  switch (shaping) {
    case MeshShaping::Capsule: {
      const float radius = 0.5f * std::min(size.x, size.z);
      // The ends stay as tall as their radius until the height runs out: size (2, 1, 2) has radius
      // 1 but cap 0.5, which leaves flattened ends and no straight part.
      const float cap = std::min(radius, 0.5f * size.y);
      const glm::vec3 k(size.x, 2.0f * cap, size.z);
      if (normal) *normal = vertex.normal / glm::max(k, glm::vec3(kTiny));
      return vertex.position * k + glm::vec3(0.0f, vertex.stretch * (0.5f * size.y - cap), 0.0f);
    }
    case MeshShaping::Torus: {
      // Here size.x and size.y are the outer widths along x and z, and size.z is the tube's
      // thickness. The limit stops the tube at the point where the hole closes: (1, 1, 0.8) gives
      // tube 0.5.
      const float tube = std::min(size.z, 0.5f * std::min(size.x, size.y));
      if (normal) *normal = vertex.normal;
      return glm::vec3(vertex.position.x * (size.x - tube), 0.0f, vertex.position.z * (size.y - tube)) +
             vertex.normal * (0.5f * tube);
    }
    case MeshShaping::Scaled:
      break;
  }
  if (normal) {
    // A mirrored size mirrors the normal too; a flat one must not divide by zero.
    glm::vec3 safe = size;
    // A mirrored size keeps its sign unless it is within 1e-6 of zero.
    for (int i = 0; i < 3; ++i)
      if (std::abs(safe[i]) < kTiny) safe[i] = kTiny;
    *normal = vertex.normal / safe;
  }
  return vertex.position * size;
}

}  // namespace

// ShapeVertex and BoundingRadius both use this, so the bound matches the form drawn. NaN and
// infinity count as no taper.
float DrawnTaper(float taper) { return std::isfinite(taper) ? std::clamp(taper, 0.0f, 4.0f) : 1.0f; }

glm::vec3 ShapeVertex(MeshShaping shaping, const MeshVertex& vertex, const glm::vec3& size, glm::vec3* normal, float taper) {
  glm::vec3 p = ShapedVertex(shaping, vertex, size, normal);
  taper = DrawnTaper(taper);
  // A torus ignores taper, and a nearly flat shape has no height to spread it over.
  if (shaping == MeshShaping::Torus || taper == 1.0f || std::abs(size.y) < 1e-6f) return p;
  // x and z scaled by s(y), rising evenly from 1 at the bottom to `taper` at the top; the
  // normal follows through the inverse transpose of that map.
  const float k = (taper - 1.0f) / size.y;
  // With height 2 and taper 0.5, k is -0.25, so s is 0.75 halfway up and 0.5 at the top. The floor
  // keeps the divisions below finite where a taper of 0 closes to a point.
  const float s = std::max(1.0f + k * (p.y + 0.5f * size.y), 1e-4f);
  if (normal) {
    // This needs p.x and p.z before they are scaled, so it must come ahead of the two lines that
    // scale them.
    const glm::vec3 n = *normal;
    *normal = {n.x / s, n.y - k * (p.x * n.x + p.z * n.z) / s, n.z / s};
  }
  p.x *= s;
  p.z *= s;
  return p;
}

// Half the diagonal of the box around the shape, measured from its centre. A taper above 1 widens
// it, while one below 1 leaves the base at full width: size (1, 1, 1) with taper 2 gives 0.5 *
// |(2, 1, 2)| = 1.5.
float BoundingRadius(MeshKind kind, const glm::vec3& size, float taper) {
  const float widen = kind == MeshKind::Torus ? 1.0f : std::max(1.0f, DrawnTaper(taper));
  return 0.5f * glm::length(glm::vec3(size.x * widen, size.y, size.z * widen));
}

}  // namespace platform
