// Waiting in the salons: sitting in the hair-salon chair, and standing in the skin capsule.
#include <cmath>

#include "platform/animation/body_clip_set.h"
#include "platform/animation/body_poser.h"

namespace platform::clips {
namespace {

using motion::Osc;

constexpr BodySide L = BodySide::Left;
constexpr BodySide R = BodySide::Right;

// Sitting on a seat about 0.4 above the feet (the hips 0.49 up), thighs level, hands in the
// lap, the feet swinging one after the other and the head looking about.
void EvaluateSit(const ClipInput& in, BodyPose& out) {
  const double t = in.time;
  const float breath = Osc(t, 0.3f);
  BodyPoser p(out);
  p.Hips({0.0f, -0.31f + 0.003f * breath, 0.0f}, -4.0f, 0.0f, 2.0f * Osc(t, 0.35f));
  p.Spine(BodySegment::Torso, 6.0f - 1.5f * breath, 3.0f * Osc(t, 0.17f), -3.0f * Osc(t, 0.35f));
  p.Spine(BodySegment::Head, 3.0f + 3.0f * Osc(t, 0.21f), 22.0f * Osc(t, 0.07f) + 6.0f * Osc(t, 0.23f, 0.4f),
          6.0f * Osc(t, 0.19f, 0.2f));
  p.Arm(L, 32.0f, 10.0f, 48.0f, 12.0f);
  p.Arm(R, 32.0f, 10.0f, 48.0f, 12.0f);
  p.Leg(L, 86.0f, 4.0f, 82.0f + 14.0f * Osc(t, 0.7f), 12.0f);
  p.Leg(R, 86.0f, 4.0f, 82.0f + 14.0f * Osc(t, 0.7f, 0.5f), 12.0f);
}

// Standing in the capsule while the colour is chosen: arms held a little away from the
// body, looking up and about, a slow sway.
void EvaluateCapsule(const ClipInput& in, BodyPose& out) {
  const double t = in.time;
  const float breath = Osc(t, 0.3f);
  const float sway = Osc(t, 0.25f);
  BodyPoser p(out);
  p.Hips({SideSign(L) * 0.012f * sway, -0.015f + 0.006f * Osc(t, 0.4f), 0.0f}, 0.0f, 5.0f * sway, -2.0f * sway);
  p.Spine(BodySegment::Torso, -2.0f - breath, -3.0f * sway, 2.0f * sway);
  p.Spine(BodySegment::Head, -10.0f + 5.0f * Osc(t, 0.15f), 20.0f * Osc(t, 0.07f), 5.0f * Osc(t, 0.13f));
  p.Arm(L, 6.0f, 26.0f + 3.0f * breath, 14.0f);
  p.Arm(R, 6.0f, 26.0f + 3.0f * breath, 14.0f);
  p.PlantFoot(L, BodyPoser::RestAnkle(L) + glm::vec3(SideSign(L) * 0.03f, 0.0f, 0.0f), 0.0f, 10.0f);
  p.PlantFoot(R, BodyPoser::RestAnkle(R) + glm::vec3(SideSign(R) * 0.03f, 0.0f, 0.0f), 0.0f, 10.0f);
}

}  // namespace

const AnimationClip kSit{"Sit", 0, nullptr, &EvaluateSit};
const AnimationClip kCapsule{"Capsule", 0, nullptr, &EvaluateCapsule};

}  // namespace platform::clips
