/*
 * Checks that a BoneFollower keeps its object at a fixed offset from a bone it is not parented to,
 * and leaves the object alone when there is no body above it. The first test steps a moving body
 * and, after each step, compares the sleeve with the place worked out from the arm bone; the
 * second uses a shelf with no bones.
 */
#include "platform/animation/bone_follower.h"

#include <gtest/gtest.h>

#include "platform/animation/body_clips.h"
#include "platform/animation/body_rig.h"
#include "platform/engine/engine.h"

using platform::BodySegment;
using platform::SceneObject;

namespace {

constexpr double kFrame = 1.0 / 60;

// A walking body (the rig on a leaf beside the bones, as the character prefab has it), a
// holder on its torso and, under the holder, a sleeve that keeps to the left upper arm.
struct WalkingBody {
  explicit WalkingBody(platform::Engine& engine) {
    SceneObject* root = engine.CreateObject("Character");
    SceneObject* model = engine.CreateObject("Model", root);
    SceneObject* rigObject = engine.CreateObject("Rig", model);
    // The rig object stays inactive until the bones, the controller and the binding are all in
    // place.
    rigObject->SetActive(false);
    platform::BuildBodySkeleton(*model);
    animator = rigObject->AddComponent<platform::Animator>();
    platform::AddBodyStates(*animator);
    rig = rigObject->AddComponent<platform::BodyRig>();
    rig->animator = animator;
    rig->Bind(*model);
    rigObject->SetActive(true);
    // The sleeve hangs below the torso through Holder and Item, not below the arm, so parenting
    // alone would not make it swing.
    SceneObject* holder = engine.CreateObject("Holder", rig->bone(BodySegment::Torso).get());
    holder->transform.localPosition = {0.0f, 0.2f, 0.0f};
    sleeve = engine.CreateObject("Sleeve", engine.CreateObject("Item", holder));
    follower = sleeve->AddComponent<platform::BoneFollower>();
    follower->segment = BodySegment::UpperArmL;
    follower->localPosition = {0.0f, -0.1f, 0.02f};
    follower->localRotation = glm::angleAxis(0.3f, glm::vec3(0.0f, 0.0f, 1.0f));
    animator->SetFloat("Speed", 1.0f);
  }
  platform::Animator* animator = nullptr;
  platform::BodyRig* rig = nullptr;
  SceneObject* sleeve = nullptr;
  platform::BoneFollower* follower = nullptr;
};

// Zero for equal rotations. The absolute value is needed because q and -q are the same rotation;
// for a small angle the result is about its square over 8, so 1e-5 is roughly 0.009 radians.
float Distance(const glm::quat& a, const glm::quat& b) { return 1.0f - std::abs(glm::dot(a, b)); }

}  // namespace

TEST(BoneFollower, AWornPartKeepsToItsBoneFrameByFrame) {
  platform::Engine engine;
  WalkingBody body(engine);
  const SceneObject& arm = *body.rig->bone(BodySegment::UpperArmL);
  glm::vec3 first(0.0f);
  float travelled = 0.0f;
  for (int frame = 0; frame < 40; ++frame) {
    engine.Step(kFrame);
    if (frame == 0) continue;  // its first late tick found the body
    EXPECT_EQ(body.follower->bone(), &arm);
    const glm::vec3 at = body.sleeve->WorldPosition();
    // Worked out from the arm after the step, so a sleeve trailing by a frame would show up as a
    // gap while the arm moves.
    const glm::vec3 want = arm.TransformPoint(body.follower->localPosition);
    EXPECT_LT(glm::length(at - want), 1e-4f) << "frame " << frame;
    EXPECT_LT(Distance(body.sleeve->WorldRotation(), arm.WorldRotation() * body.follower->localRotation), 1e-5f);
    if (frame == 1) first = at;
    travelled = std::max(travelled, glm::length(at - first));
  }
  // Guards against a body that stands still, for which the checks above would prove little.
  EXPECT_GT(travelled, 0.02f) << "the arm swings, and the sleeve with it";
}

TEST(BoneFollower, WithNoBodyAboveItThePartStaysWhereItWasPut) {
  platform::Engine engine;
  SceneObject* shelf = engine.CreateObject("Shelf");
  SceneObject* part = engine.CreateObject("Sleeve", engine.CreateObject("Item", shelf));
  part->transform.localPosition = {0.3f, 0.1f, 0.0f};
  auto* follower = part->AddComponent<platform::BoneFollower>();
  follower->segment = BodySegment::UpperArmL;
  // Differs from the position the part already has, so applying it by mistake would be noticed.
  follower->localPosition = {0.0f, -1.0f, 0.0f};
  engine.RunFrames(3);
  EXPECT_EQ(follower->bone(), nullptr);
  EXPECT_EQ(part->transform.localPosition, glm::vec3(0.3f, 0.1f, 0.0f));
}
