#pragma once
// The segmented body that characters are built from: a fixed set of named segments, each a
// child object of its parent segment, with the joint positions of the rest stance. The
// character prefab builds its bone objects from this table, the renderer sizes the bare
// body parts from it and the clips pose it, so all three agree.
//
// Axes as everywhere (scene.h): y up, the body faces +z and its right is +x, so its left
// side (the ...L segments) is at -x. The feet stand on y = 0 of the body's frame. A
// segment's rest rotation is identity: a pose's rotation of a segment is its local rotation.
#include <array>
#include <cstddef>
#include <string_view>

#include <glm/glm.hpp>

namespace platform {

class SceneObject;

enum class BodySegment {
  Hips,  // the root of the skeleton; carries the whole body's height and turn
  Torso,
  Head,
  UpperArmL,
  LowerArmL,
  UpperArmR,
  LowerArmR,
  UpperLegL,
  LowerLegL,
  UpperLegR,
  LowerLegR,
  FootL,
  FootR,
};
inline constexpr size_t kBodySegmentCount = 13;

struct BodySegmentLayout {
  std::string_view name;  // the bone object's name
  int parent;             // index of the parent segment; -1 for the hips
  glm::vec3 restOffset;   // the joint in the parent's frame (the hips' in the body's frame)
  // The bare part hung on the bone: a unit mesh of the renderer's kinds, scaled by `size`,
  // centred at `center` in the bone's frame, and tapered by `taper` (renderer.h).
  std::string_view mesh;
  glm::vec3 size;
  glm::vec3 center;
  float taper = 1.0f;
};

// Indexed by BodySegment; parents come before their children.
extern const std::array<BodySegmentLayout, kBodySegmentCount> kBodyLayout;

inline constexpr size_t Index(BodySegment segment) { return static_cast<size_t>(segment); }
inline const BodySegmentLayout& LayoutOf(BodySegment segment) { return kBodyLayout[Index(segment)]; }

// Lengths the clips need to keep feet on the ground.
inline constexpr float kUpperLegLength = 0.36f;
inline constexpr float kLowerLegLength = 0.36f;
inline constexpr float kUpperArmLength = 0.2f;
inline constexpr float kLowerArmLength = 0.2f;

// The segment with this bone name, or false.
bool FindBodySegment(std::string_view name, BodySegment& out);

// The rest position of a segment's joint in the body's frame.
glm::vec3 RestPositionInBody(BodySegment segment);

// Adds empty bone objects for every segment under `parent`, nested and placed at their
// rest offsets (children of a live object are made through its engine, children of a
// template as template objects). Returns the hips.
SceneObject* BuildBodySkeleton(SceneObject& parent);

}  // namespace platform
