#pragma once
// Keeps a held thing hanging from the hand that holds it: each frame, once the rig has posed
// the bones, it stays where the hand carries it but turns upright with the body, facing
// where the hips face (turned `yaw` degrees about its up). A bag then hangs under a raised
// hand instead of pointing along the forearm, up past the face. With no body above it the
// holder keeps the turn it was given.
#include "platform/engine/ref.h"
#include "platform/engine/scene.h"

namespace platform {

class HangingGrip : public Cloneable<HangingGrip> {
 public:
  float yaw = 0.0f;

  void LateUpdate() override;

 private:
  Ref<SceneObject> hips_;
  const SceneObject* searchedFrom_ = nullptr;
};

}  // namespace platform
