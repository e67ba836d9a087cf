// The generated shapes, as the vertex shader sizes them (ShapeVertex mirrors it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/window/unit_meshes.h"

using platform::BuildUnitMesh;
using platform::MeshKind;
using platform::ShapeVertex;
using platform::ShapingOf;

namespace {

// The facing and triangle-count tests loop over this list, so a new kind needs adding here or they
// pass without looking at it.
constexpr MeshKind kAllKinds[] = {MeshKind::Box,     MeshKind::Sphere, MeshKind::Cylinder, MeshKind::Cone,
                                  MeshKind::Capsule, MeshKind::Torus,  MeshKind::Disc,     MeshKind::Quad};

// The limits start inside out, so the first point sets both. A mesh without vertices keeps min at
// 1e9 and max at -1e9, which fails the extent checks instead of passing as a shape of no size.
struct Bounds {
  glm::vec3 min{1e9f};
  glm::vec3 max{-1e9f};
};

// Measures the vertices after ShapeVertex has sized them, not the raw unit mesh, so the bounds are
// in the same units as `size`. No taper is passed.
Bounds BoundsAt(MeshKind kind, int detail, const glm::vec3& size) {
  Bounds b;
  for (const platform::MeshVertex& v : BuildUnitMesh(kind, detail).vertices) {
    const glm::vec3 p = ShapeVertex(ShapingOf(kind), v, size);
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

// Checks both ends of an axis against the same half, so a shape of the right size but off its
// centre fails too.
void ExpectHalfExtents(const Bounds& b, const glm::vec3& half, float tolerance) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(b.max[i], half[i], tolerance) << "axis " << i;
    EXPECT_NEAR(b.min[i], -half[i], tolerance) << "axis " << i;
  }
}

}  // namespace

TEST(UnitMeshes, NamesRoundTripAndUnknownNamesAreRefused) {
  for (MeshKind kind : kAllKinds) {
    // Starting at Box means the comparison alone proves nothing for Box itself; the returned true
    // covers that case.
    MeshKind back = MeshKind::Box;
    ASSERT_TRUE(platform::MeshKindFromName(platform::MeshKindName(kind), back)) << platform::MeshKindName(kind);
    EXPECT_EQ(back, kind);
  }
  // Starts at a kind that neither refused name could stand for, so the last check shows a failed
  // lookup leaves the caller's value alone. "Box" with a capital is refused because the match is
  // case-sensitive.
  MeshKind out = MeshKind::Sphere;
  EXPECT_FALSE(platform::MeshKindFromName("pyramid", out));
  EXPECT_FALSE(platform::MeshKindFromName("Box", out));
  EXPECT_EQ(out, MeshKind::Sphere);
}

TEST(UnitMeshes, EveryTriangleFacesOutOfItsShape) {
  // Convex shapes: a face's normal points away from the centre. The torus: away from the
  // ring through the middle of its tube.
  for (MeshKind kind : kAllKinds) {
    // A flat shape through the origin has its centroids in its own plane, so the dot product below
    // would be zero whichever way it faced.
    if (platform::IsDoubleSided(kind)) continue;  // flat, seen from both sides: below
    for (int detail = 0; detail < platform::kMeshDetailLevels; ++detail) {
      SCOPED_TRACE(std::string(platform::MeshKindName(kind)) + " detail " + std::to_string(detail));
      // The torus takes its tube's thickness from the third size, here 0.2. The other kinds get
      // three unequal sizes, so the winding is tested on a stretched shape too.
      const glm::vec3 size = kind == MeshKind::Torus ? glm::vec3(1.0f, 1.0f, 0.2f) : glm::vec3(0.6f, 1.4f, 0.8f);
      const platform::MeshData mesh = BuildUnitMesh(kind, detail);
      // With no triangles the loop below would not run and the test would pass on an empty mesh.
      ASSERT_GT(mesh.triangles(), 0u);
      int inward = 0;
      for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const auto at = [&](size_t k) { return ShapeVertex(ShapingOf(kind), mesh.vertices[mesh.indices[t + k]], size); };
        const glm::vec3 a = at(0), b = at(1), c = at(2);
        const glm::vec3 centroid = (a + b + c) / 3.0f;
        glm::vec3 inside(0.0f);
        if (kind == MeshKind::Torus) {
          // The ring through the tube's middle is the outer size less one tube thickness: 1.0 -
          // 0.2 = 0.8 across. Dividing by that makes an oval ring a unit circle, where the nearest
          // direction is a plain normalize; multiplying back puts the point on the ring, here 0.4
          // from the centre.
          const glm::vec2 ring(centroid.x / (size.x - size.z), centroid.z / (size.y - size.z));
          const glm::vec2 onRing = glm::normalize(ring) * 0.5f;
          inside = {onRing.x * (size.x - size.z), 0.0f, onRing.y * (size.y - size.z)};
        }
        // The cross product points out of a triangle wound counter-clockwise as seen from outside.
        // Zero counts as a failure as well, so a triangle collapsed to a line or point is caught
        // here.
        if (glm::dot(glm::cross(b - a, c - a), centroid - inside) <= 0.0f) ++inward;
      }
      EXPECT_EQ(inward, 0);
    }
  }
}

