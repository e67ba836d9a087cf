/*
 * Finds a character's bones by name and copies an animator's pose onto them. Bind fills the slots
 * that Apply reads, both in segment order; enabling the rig settles its animator and registers it
 * with the animation system. A separate upward search leads worn parts to their body's rig.
 */
#include "platform/animation/body_rig.h"

#include <string>

#include "platform/animation/animation_system.h"
#include "platform/engine/engine.h"
#include "platform/system/log.h"

namespace platform {
namespace {

// The root's own name is never tested, and a child awaiting destruction hides its whole subtree.
SceneObject* FindInTree(SceneObject& root, std::string_view name) {
  for (size_t i = 0; i < root.childCount(); ++i) {
    SceneObject* child = root.GetChild(i);
    if (child->destroyPending()) continue;
    if (child->name == name) return child;
    if (SceneObject* found = FindInTree(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

BodyRig* FindRigAbove(const SceneObject& part) {
  for (const SceneObject* above = part.parent(); above; above = above->parent()) {
    if (auto* rig = above->GetComponent<BodyRig>()) return rig;
    // Looks one level down only; on the first pass this includes the part itself and its siblings.
    for (size_t i = 0; i < above->childCount(); ++i)
      if (auto* rig = above->GetChild(i)->GetComponent<BodyRig>()) return rig;
  }
  return nullptr;
}

bool BodyRig::Bind(SceneObject& root) {
  std::string missing;
  for (size_t i = 0; i < kBodySegmentCount; ++i) {
    SceneObject* found = FindInTree(root, kBodyLayout[i].name);
    // Stored even when null, so binding again clears a slot whose bone is gone.
    bones[i] = Ref<SceneObject>(found);
    if (found) continue;
    if (!missing.empty()) missing += ", ";
    missing += kBodyLayout[i].name;
  }
  if (!missing.empty()) log::Warning("BodyRig - no bone under '" + root.name + "' for " + missing);
  return missing.empty();
}

void BodyRig::Apply() {
  const Animator* source = animator.get();
  if (!source) return;
  const BodyPose& pose = source->pose();
  for (size_t i = 0; i < kBodySegmentCount; ++i) {
    if (SceneObject* bone = bones[i].get()) bone->transform.localRotation = pose.rotations[i];
  }
  // Computed from the rest offset, not added to the current position, so repeated calls don't
  // drift.
  if (SceneObject* hips = bones[Index(BodySegment::Hips)].get())
    hips->transform.localPosition = LayoutOf(BodySegment::Hips).restOffset + pose.hipsOffset;
}

void BodyRig::OnEnable() {
  if (animator.empty()) animator = Ref<Animator>(gameObject().GetComponent<Animator>());
  if (Engine* e = engine()) AnimationSystem::Of(*e).Add(this);
}

void BodyRig::RemapReferences(const CloneMap& map) {
  map.Remap(animator);
  for (auto& bone : bones) map.Remap(bone);
}

}  // namespace platform
