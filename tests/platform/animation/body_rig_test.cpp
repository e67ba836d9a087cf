/*
 * Checks that BuildBodySkeleton lays the bones out as kBodyLayout says, and that BodyRig carries
 * the pose of an Animator onto them while the engine runs. Bind finds the bones below an object by
 * name and fills the rig's bones; from then on each frame's pose is written to their local
 * transforms. The tests follow that path on a copied character, with the controller left unset,
 * with bones or the controller destroyed, and with bones absent when binding.
 */
#include "platform/animation/body_rig.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/animation/body_clips.h"
#include "platform/engine/engine.h"
#include "tests/support/log_capture.h"

using platform::BodySegment;
using platform::Engine;
using platform::SceneObject;

namespace {

// A character template as a prefab builds one: the controller and the rig on the root,
// the bones under a model object.
std::unique_ptr<SceneObject> CharacterTemplate() {
  // The returned root owns the model, the bones and both components, so the raw pointers used here
  // last as long as it does. The skeleton has to be built before Bind, which looks for the bones
  // below the root.
  auto root = std::make_unique<SceneObject>("Character");
  auto* animator = root->AddComponent<platform::Animator>();
  platform::AddBodyStates(*animator);
  auto* model = root->AddChild(std::make_unique<SceneObject>("Model"));
  platform::BuildBodySkeleton(*model);
  auto* rig = root->AddComponent<platform::BodyRig>();
  rig->animator = animator;
  EXPECT_TRUE(rig->Bind(*root));
  return root;
}

// Rotations are compared exactly, because the rig is expected to copy them and not to blend or
// recompute them.
void ExpectPoseOnBones(const platform::BodyRig& rig, const platform::BodyPose& pose) {
  for (size_t i = 0; i < platform::kBodySegmentCount; ++i) {
    SCOPED_TRACE(std::string(platform::kBodyLayout[i].name));
    SceneObject* bone = rig.bones[i].get();
    ASSERT_NE(bone, nullptr);
    EXPECT_EQ(bone->transform.localRotation, pose.rotations[i]);
  }
}

// Sees, after the animation step, what the head bone shows and what the controller made.
struct LateWatcher : platform::Component {
  const platform::BodyRig* rig = nullptr;
  int frames = 0;
  int mismatches = 0;
  void LateUpdate() override {
    ++frames;
    SceneObject* head = rig->bones[platform::Index(BodySegment::Head)].get();
    if (head->transform.localRotation != rig->animator->pose()[BodySegment::Head]) ++mismatches;
  }
};

}  // namespace

TEST(BodyLayout, TheSkeletonHangsEachBoneUnderItsParentAtItsRestOffset) {
  SceneObject root("Character");
  SceneObject* hips = platform::BuildBodySkeleton(root);
  EXPECT_EQ(hips->name, "Hips");
  EXPECT_EQ(hips->parent(), &root);
  // This rig belongs to no object and never runs; Bind alone is enough to fill its bones.
  platform::BodyRig rig;
  ASSERT_TRUE(rig.Bind(root));
  for (size_t i = 0; i < platform::kBodySegmentCount; ++i) {
    const auto& layout = platform::kBodyLayout[i];
    SCOPED_TRACE(std::string(layout.name));
    platform::BodySegment segment;
    // Goes from name to segment and back to index, so the layout table has to be in the same order
    // as the segments.
    ASSERT_TRUE(platform::FindBodySegment(layout.name, segment));
    EXPECT_EQ(platform::Index(segment), i);
    SceneObject* bone = rig.bones[i].get();
    EXPECT_EQ(bone->transform.localPosition, layout.restOffset);
    // The hips have no parent segment; their parent was checked above to be the root.
    if (layout.parent >= 0) {
      EXPECT_EQ(bone->parent()->name, platform::kBodyLayout[static_cast<size_t>(layout.parent)].name);
    }
    // The root stands at the origin, unturned, so a bone's world position is also its position in
    // the body.
    EXPECT_LT(glm::length(bone->WorldPosition() - platform::RestPositionInBody(segment)), 1e-5f);
  }
  // The feet stand on the ground and the head sits on top.
  EXPECT_NEAR(platform::RestPositionInBody(BodySegment::FootL).y - 0.06f, 0.0f, 1e-5f);
  EXPECT_GT(platform::RestPositionInBody(BodySegment::Head).y, 1.2f);
  EXPECT_LT(platform::RestPositionInBody(BodySegment::UpperArmL).x, 0.0f) << "left is -x";
}