TEST(UnitMeshes, FlatShapesFaceTheWayTheirNormalsSay) {
  for (MeshKind kind : {MeshKind::Disc, MeshKind::Quad}) {
    SCOPED_TRACE(platform::MeshKindName(kind));
    // Works on the raw unit positions, since sizing is not the question here: the winding has to
    // agree with the stored normal of the triangle's first vertex.
    const platform::MeshData mesh = BuildUnitMesh(kind, 0);
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
      const platform::MeshVertex& a = mesh.vertices[mesh.indices[t]];
      const platform::MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
      const platform::MeshVertex& c = mesh.vertices[mesh.indices[t + 2]];
      EXPECT_GT(glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal), 0.0f);
    }
  }
  EXPECT_TRUE(platform::IsDoubleSided(MeshKind::Disc));
  EXPECT_FALSE(platform::IsDoubleSided(MeshKind::Cylinder));
}

TEST(UnitMeshes, ShapesFillTheirSize) {
  constexpr float kTolerance = 1e-4f;
  const glm::vec3 size(0.4f, 1.2f, 0.6f);
  // The capsule and the torus are missing because their sizes mean something else; they have tests
  // of their own below.
  for (MeshKind kind : {MeshKind::Box, MeshKind::Sphere, MeshKind::Cylinder, MeshKind::Cone}) {
    SCOPED_TRACE(platform::MeshKindName(kind));
    // The widest ring of a round shape may miss the size by the polygon's sag.
    const float sag = kind == MeshKind::Box ? kTolerance : 0.02f;
    const Bounds b = BoundsAt(kind, 0, size);
    // The height is held to the tight tolerance even for round shapes, as their tops and bottoms
    // reach it exactly. The sag applies to x and z, where a polygon's flat side may fall short of
    // the circle.
    EXPECT_NEAR(b.max.y, size.y * 0.5f, kTolerance);
    EXPECT_NEAR(b.min.y, -size.y * 0.5f, kTolerance);
    EXPECT_NEAR(b.max.x, size.x * 0.5f, sag);
    EXPECT_NEAR(b.max.z, size.z * 0.5f, sag);
  }
  {
    SCOPED_TRACE("quad");
    const Bounds b = BoundsAt(MeshKind::Quad, 0, size);
    // The quad stands in the xy plane, so the z size of 0.6 must have no effect.
    ExpectHalfExtents(b, {size.x * 0.5f, size.y * 0.5f, 0.0f}, kTolerance);
  }
  {
    SCOPED_TRACE("disc");
    const Bounds b = BoundsAt(MeshKind::Disc, 0, size);
    // The disc lies in the xz plane: the y size of 1.2 is ignored, and the loose tolerance allows
    // for the rim's sag.
    ExpectHalfExtents(b, {size.x * 0.5f, 0.0f, size.z * 0.5f}, 0.02f);
  }
}

TEST(UnitMeshes, CapsuleEndsStayRoundWhateverItsLength) {
  // A long thin arm: the ends are half-spheres of the arm's width, the straight part between.
  const glm::vec3 size(0.1f, 0.5f, 0.1f);
  const Bounds b = BoundsAt(MeshKind::Capsule, 0, size);
  ExpectHalfExtents(b, size * 0.5f, 0.002f);  // round sides sag between their vertices
  for (const platform::MeshVertex& v : BuildUnitMesh(MeshKind::Capsule, 0).vertices) {
    const glm::vec3 p = ShapeVertex(ShapingOf(MeshKind::Capsule), v, size);
    // The end spheres have half the width as radius, 0.05, so their centres sit at 0.25 - 0.05 =
    // 0.2 from the middle. The vertex's stretch picks the end: 1 gives y = 0.2 and -1 gives y =
    // -0.2.
    const glm::vec3 endCentre(0.0f, v.stretch * (0.25f - 0.05f), 0.0f);
    EXPECT_NEAR(glm::length(p - endCentre), 0.05f, 1e-4f) << "every vertex lies on its end's sphere";
  }
  // Shorter than wide, it is a squashed ball with no straight part.
  ExpectHalfExtents(BoundsAt(MeshKind::Capsule, 0, {0.4f, 0.2f, 0.4f}), {0.2f, 0.1f, 0.2f}, 0.005f);
}

TEST(UnitMeshes, TorusLiesFlatWithItsTubeAsThickAsTheThirdSize) {
  // A belt 0.2 across and 0.03 thick: its hole along y.
  const Bounds b = BoundsAt(MeshKind::Torus, 0, {0.2f, 0.2f, 0.03f});
  ExpectHalfExtents(b, {0.1f, 0.015f, 0.1f}, 0.001f);
  // An oval ring: width from x, depth from y.
  const Bounds oval = BoundsAt(MeshKind::Torus, 0, {0.4f, 0.2f, 0.02f});
  EXPECT_NEAR(oval.max.x, 0.2f, 1e-4f);
  EXPECT_NEAR(oval.max.z, 0.1f, 1e-3f);
}

