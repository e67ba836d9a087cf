#include "platform/animation/bone_follower.h"

#include "platform/animation/body_rig.h"

namespace platform {
void BoneFollower::LateUpdate() {
  SceneObject& part = gameObject();
  // Searched once for each place the part hangs; a shelf's copy finds nothing and stays.
  if (!bone_ && searchedFrom_ != part.parent()) {
    searchedFrom_ = part.parent();
    if (BodyRig* rig = FindRigAbove(part)) bone_ = rig->bone(segment);
  }
  const SceneObject* bone = bone_.get();
  if (!bone) return;
  part.SetWorldPosition(bone->TransformPoint(localPosition));
  part.SetWorldRotation(bone->WorldRotation() * localRotation);
}

}  // namespace platform
