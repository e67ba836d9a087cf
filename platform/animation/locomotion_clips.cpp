// Standing, walking, running and the catwalk strut. The stepping clips move the feet along
// a loop (back along the ground, then lifted forward) and let the legs follow with the
// solver, so the feet stay put on the ground while the hips bob and sway.
#include <algorithm>
#include <cmath>

#include "platform/animation/body_clip_set.h"
#include "platform/animation/body_poser.h"

namespace platform::clips {
namespace {

using motion::Osc;
using motion::kTau;

constexpr BodySide L = BodySide::Left;
constexpr BodySide R = BodySide::Right;

// The angle of a step cycle, 0..2pi.
float CycleAngle(double cycle) { return kTau * static_cast<float>(motion::Frac(cycle)); }

// A foot's place along its loop at step angle `a`: on the ground moving back while sin(a)
// is above `contact`, lifted up to `lift` and brought forward otherwise.
glm::vec3 StepFoot(BodySide side, float a, float stride, float lift, float contact, float inward = 0) {
  glm::vec3 ankle = BodyPoser::RestAnkle(side);
  ankle.z += stride * motion::Cos(a);
  const float up = std::max(0.0f, contact - motion::Sin(a)) / (1.0f + contact);
  ankle.y += lift * up;
  ankle.x -= SideSign(side) * inward;
  return ankle;
}

// How high a foot is along its loop, 0..1 (for pointing the toes while it is lifted).
float Lifted(float a, float contact) { return std::max(0.0f, contact - motion::Sin(a)) / (1.0f + contact); }

void EvaluateIdle(const ClipInput& in, BodyPose& out) {
  const double t = in.time;
  const float breath = Osc(t, 0.28f);
  const float shift = Osc(t, 0.19f);
  BodyPoser p(out);
  p.Hips({SideSign(L) * 0.018f * shift, -0.008f + 0.004f * breath, 0.0f}, 0.0f, 3.0f * Osc(t, 0.11f), -3.0f * shift);
  p.Spine(BodySegment::Torso, -1.5f * breath, -2.0f * Osc(t, 0.11f), 2.5f * shift);
  p.Spine(BodySegment::Head, -2.0f + 2.5f * Osc(t, 0.23f, 0.3f), 14.0f * Osc(t, 0.09f) + 5.0f * Osc(t, 0.27f, 0.2f),
          4.0f * Osc(t, 0.16f, 0.5f));
  p.Arm(L, 3.0f + 2.0f * Osc(t, 0.28f, 0.1f), 7.0f + 1.5f * breath, 12.0f + 3.0f * breath);
  p.Arm(R, 3.0f + 2.0f * Osc(t, 0.28f, 0.6f), 7.0f + 1.5f * breath, 12.0f + 3.0f * breath);
  p.PlantFoot(L, BodyPoser::RestAnkle(L), 0.0f, 8.0f);
  p.PlantFoot(R, BodyPoser::RestAnkle(R), 0.0f, 8.0f);
}

float WalkRate(float speed) { return 1.0f + 1.6f * std::clamp(speed, 0.0f, 1.0f); }

// The numbers of a gait; walking and running are two, and the speeds between mix them, so
// a jog is one gait with its feet on the ground rather than two poses averaged.
struct Gait {
  // Feet: how far each swings ahead and back, how high it lifts, how early it leaves the
  // ground (0: only once the other is down), how far ahead of the swing the lift comes,
  // the toes pointed while lifted, and turned out.
  float stride, lift, contact, liftLead, toe, turnOut;
  // Hips: height (and bob, on each step), sway over the standing foot, lean, turn and tilt.
  float hipsHeight, hipsBob, hipsSway, hipsLean, hipsTurn, hipsTilt;
  float torsoLean, torsoTurn, torsoTilt;
  float headLean, headBob, headTurn;
  // Arms swinging against the legs.
  float armSwing, armForward, armOut, elbow, elbowSwing, curl;
};

constexpr Gait kWalkGait{0.22f, 0.09f, 0.0f, 0.0f, 25.0f, 5.0f, -0.035f, -0.022f, 0.02f, 2.0f, -6.0f, -4.0f,
                         4.0f, 9.0f, 2.0f, -3.0f, 1.5f, -3.0f, 20.0f, 0.0f, 8.0f, 15.0f, 0.6f, 0.0f};
// Each foot leaves the ground near the ends of its stance, so both are up for a moment;
// the lifted foot rises early, kicking the heel up behind.
constexpr Gait kRunGait{0.3f, 0.2f, 0.35f, 0.3f, 35.0f, 4.0f, -0.07f, 0.025f, 0.012f, 5.0f, -8.0f, -3.0f,
                        12.0f, 14.0f, 2.0f, -12.0f, 2.0f, -6.0f, 42.0f, 5.0f, 12.0f, 85.0f, 0.0f, 12.0f};

Gait MixGaits(const Gait& a, const Gait& b, float w) {
  auto m = [w](float x, float y) { return x + (y - x) * w; };
  return Gait{m(a.stride, b.stride),         m(a.lift, b.lift),           m(a.contact, b.contact),
              m(a.liftLead, b.liftLead),     m(a.toe, b.toe),             m(a.turnOut, b.turnOut),
              m(a.hipsHeight, b.hipsHeight), m(a.hipsBob, b.hipsBob),     m(a.hipsSway, b.hipsSway),
              m(a.hipsLean, b.hipsLean),     m(a.hipsTurn, b.hipsTurn),   m(a.hipsTilt, b.hipsTilt),
              m(a.torsoLean, b.torsoLean),   m(a.torsoTurn, b.torsoTurn), m(a.torsoTilt, b.torsoTilt),
              m(a.headLean, b.headLean),     m(a.headBob, b.headBob),     m(a.headTurn, b.headTurn),
              m(a.armSwing, b.armSwing),     m(a.armForward, b.armForward), m(a.armOut, b.armOut),
              m(a.elbow, b.elbow),           m(a.elbowSwing, b.elbowSwing), m(a.curl, b.curl)};
}

void PoseGait(const Gait& g, double cycle, BodyPose& out) {
  const float a = CycleAngle(cycle);
  const float c = motion::Cos(a), s = motion::Sin(a), bob = motion::Cos(2.0f * a);
  BodyPoser p(out);
  p.Hips({SideSign(L) * g.hipsSway * s, g.hipsHeight + g.hipsBob * bob, 0.0f}, g.hipsLean, g.hipsTurn * c, g.hipsTilt * s);
  p.Spine(BodySegment::Torso, g.torsoLean, g.torsoTurn * c, g.torsoTilt * s);
  p.Spine(BodySegment::Head, g.headLean + g.headBob * bob, g.headTurn * c);
  const float swingL = -g.armSwing * c, swingR = g.armSwing * c;
  p.Arm(L, swingL + g.armForward, g.armOut, g.elbow + g.elbowSwing * std::max(0.0f, swingL), g.curl);
  p.Arm(R, swingR + g.armForward, g.armOut, g.elbow + g.elbowSwing * std::max(0.0f, swingR), g.curl);
  const float aR = a + kTau * 0.5f;
  p.PlantFoot(L, StepFoot(L, a, g.stride, g.lift, g.contact), g.toe * Lifted(a + g.liftLead, g.contact), g.turnOut);
  p.PlantFoot(R, StepFoot(R, aR, g.stride, g.lift, g.contact), g.toe * Lifted(aR + g.liftLead, g.contact), g.turnOut);
}

void EvaluateWalk(const ClipInput& in, BodyPose& out) { PoseGait(kWalkGait, in.cycle, out); }

void EvaluateRun(const ClipInput& in, BodyPose& out) { PoseGait(kRunGait, in.cycle, out); }

void EvaluateMove(const ClipInput& in, BodyPose& out) {
  const float speed = std::clamp(in.speed, 0.0f, 1.0f);
  if (speed <= 0.0f) {
    EvaluateIdle(in, out);
  } else if (speed >= 0.5f) {
    PoseGait(speed >= 1.0f ? kRunGait : MixGaits(kWalkGait, kRunGait, (speed - 0.5f) / 0.5f), in.cycle, out);
  } else {
    // Setting off: the standing pose gives way to the walk.
    BodyPose stand, walk;
    EvaluateIdle(in, stand);
    PoseGait(kWalkGait, in.cycle, walk);
    BlendPoses(stand, walk, speed / 0.5f, out);
  }
}

// The model's stance at the end of the runway: weight on the right leg, left hand on the
// hip, chin up.
void StrutStand(double t, BodyPose& out) {
  const float breath = Osc(t, 0.3f);
  BodyPoser p(out);
  p.Hips({SideSign(R) * 0.035f, -0.02f + 0.003f * breath, 0.0f}, 0.0f, 4.0f, 7.0f);
  p.Spine(BodySegment::Torso, -3.0f - breath, -4.0f, -5.0f);
  p.Spine(BodySegment::Head, -6.0f, 6.0f * Osc(t, 0.12f), -5.0f);
  p.HandOnHip(L);
  p.Arm(R, 4.0f, 10.0f, 15.0f);
  p.PlantFoot(R, BodyPoser::RestAnkle(R) + glm::vec3(0.0f, 0.0f, -0.02f), 0.0f, 6.0f);
  p.PlantFoot(L, BodyPoser::RestAnkle(L) + glm::vec3(SideSign(R) * 0.02f, 0.02f, 0.12f), 15.0f, 20.0f);
}

float StrutRate(float speed) { return 0.8f + 1.0f * std::clamp(speed, 0.0f, 1.0f); }

void StrutStride(double cycle, BodyPose& out) {
  const float a = CycleAngle(cycle);
  const float c = motion::Cos(a), s = motion::Sin(a);
  constexpr float kContact = 0.0f;
  BodyPoser p(out);
  p.Hips({SideSign(L) * 0.045f * s, -0.03f - 0.015f * motion::Cos(2.0f * a), 0.0f}, 0.0f, -9.0f * c, -8.0f * s);
  p.Spine(BodySegment::Torso, -3.0f, 7.0f * c, 6.0f * s);
  p.Spine(BodySegment::Head, -6.0f, -4.0f * c, -3.0f * s);
  p.HandOnHip(L);
  const float swing = 24.0f * c;
  p.Arm(R, swing, 12.0f, 12.0f + 0.5f * std::max(0.0f, swing));
  // Each foot lands in front of the other, on the middle line.
  const float aR = a + kTau * 0.5f;
  p.PlantFoot(L, StepFoot(L, a, 0.24f, 0.07f, kContact, 0.07f), 20.0f * Lifted(a, kContact), 12.0f);
  p.PlantFoot(R, StepFoot(R, aR, 0.24f, 0.07f, kContact, 0.07f), 20.0f * Lifted(aR, kContact), 12.0f);
}

void EvaluateStrut(const ClipInput& in, BodyPose& out) {
  const float go = std::clamp(in.speed / 0.3f, 0.0f, 1.0f);
  if (go <= 0.0f) {
    StrutStand(in.time, out);
    return;
  }
  if (go >= 1.0f) {
    StrutStride(in.cycle, out);
    return;
  }
  BodyPose stand, stride;
  StrutStand(in.time, stand);
  StrutStride(in.cycle, stride);
  BlendPoses(stand, stride, go, out);
}

}  // namespace

void CalmStance(BodyPose& out) {
  BodyPoser p(out);
  p.Hips({0.0f, -0.008f, 0.0f});
  p.Arm(L, 3.0f, 7.0f, 12.0f);
  p.Arm(R, 3.0f, 7.0f, 12.0f);
  p.PlantFoot(L, BodyPoser::RestAnkle(L), 0.0f, 8.0f);
  p.PlantFoot(R, BodyPoser::RestAnkle(R), 0.0f, 8.0f);
}

const AnimationClip kIdle{"Idle", 0, nullptr, &EvaluateIdle};
const AnimationClip kWalk{"Walk", 0, &WalkRate, &EvaluateWalk};
const AnimationClip kRun{"Run", 0, &WalkRate, &EvaluateRun};
const AnimationClip kMove{"Move", 0, &WalkRate, &EvaluateMove};
const AnimationClip kStrut{"Strut", 0, &StrutRate, &EvaluateStrut};

}  // namespace platform::clips