TEST(UnitMeshes, FewerTrianglesFurtherDown) {
  for (MeshKind kind : kAllKinds) {
    SCOPED_TRACE(platform::MeshKindName(kind));
    // Detail 0 is the finest level. Comparing with the level before, not with level 0, demands a
    // drop at each step.
    size_t previous = BuildUnitMesh(kind, 0).triangles();
    for (int detail = 1; detail < platform::kMeshDetailLevels; ++detail) {
      const size_t now = BuildUnitMesh(kind, detail).triangles();
      // Flat-sided shapes have no curve to simplify, so their count must stay the same.
      if (kind == MeshKind::Box || kind == MeshKind::Quad) {
        EXPECT_EQ(now, previous);
      } else {
        EXPECT_LT(now, previous) << "detail " << detail;
      }
      previous = now;
    }
  }
  EXPECT_LE(BuildUnitMesh(MeshKind::Sphere, platform::kMeshDetailLevels - 1).triangles(), 48u)
      << "a far-off part stays a handful of triangles";
}

TEST(UnitMeshes, ATaperNarrowsOrWidensTheTopKeepsTheBottomAndStillFacesOut) {
  const glm::vec3 size(0.4f, 0.6f, 0.3f);
  for (MeshKind kind : {MeshKind::Cylinder, MeshKind::Capsule, MeshKind::Box, MeshKind::Sphere}) {
    for (float taper : {0.5f, 1.6f}) {
      SCOPED_TRACE(std::string(platform::MeshKindName(kind)) + " tapered " + std::to_string(taper));
      const platform::MeshData mesh = BuildUnitMesh(kind, 1);
      // Start at zero and grow to the widest vertex found at the bottom and at the top.
      float bottomX = 0.0f, topX = 0.0f;
      int disagreeing = 0;
      for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        glm::vec3 p[3], n[3];
        for (int k = 0; k < 3; ++k) p[k] = ShapeVertex(ShapingOf(kind), mesh.vertices[mesh.indices[t + k]], size, &n[k], taper);
        // The face's own normal and the vertices' agree (the lighting follows the taper).
        const glm::vec3 face = glm::cross(p[1] - p[0], p[2] - p[0]);
        // A triangle with almost no area has no usable direction, so it is left out instead of
        // counted as disagreeing. The sum of the three vertex normals stands for the side the
        // lighting sees.
        if (glm::dot(face, face) > 1e-12f && glm::dot(face, n[0] + n[1] + n[2]) <= 0.0f) ++disagreeing;
      }
      for (const platform::MeshVertex& v : mesh.vertices) {
        const glm::vec3 p = ShapeVertex(ShapingOf(kind), v, size, nullptr, taper);
        // Just the vertices within 1e-4 of the lowest or highest point count. On a sphere or
        // capsule those are near the pole and tell nothing of the width, which is why the widths
        // are checked for the cylinder and box alone.
        if (p.y < -0.5f * size.y + 1e-4f) bottomX = std::max(bottomX, std::abs(p.x));
        if (p.y > 0.5f * size.y - 1e-4f) topX = std::max(topX, std::abs(p.x));
      }
      EXPECT_EQ(disagreeing, 0);
      if (kind == MeshKind::Cylinder || kind == MeshKind::Box) {
        EXPECT_NEAR(bottomX, 0.5f * size.x, 1e-4f);
        // Half of 0.4 is 0.2, so a taper of 0.5 gives a top reaching 0.1 and one of 1.6 gives
        // 0.32, while the bottom stays at 0.2.
        EXPECT_NEAR(topX, 0.5f * size.x * taper, 1e-4f);
      }
    }
  }
  // The torus keeps its shape, and a taper past what the shader draws is kept to it.
  const platform::MeshVertex v = BuildUnitMesh(MeshKind::Torus, 1).vertices[3];
  // Compared exactly, not nearly: the taper must not enter the torus's sums at all.
  EXPECT_EQ(ShapeVertex(ShapingOf(MeshKind::Torus), v, size, nullptr, 0.3f), ShapeVertex(ShapingOf(MeshKind::Torus), v, size));
  EXPECT_EQ(platform::DrawnTaper(9.0f), 4.0f);
  // Not-a-number falls back to 1, which is no taper, so a bad value cannot spread into the
  // vertices.
  EXPECT_EQ(platform::DrawnTaper(std::nanf("")), 1.0f);
  // A top twice as wide reaches further from the centre, so the bound has to grow with the taper
  // or it would no longer enclose the shape.
  EXPECT_GT(platform::BoundingRadius(MeshKind::Cylinder, size, 2.0f), platform::BoundingRadius(MeshKind::Cylinder, size));
}
