#include "platform/animation/body_layout.h"

#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace platform {

// A cute figure with a big round head (over a quarter of the standing height), a slim
// waist, shoulders a little broader than the waist and limbs that narrow to the wrist and
// the ankle. The upper arm's top sits inside the shoulders the character prefab lays across
// the torso, so the arm grows out of them rather than hanging from a ball at the torso's
// side. At the elbow and the knee the upper segment's round end is centred on the joint and
// the lower one is as wide there and ends in its own round end on the joint: straight, the
// limb runs on without a ring or a step; bent, it rounds like a real one. The legs and arms
// keep the lengths the clips are written for (kUpperLegLength ...), and the torso is the
// size the worn tops are made for.
const std::array<BodySegmentLayout, kBodySegmentCount> kBodyLayout = {{
    {"Hips", -1, {0.0f, 0.8f, 0.0f}, "sphere", {0.27f, 0.17f, 0.18f}, {0.0f, -0.02f, 0.0f}},
    {"Torso", 0, {0.0f, 0.02f, 0.0f}, "capsule", {0.28f, 0.44f, 0.19f}, {0.0f, 0.21f, 0.0f}, 1.12f},
    {"Head", 1, {0.0f, 0.45f, 0.0f}, "sphere", {0.5f, 0.48f, 0.47f}, {0.0f, 0.25f, 0.0f}},
    {"UpperArmL", 1, {-0.2f, 0.4f, 0.0f}, "capsule", {0.088f, 0.269f, 0.088f}, {0.0f, -0.1095f, 0.0f}, 1.12f},
    {"LowerArmL", 3, {0.0f, -kUpperArmLength, 0.0f}, "capsule", {0.064f, 0.22f, 0.064f}, {0.0f, -0.08f, 0.0f}, 1.44f},
    {"UpperArmR", 1, {0.2f, 0.4f, 0.0f}, "capsule", {0.088f, 0.269f, 0.088f}, {0.0f, -0.1095f, 0.0f}, 1.12f},
    {"LowerArmR", 5, {0.0f, -kUpperArmLength, 0.0f}, "capsule", {0.064f, 0.22f, 0.064f}, {0.0f, -0.08f, 0.0f}, 1.44f},
    {"UpperLegL", 0, {-0.08f, -0.02f, 0.0f}, "capsule", {0.1f, 0.44f, 0.1f}, {0.0f, -0.19f, 0.0f}, 1.35f},
    {"LowerLegL", 7, {0.0f, -kUpperLegLength, 0.0f}, "capsule", {0.07f, 0.395f, 0.07f}, {0.0f, -0.1625f, 0.0f}, 1.47f},
    {"UpperLegR", 0, {0.08f, -0.02f, 0.0f}, "capsule", {0.1f, 0.44f, 0.1f}, {0.0f, -0.19f, 0.0f}, 1.35f},
    {"LowerLegR", 9, {0.0f, -kUpperLegLength, 0.0f}, "capsule", {0.07f, 0.395f, 0.07f}, {0.0f, -0.1625f, 0.0f}, 1.47f},
    {"FootL", 8, {0.0f, -kLowerLegLength, 0.0f}, "sphere", {0.09f, 0.065f, 0.19f}, {0.0f, -0.0275f, 0.04f}},
    {"FootR", 10, {0.0f, -kLowerLegLength, 0.0f}, "sphere", {0.09f, 0.065f, 0.19f}, {0.0f, -0.0275f, 0.04f}},
}};

bool FindBodySegment(std::string_view name, BodySegment& out) {
  for (size_t i = 0; i < kBodySegmentCount; ++i) {
    if (kBodyLayout[i].name == name) {
      out = static_cast<BodySegment>(i);
      return true;
    }
  }
  return false;
}

glm::vec3 RestPositionInBody(BodySegment segment) {
  glm::vec3 position(0.0f);
  for (int i = static_cast<int>(Index(segment)); i >= 0; i = kBodyLayout[static_cast<size_t>(i)].parent)
    position += kBodyLayout[static_cast<size_t>(i)].restOffset;
  return position;
}

SceneObject* BuildBodySkeleton(SceneObject& parent) {
  std::array<SceneObject*, kBodySegmentCount> bones{};
  for (size_t i = 0; i < kBodySegmentCount; ++i) {
    const BodySegmentLayout& layout = kBodyLayout[i];
    SceneObject& under = layout.parent < 0 ? parent : *bones[static_cast<size_t>(layout.parent)];
    SceneObject* bone = nullptr;
    if (Engine* engine = under.engine()) {
      bone = engine->CreateObject(std::string(layout.name), &under);
    } else {
      bone = under.AddChild(std::make_unique<SceneObject>(std::string(layout.name)));
    }
    bone->transform.localPosition = layout.restOffset;
    bones[i] = bone;
  }
  return bones[0];
}

}  // namespace platform
