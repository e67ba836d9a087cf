#pragma once
// The renderer's generated shapes, unit sized, as vertex and index lists (no GL here, so the
// shapes are tested alone). The vertex shader sizes them by a renderer's `size`; how it does
// depends on the shape (ShapeVertex below does the same on the CPU):
//   box, sphere, cylinder, cone, disc, quad: scaled by `size` (a unit box is 1 x 1 x 1, the
//     round ones are 1 across and 1 high, centred; a cone's tip is at +y; a disc is a flat
//     round face in the xz plane, so `size.y` does not show; a quad lies in the xy plane,
//     facing -z; discs and quads are seen from both sides);
//   capsule: round ends that stay round: the ends' radius is half the smaller of x and z
//     (at most half the height), the straight part takes the rest of `size.y`;
//   torus: a ring lying flat (its hole along y): `size.x` and `size.y` are its outer width
//     (along x) and depth (along z), `size.z` the tube's thickness.
// Any of them but the torus can then be tapered (renderer.h): across x and z the shape is
// scaled from 1 at its bottom to `taper` at its top.
// Each shape comes in a few levels of detail; the renderer picks one by its size on screen.
//
// Triangles wind so that their cross product (b - a) x (c - a) points out of the shape.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

enum class MeshKind { Box, Sphere, Cylinder, Cone, Capsule, Torus, Disc, Quad };
inline constexpr int kMeshKindCount = 8;

// How the vertex shader applies `size` to a shape (the values are the shader's).
enum class MeshShaping { Scaled = 0, Capsule = 1, Torus = 2 };

// The kind named by a renderer's `mesh`; false for an unknown name.
bool MeshKindFromName(std::string_view name, MeshKind& out);
std::string_view MeshKindName(MeshKind kind);
MeshShaping ShapingOf(MeshKind kind);
bool IsDoubleSided(MeshKind kind);

struct MeshVertex {
  glm::vec3 position;  // the unit shape (a capsule's: its end sphere; a torus's: its centre ring)
  glm::vec3 normal;
  glm::vec2 uv;        // u grows to the right and v upwards as seen from outside
  float stretch;       // a capsule vertex's end: +1 upper, -1 lower; 0 elsewhere
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;  // triangles
  size_t triangles() const { return indices.size() / 3; }
};

// Level 0 is the finest; boxes and quads are the same at every level.
inline constexpr int kMeshDetailLevels = 4;
MeshData BuildUnitMesh(MeshKind kind, int detail);

// Where a vertex ends up at `size` and `taper`, in the renderer's object frame, with its
// (unnormalised) normal: what the vertex shader computes.
glm::vec3 ShapeVertex(MeshShaping shaping, const MeshVertex& vertex, const glm::vec3& size, glm::vec3* normal = nullptr,
                      float taper = 1.0f);

// A taper as drawn: finite, kept to 0..4.
float DrawnTaper(float taper);

// Half the diagonal of the box that holds the shape at `size` and `taper` (a bound for culling).
float BoundingRadius(MeshKind kind, const glm::vec3& size, float taper = 1.0f);

}  // namespace platform
