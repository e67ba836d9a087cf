#include "platform/animation/bone_follower.h"

#include "platform/animation/body_rig.h"

namespace platform {
namespace {

BodyRig* RigAbove(const SceneObject& part) {
  for (const SceneObject* above = part.parent(); above; above = above->parent()) {
    if (auto* rig = above->GetComponent<BodyRig>()) return rig;
    for (size_t i = 0; i < above->childCount(); ++i)
      if (auto* rig = above->GetChild(i)->GetComponent<BodyRig>()) return rig;
  }
  return nullptr;
}

}  // namespace

void BoneFollower::LateUpdate() {
  SceneObject& part = gameObject();
  // Searched once for each place the part hangs; a shelf's copy finds nothing and stays.
  if (!bone_ && searchedFrom_ != part.parent()) {
    searchedFrom_ = part.parent();
    if (BodyRig* rig = RigAbove(part)) bone_ = rig->bone(segment);
  }
  const SceneObject* bone = bone_.get();
  if (!bone) return;
  part.SetWorldPosition(bone->TransformPoint(localPosition));
  part.SetWorldRotation(bone->WorldRotation() * localRotation);
}

}  // namespace platform
