#pragma once
// Keeps a part of a worn item on one bone of the body that wears it: a sleeve on the upper
// arm, a trouser leg on the shin. The item hangs at one attachment point and moves with
// that; each frame, once the rig has posed the bones, the part is put where its bone carries
// it. The body is found through its rig: the nearest object above the part that carries a
// BodyRig or has a child that does. With no body above it (an item on a shelf) the part
// stays where its template put it.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/body_layout.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene.h"

namespace platform {

class BoneFollower : public Cloneable<BoneFollower> {
 public:
  BodySegment segment = BodySegment::Torso;
  // Where the part sits in the bone's frame.
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};

  void LateUpdate() override;

  // The bone followed, once found.
  SceneObject* bone() const { return bone_.get(); }

 private:
  Ref<SceneObject> bone_;
  const SceneObject* searchedFrom_ = nullptr;  // the parent the last search started from
};

}  // namespace platform
