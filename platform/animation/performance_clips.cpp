// The one-shots: five celebrations and the poses at the end of the catwalk. Each rises out
// of the calm stance and settles back into it, so it joins what comes before and after it
// without a snap; in between the moves are big enough to read from the back of the stage.
#include <algorithm>
#include <cmath>

#include "platform/animation/body_clip_set.h"
#include "platform/animation/body_poser.h"

namespace platform::clips {
namespace {

using motion::Arc;
using motion::Mix;
using motion::Osc;
using motion::Ramp;
using motion::Window;

constexpr BodySide L = BodySide::Left;
constexpr BodySide R = BodySide::Right;

constexpr double kDanceLength = 2.67;
constexpr double kExcitedLength = 2.5;
constexpr double kJumpLength = 2.4;
constexpr double kCheerLength = 2.6;
constexpr double kCuteLength = 2.5;
constexpr double kPoseLength = 2.6;
constexpr double kWaveLength = 2.5;
constexpr double kSpinLength = 2.4;
constexpr double kBowLength = 2.4;

glm::vec3 Ankle(BodySide side, float x = 0, float y = 0, float z = 0) {
  return BodyPoser::RestAnkle(side) + glm::vec3(SideSign(side) * x, y, z);
}

// The clip's own pose mixed with the calm stance by `amount`.
void Settle(BodyPose& pose, float amount) {
  if (amount >= 1.0f) return;
  BodyPose calm;
  CalmStance(calm);
  BlendPoses(calm, pose, amount, pose);
}

void EvaluateDance(const ClipInput& in, BodyPose& out) {
  const double t = in.time;
  constexpr float kBeat = 2.25f;  // beats a second
  const float down = 0.5f + 0.5f * motion::Cos(motion::kTau * static_cast<float>(motion::Frac(t * kBeat)));
  const float sway = Osc(t, kBeat * 0.5f);
  BodyPoser p(out);
  p.Hips({SideSign(L) * 0.06f * sway, -0.02f - 0.05f * down, 0.0f}, 0.0f, 10.0f * sway, 8.0f * sway);
  p.Spine(BodySegment::Torso, 2.0f * down, -8.0f * sway, -6.0f * sway);
  p.Spine(BodySegment::Head, 8.0f * down - 4.0f, 6.0f * sway, 10.0f * sway);
  // First half: the arms out in front, swinging against the hips; second half: the left
  // punches to the sky while the right (which may hold a bag) swings up and out to the
  // side, so the bag hangs beside the head and never before the face.
  const float punch = Ramp(t, 1.2, 1.45);
  const float pumpL = std::max(0.0f, Osc(t, kBeat * 0.5f)), pumpR = std::max(0.0f, -Osc(t, kBeat * 0.5f));
  p.Arm(L, Mix(70.0f, 40.0f + 125.0f * pumpL, punch), Mix(15.0f, 28.0f, punch),
        Mix(40.0f, 70.0f * (1.0f - pumpL) + 10.0f, punch), 0.0f, Mix(35.0f * sway, 0.0f, punch));
  p.Arm(R, Mix(40.0f, 20.0f + 15.0f * pumpR, punch), Mix(22.0f, 70.0f + 45.0f * pumpR, punch),
        Mix(30.0f, 15.0f, punch), 0.0f, Mix(-35.0f * sway, 0.0f, punch));
  // The foot the weight leaves lifts its heel.
  const float liftL = std::max(0.0f, -sway), liftR = std::max(0.0f, sway);
  p.PlantFoot(L, Ankle(L, 0.05f, 0.05f * liftL * liftL), 25.0f * liftL, 15.0f);
  p.PlantFoot(R, Ankle(R, 0.05f, 0.05f * liftR * liftR), 25.0f * liftR, 15.0f);
  Settle(out, Window(t, 0.0, 0.25, kDanceLength - 0.35, kDanceLength));
}

void EvaluateExcited(const ClipInput& in, BodyPose& out) {
  const double t = in.time;
  constexpr float kHops = 3.0f;  // a second
  const double phase = motion::Frac(t * kHops);
  const float air = Arc(phase, 0.0, 0.6);
  const float squat = phase > 0.6 ? motion::Sin(motion::kPi * static_cast<float>((phase - 0.6) / 0.4)) : 0.0f;
  const float hop = 0.1f * air - 0.05f * squat;
  BodyPoser p(out);
  p.Hips({0.0f, -0.02f + hop, 0.0f}, 6.0f * squat, 8.0f * Osc(t, 1.5f), 5.0f * Osc(t, 1.5f, 0.25f));
  p.Spine(BodySegment::Torso, 6.0f, -6.0f * Osc(t, 1.5f));
  p.Spine(BodySegment::Head, 8.0f * Osc(t, 6.0f, 0.25f) - 4.0f, 0.0f, 7.0f * Osc(t, 1.5f));
  const float pump = 20.0f * Osc(t, 6.0f);
  p.Arm(L, 45.0f + pump, 22.0f, 100.0f, 25.0f);
  // The right hand, which may hold a bag, pumps low and out to the side: the bag hangs clear
  // of the face.
  p.Arm(R, 25.0f - 0.5f * pump, 38.0f, 40.0f, 0.0f);
  // Feet leave the ground with the hips, tucked up a little.
  const float feet = std::max(0.0f, hop);
  p.PlantFoot(L, Ankle(L, 0.02f, 0.8f * feet, -0.3f * feet), 30.0f * air, 10.0f);
  p.PlantFoot(R, Ankle(R, 0.02f, 0.8f * feet, -0.3f * feet), 30.0f * air, 10.0f);
  Settle(out, Window(t, 0.0, 0.2, kExcitedLength - 0.3, kExcitedLength));
}

void EvaluateJump(const ClipInput& in, BodyPose& out) {
  const double t = in.time;
  // Crouch, push off, a big jump, land, a small hop, stand.
  const float crouch = Ramp(t, 0.0, 0.3) * (1.0f - Ramp(t, 0.3, 0.4));
  const float big = Arc(t, 0.4, 1.0);
  const float land = Arc(t, 1.0, 1.35);
  const float small = Arc(t, 1.5, 1.85);
  const float land2 = Arc(t, 1.85, 2.1);
  const float height = 0.5f * big + 0.2f * small;
  const float squat = 0.16f * crouch + 0.14f * land + 0.07f * land2;
  const float air = std::max(big, small);
  BodyPoser p(out);
  p.Hips({0.0f, height - squat - 0.02f, 0.0f}, 10.0f * (crouch + land));
  p.Spine(BodySegment::Torso, 22.0f * (crouch + land + 0.5f * land2) - 8.0f * air);
  p.Spine(BodySegment::Head, -10.0f * (crouch + land) - 15.0f * air);
  // Arms back for the crouch, flung up into a V in the air.
  const float up = Window(t, 0.28, 0.5, 0.95, 1.2) + 0.8f * Window(t, 1.35, 1.55, 1.8, 2.0);
  p.Arm(L, -40.0f * (crouch + 0.6f * land) + 25.0f * up, 8.0f + 140.0f * up, 20.0f, 0.0f);
  p.Arm(R, -40.0f * (crouch + 0.6f * land) + 15.0f * up, 8.0f + 118.0f * up, 15.0f, 0.0f);
  // In the air the feet come up under the body, toes pointed.
  const float tuck = 0.14f * big + 0.08f * small;
  p.PlantFoot(L, Ankle(L, 0.02f, height + tuck, -0.06f * air), 40.0f * air, 8.0f);
  p.PlantFoot(R, Ankle(R, 0.02f, height + tuck, -0.06f * air), 40.0f * air, 8.0f);
  Settle(out, Window(t, 0.0, 0.15, kJumpLength - 0.3, kJumpLength));
}

void EvaluateCheer(const ClipInput& in, BodyPose& out) {
  const double t = in.time;
  const float bounce = std::abs(Osc(t, 1.25f));
  const float shake = Osc(t, 2.5f);
  BodyPoser p(out);
  p.Hips({0.0f, -0.02f + 0.035f * bounce, 0.0f}, -3.0f, 6.0f * Osc(t, 0.6f));
  p.Spine(BodySegment::Torso, -6.0f, 8.0f * Osc(t, 0.6f, 0.1f));
  p.Spine(BodySegment::Head, -16.0f, 0.0f, 9.0f * Osc(t, 1.25f));
  p.Arm(L, 15.0f, 145.0f + 10.0f * shake, 25.0f + 15.0f * Osc(t, 2.5f, 0.25f));
  // The right arm (a bag's) stays wider, so what it holds hangs beside the head.
  p.Arm(R, 10.0f, 118.0f - 10.0f * shake, 15.0f + 10.0f * Osc(t, 2.5f, 0.75f));
  // Up on the toes with every bounce.
  p.PlantFoot(L, Ankle(L, 0.03f, 0.035f * bounce), 20.0f * bounce, 10.0f);
  p.PlantFoot(R, Ankle(R, 0.03f, 0.035f * bounce), 20.0f * bounce, 10.0f);
  Settle(out, Window(t, 0.0, 0.3, kCheerLength - 0.4, kCheerLength));
}

void EvaluateCute(const ClipInput& in, BodyPose& out) {
  const double t = in.time;
  const float rock = Osc(t, 0.7f);
  const float kick = Window(t, 0.3, 0.6, 2.0, 2.3);
  BodyPoser p(out);
  p.Hips({SideSign(L) * 0.02f * rock, -0.025f - 0.012f * std::abs(Osc(t, 1.4f)), 0.0f}, 0.0f, 8.0f * rock, 4.0f * rock);
  p.Spine(BodySegment::Torso, 4.0f, -5.0f * rock, -4.0f * rock);
  p.Spine(BodySegment::Head, 6.0f, 6.0f * rock, 16.0f * rock);
  // The left hand under the chin; the right, which may hold a bag, low at the side.
  p.Arm(L, 45.0f, -6.0f, 125.0f, 35.0f);
  p.Arm(R, 12.0f + 8.0f * rock, 20.0f, 25.0f, 0.0f);
  // One foot kicked up behind.
  p.PlantFoot(L, Ankle(L, 0.0f), 0.0f, 6.0f);
  p.PlantFoot(R, Ankle(R, -0.02f, 0.26f * kick, -0.16f * kick), 45.0f * kick, 0.0f);
  Settle(out, Window(t, 0.0, 0.25, kCuteLength - 0.3, kCuteLength));
}

// Weight on the right leg, left foot pointed ahead, the left arm folded up behind the head
// and the right hand (the bag's) on the hip.
void FirstModelPose(double t, BodyPose& out) {
  const float breath = Osc(t, 0.35f);
  BodyPoser p(out);
  p.Hips({SideSign(R) * 0.04f, -0.02f, 0.0f}, 0.0f, 14.0f, 7.0f);
  p.Spine(BodySegment::Torso, -3.0f - breath, -6.0f, -6.0f);
  p.Spine(BodySegment::Head, -4.0f, -10.0f, -9.0f);
  p.Arm(L, 150.0f, 45.0f, 115.0f);
  p.HandOnHip(R);
  p.PlantFoot(R, Ankle(R, 0.0f), 0.0f, 8.0f);
  p.PlantFoot(L, Ankle(L, -0.03f, 0.03f, 0.14f), 20.0f, 22.0f);
}

// Both hands on the hips, the weight shifted across, chin up.
void SecondModelPose(double t, BodyPose& out) {
  const float breath = Osc(t, 0.35f);
  BodyPoser p(out);
  p.Hips({SideSign(L) * 0.04f, -0.02f, 0.0f}, 0.0f, -12.0f, -7.0f);
  p.Spine(BodySegment::Torso, -4.0f - breath, 5.0f, 6.0f);
  p.Spine(BodySegment::Head, -9.0f, 8.0f, 8.0f);
  p.HandOnHip(L);
  p.HandOnHip(R);
  p.PlantFoot(L, Ankle(L, 0.0f), 0.0f, 8.0f);
  p.PlantFoot(R, Ankle(R, -0.03f, 0.03f, 0.14f), 20.0f, 22.0f);
}

void EvaluatePose(const ClipInput& in, BodyPose& out) {
  const double t = in.time;
  BodyPose first, second;
  FirstModelPose(t, first);
  SecondModelPose(t, second);
  BlendPoses(first, second, Ramp(t, 1.2, 1.55), out);
  Settle(out, Window(t, 0.0, 0.4, kPoseLength - 0.35, kPoseLength));
}

void EvaluateWave(const ClipInput& in, BodyPose& out) {
  const double t = in.time;
  const float sway = Osc(t, 0.8f);
  const float wave = Osc(t, 2.2f);
  BodyPoser p(out);
  p.Hips({SideSign(L) * 0.025f * sway, -0.02f - 0.01f * std::abs(wave), 0.0f}, 0.0f, -6.0f, 4.0f * sway);
  p.Spine(BodySegment::Torso, -2.0f, -4.0f, 5.0f - 3.0f * sway);
  p.Spine(BodySegment::Head, -4.0f, -6.0f, -9.0f + 3.0f * sway);
  // The left hand waves: the right may hold a bag, and rests on the hip.
  p.HandOnHip(R);
  p.Arm(L, 20.0f, 135.0f, 30.0f, 35.0f * wave);
  p.PlantFoot(L, Ankle(L, 0.02f), 0.0f, 10.0f);
  p.PlantFoot(R, Ankle(R, 0.02f), 0.0f, 10.0f);
  Settle(out, Window(t, 0.0, 0.3, kWaveLength - 0.35, kWaveLength));
}

void EvaluateSpin(const ClipInput& in, BodyPose& out) {
  const double t = in.time;
  // Wind up, one turn on the toes with the arms out, then "ta-da".
  const float windUp = Ramp(t, 0.0, 0.25);
  const float turning = motion::Ramp(t, 0.25, 1.25);
  const float turn = -25.0f * windUp + 385.0f * turning;
  const float armsOut = Window(t, 0.25, 0.45, 1.1, 1.3);
  const float taDa = Window(t, 1.2, 1.45, kSpinLength - 0.4, kSpinLength - 0.1);
  const float toes = Window(t, 0.2, 0.35, 1.15, 1.3);
  BodyPoser p(out);
  p.Hips({0.0f, -0.015f + 0.04f * toes, 0.0f}, 0.0f, turn, 5.0f * taDa);
  p.Spine(BodySegment::Torso, -4.0f * taDa, 12.0f * windUp * (1.0f - turning), -4.0f * taDa);
  p.Spine(BodySegment::Head, -10.0f * taDa, -15.0f * armsOut, -8.0f * taDa);
  const float hug = windUp * (1.0f - armsOut) * (1.0f - taDa);
  p.Arm(L, 40.0f * hug + 20.0f * taDa, 7.0f + 80.0f * armsOut + 125.0f * taDa, 12.0f + 80.0f * hug, 40.0f * hug);
  p.Arm(R, 40.0f * hug + 20.0f * taDa, 7.0f + 80.0f * armsOut + 125.0f * taDa, 12.0f + 80.0f * hug, 40.0f * hug);
  // The legs turn with the hips, so they are posed by their joints.
  p.Leg(L, 0.0f, 2.0f, 4.0f * (1.0f - toes), 35.0f * toes);
  p.Leg(R, 0.0f, 2.0f, 4.0f * (1.0f - toes), 35.0f * toes);
  Settle(out, Window(t, 0.0, 0.12, kSpinLength - 0.3, kSpinLength));
}

void EvaluateBow(const ClipInput& in, BodyPose& out) {
  const double t = in.time;
  // A curtsy: the right foot slides behind, the knees dip and the body bows, holding a
  // skirt out; then up again with the arms open.
  const float dip = Window(t, 0.1, 0.55, 1.4, 1.8);
  const float open = Window(t, 1.5, 1.9, kBowLength - 0.4, kBowLength);
  BodyPoser p(out);
  p.Hips({0.0f, -0.015f - 0.1f * dip, 0.02f * dip}, 8.0f * dip, -10.0f * dip);
  p.Spine(BodySegment::Torso, 22.0f * dip - 5.0f * open);
  p.Spine(BodySegment::Head, 22.0f * dip - 8.0f * open, 0.0f, -6.0f * dip);
  p.Arm(L, 10.0f * dip + 35.0f * open, 7.0f + 25.0f * dip + 60.0f * open, 12.0f + 5.0f * dip);
  p.Arm(R, 10.0f * dip + 35.0f * open, 7.0f + 25.0f * dip + 60.0f * open, 12.0f + 5.0f * dip);
  p.PlantFoot(L, Ankle(L, 0.0f), 0.0f, 10.0f);
  p.PlantFoot(R, Ankle(R, -0.1f * dip, 0.02f * dip, -0.18f * dip), 25.0f * dip, 10.0f);
  Settle(out, Window(t, 0.0, 0.2, kBowLength - 0.3, kBowLength));
}

}  // namespace

const AnimationClip kDance{"Dance", kDanceLength, nullptr, &EvaluateDance};
const AnimationClip kExcited{"Excited", kExcitedLength, nullptr, &EvaluateExcited};
const AnimationClip kJump{"Jump", kJumpLength, nullptr, &EvaluateJump};
const AnimationClip kCheer{"Cheer", kCheerLength, nullptr, &EvaluateCheer};
const AnimationClip kCute{"Cute", kCuteLength, nullptr, &EvaluateCute};
const AnimationClip kPose{"Pose", kPoseLength, nullptr, &EvaluatePose};
const AnimationClip kWave{"Wave", kWaveLength, nullptr, &EvaluateWave};
const AnimationClip kSpin{"Spin", kSpinLength, nullptr, &EvaluateSpin};
const AnimationClip kBow{"Bow", kBowLength, nullptr, &EvaluateBow};

}  // namespace platform::clips