TEST(BodyRig, PutsThePoseOfThisFrameOnTheCopiedBones) {
  Engine engine;
  auto templ = CharacterTemplate();
  SceneObject* character = engine.Instantiate(*templ);
  auto* rig = character->GetComponent<platform::BodyRig>();
  auto* animator = character->GetComponent<platform::Animator>();
  ASSERT_EQ(rig->animator.get(), animator) << "the copy's rig shows the copy's controller";
  auto* watcher = character->AddComponent<LateWatcher>();
  watcher->rig = rig;
  animator->Play("Jump");
  engine.RunFrames(42);  // near the top of the big jump
  ExpectPoseOnBones(*rig, animator->pose());
  SceneObject* hips = rig->bone(BodySegment::Hips).get();
  EXPECT_EQ(hips->parent(), character->Find("Model"));
  EXPECT_GT(hips->transform.localPosition.y, 1.1f) << "off the ground";
  // Besides its rotation the hips bone takes an offset, added to its rest position and not
  // replacing it.
  EXPECT_EQ(hips->transform.localPosition, platform::LayoutOf(BodySegment::Hips).restOffset + animator->pose().hipsOffset);
  EXPECT_EQ(watcher->mismatches, 0) << "the bones show this frame's pose by the late step";
  // Without this, zero mismatches would also be the result if the watcher had never run.
  EXPECT_GT(watcher->frames, 40);
  // The template is data and stays as built.
  platform::BodyRig templateRig;
  ASSERT_TRUE(templateRig.Bind(*templ));
  for (auto& bone : templateRig.bones) EXPECT_EQ(bone->transform.localRotation, glm::quat(1, 0, 0, 0));
}

TEST(BodyRig, FindsTheControllerOnItsOwnObjectWhenNoneIsGiven) {
  Engine engine;
  SceneObject* character = engine.CreateObject("Character");
  auto* animator = character->AddComponent<platform::Animator>();
  platform::AddBodyStates(*animator);
  animator->Play("Cheer");
  platform::BuildBodySkeleton(*character);
  auto* rig = character->AddComponent<platform::BodyRig>();
  // The animator is left unset on purpose; the rig has to have found it by the time the frames
  // have run.
  rig->Bind(*character);
  engine.RunFrames(30);
  EXPECT_EQ(rig->animator.get(), animator);
  ExpectPoseOnBones(*rig, animator->pose());
}

TEST(BodyRig, SkipsABoneThatWasDestroyedAndKeepsPosingTheRest) {
  Engine engine;
  // The template is a temporary that is gone after this statement, so the copy has to stand on its
  // own.
  SceneObject* character = engine.Instantiate(*CharacterTemplate());
  auto* rig = character->GetComponent<platform::BodyRig>();
  auto* animator = character->GetComponent<platform::Animator>();
  animator->Play("Dance");
  SceneObject* leftArm = rig->bone(BodySegment::UpperArmL).get();
  engine.Destroy(leftArm);  // with the forearm under it
  engine.RunFrames(20);
  // The rig's references turn false once their bone is destroyed, and the forearm goes with its
  // parent.
  EXPECT_FALSE(rig->bone(BodySegment::UpperArmL));
  EXPECT_FALSE(rig->bone(BodySegment::LowerArmL));
  SceneObject* head = rig->bone(BodySegment::Head).get();
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->transform.localRotation, animator->pose()[BodySegment::Head]);
  // And without its controller the rig leaves the bones alone.
  const glm::quat shown = head->transform.localRotation;
  engine.Destroy(animator);
  engine.RunFrames(5);
  EXPECT_EQ(head->transform.localRotation, shown);
}

TEST(BodyRig, BindingNamesTheMissingBonesOnce) {
  testsupport::LogCapture log;
  SceneObject root("Character");
  platform::BuildBodySkeleton(root);
  // A character without feet.
  root.Find("Hips/UpperLegL/LowerLegL")->DetachChild(root.Find("Hips/UpperLegL/LowerLegL/FootL"));
  // Each foot is detached from its own lower leg, so everything above the ankles can still be
  // found.
  root.Find("Hips/UpperLegR/LowerLegR")->DetachChild(root.Find("Hips/UpperLegR/LowerLegR/FootR"));
  platform::BodyRig rig;
  EXPECT_FALSE(rig.Bind(root));
  EXPECT_FALSE(rig.bone(BodySegment::FootL));
  // A failed Bind still keeps the bones it did find.
  EXPECT_TRUE(rig.bone(BodySegment::LowerLegL));
  // Both feet are named in a single warning, and the next check makes sure nothing else was
  // logged.
  EXPECT_EQ(log.Count(platform::log::Level::Warning, "FootL, FootR"), 1);
  EXPECT_EQ(log.lines().size(), 1u);
}
