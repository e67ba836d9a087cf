#pragma once
// Puts a controller's body pose on a character's bone objects: each bone's local rotation,
// and the hips' local position (their rest place moved by the pose, for bounces, jumps and
// sitting). The rig runs in the animation step right after the controllers advance
// (animation_system.h). A bone that is missing or has been destroyed is skipped.
#include <array>

#include "platform/animation/animator.h"
#include "platform/animation/body_layout.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene.h"

namespace platform {

class BodyRig : public Cloneable<BodyRig> {
 public:
  // The controller whose pose is shown; when left empty, the one on the rig's own object.
  Ref<Animator> animator;
  // Indexed by BodySegment.
  std::array<Ref<SceneObject>, kBodySegmentCount> bones;

  // Points the bones at the objects named after the segments under `root` (the first of
  // each name, depth first). Returns whether every segment was found; one line lists the
  // missing ones.
  bool Bind(SceneObject& root);
  Ref<SceneObject>& bone(BodySegment segment) { return bones[Index(segment)]; }

  // Shows the controller's current pose; the animation step calls it.
  void Apply();

  void OnEnable() override;
  void RemapReferences(const CloneMap& map) override;
};

// The rig of the body a worn part hangs on: the nearest object above `part` that carries a
// BodyRig or has a child that does; none for a part on no body (an item on a shelf).
BodyRig* FindRigAbove(const SceneObject& part);

}  // namespace platform
