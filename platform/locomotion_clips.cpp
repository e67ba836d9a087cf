// Standing, walking, running and the catwalk strut. The stepping clips move the feet along
// a loop (back along the ground, then lifted forward) and let the legs follow with the
// solver, so the feet stay put on the ground while the hips bob and sway.
#include <algorithm>
#include <cmath>

#include "platform/body_clip_set.h"
#include "platform/body_poser.h"

namespace platform::clips {
namespace {

using motion::Osc;
using motion::kTau;

constexpr BodySide L = BodySide::Left;
constexpr BodySide R = BodySide::Right;

// The angle of a step cycle, 0..2pi.
float CycleAngle(double cycle) { return kTau * static_cast<float>(cycle - std::floor(cycle)); }

// A foot's place along its loop at step angle `a`: on the ground moving back while sin(a)
// is above `contact`, lifted up to `lift` and brought forward otherwise.
glm::vec3 StepFoot(BodySide side, float a, float stride, float lift, float contact, float inward = 0) {
  glm::vec3 ankle = BodyPoser::RestAnkle(side);
  ankle.z += stride * std::cos(a);
  const float up = std::max(0.0f, contact - std::sin(a)) / (1.0f + contact);
  ankle.y += lift * up;
  ankle.x -= (side == L ? 1.0f : -1.0f) * inward;
  return ankle;
}

// How high a foot is along its loop, 0..1 (for pointing the toes while it is lifted).
float Lifted(float a, float contact) { return std::max(0.0f, contact - std::sin(a)) / (1.0f + contact); }

void EvaluateIdle(const ClipInput& in, BodyPose& out) {
  const double t = in.time;
  const float breath = Osc(t, 0.28f);
  const float shift = Osc(t, 0.19f);
  BodyPoser p(out);
  p.Hips({0.018f * shift, -0.008f + 0.004f * breath, 0.0f}, 0.0f, 3.0f * Osc(t, 0.11f), -3.0f * shift);
  p.Spine(BodySegment::Torso, -1.5f * breath, -2.0f * Osc(t, 0.11f), 2.5f * shift);
  p.Spine(BodySegment::Head, -2.0f + 2.5f * Osc(t, 0.23f, 0.3f), 14.0f * Osc(t, 0.09f) + 5.0f * Osc(t, 0.27f, 0.2f),
          4.0f * Osc(t, 0.16f, 0.5f));
  p.Arm(L, 3.0f + 2.0f * Osc(t, 0.28f, 0.1f), 7.0f + 1.5f * breath, 12.0f + 3.0f * breath);
  p.Arm(R, 3.0f + 2.0f * Osc(t, 0.28f, 0.6f), 7.0f + 1.5f * breath, 12.0f + 3.0f * breath);
  p.PlantFoot(L, BodyPoser::RestAnkle(L), 0.0f, 8.0f);
  p.PlantFoot(R, BodyPoser::RestAnkle(R), 0.0f, 8.0f);
}

float WalkRate(float speed) { return 1.0f + 1.6f * std::clamp(speed, 0.0f, 1.0f); }

void EvaluateWalk(const ClipInput& in, BodyPose& out) {
  const float a = CycleAngle(in.cycle);
  const float c = std::cos(a), s = std::sin(a);
  constexpr float kContact = 0.0f;
  BodyPoser p(out);
  p.Hips({0.02f * s, -0.035f - 0.022f * std::cos(2.0f * a), 0.0f}, 2.0f, -6.0f * c, -4.0f * s);
  p.Spine(BodySegment::Torso, 4.0f, 9.0f * c, 2.0f * s);
  p.Spine(BodySegment::Head, -3.0f + 1.5f * std::cos(2.0f * a), -3.0f * c);
  const float swingL = -20.0f * c, swingR = 20.0f * c;
  p.Arm(L, swingL, 8.0f, 15.0f + 0.6f * std::max(0.0f, swingL));
  p.Arm(R, swingR, 8.0f, 15.0f + 0.6f * std::max(0.0f, swingR));
  const float aR = a + kTau * 0.5f;
  p.PlantFoot(L, StepFoot(L, a, 0.22f, 0.09f, kContact), 25.0f * Lifted(a, kContact), 5.0f);
  p.PlantFoot(R, StepFoot(R, aR, 0.22f, 0.09f, kContact), 25.0f * Lifted(aR, kContact), 5.0f);
}

void EvaluateRun(const ClipInput& in, BodyPose& out) {
  const float a = CycleAngle(in.cycle);
  const float c = std::cos(a), s = std::sin(a);
  // Each foot leaves the ground near the ends of its stance, so both are up for a moment.
  constexpr float kContact = 0.35f;
  BodyPoser p(out);
  p.Hips({0.012f * s, -0.095f + 0.05f * c * c, 0.0f}, 5.0f, -8.0f * c, -3.0f * s);
  p.Spine(BodySegment::Torso, 12.0f, 14.0f * c, 2.0f * s);
  p.Spine(BodySegment::Head, -12.0f + 2.0f * std::cos(2.0f * a), -6.0f * c);
  const float swingL = -42.0f * c, swingR = 42.0f * c;
  p.Arm(L, swingL + 5.0f, 12.0f, 85.0f, 12.0f);
  p.Arm(R, swingR + 5.0f, 12.0f, 85.0f, 12.0f);
  // The lifted foot rises early, kicking the heel up behind.
  const float aR = a + kTau * 0.5f;
  p.PlantFoot(L, StepFoot(L, a, 0.3f, 0.2f, kContact), 35.0f * Lifted(a + 0.3f, kContact), 4.0f);
  p.PlantFoot(R, StepFoot(R, aR, 0.3f, 0.2f, kContact), 35.0f * Lifted(aR + 0.3f, kContact), 4.0f);
}

void EvaluateMove(const ClipInput& in, BodyPose& out) {
  const float speed = std::clamp(in.speed, 0.0f, 1.0f);
  if (speed <= 0.0f) {
    EvaluateIdle(in, out);
    return;
  }
  if (speed >= 1.0f) {
    EvaluateRun(in, out);
    return;
  }
  BodyPose a, b;
  if (speed < 0.5f) {
    EvaluateIdle(in, a);
    EvaluateWalk(in, b);
    BlendPoses(a, b, speed / 0.5f, out);
  } else {
    EvaluateWalk(in, a);
    EvaluateRun(in, b);
    BlendPoses(a, b, (speed - 0.5f) / 0.5f, out);
  }
}

// The model's stance at the end of the runway: weight on the right leg, left hand on the
// hip, chin up.
void StrutStand(double t, BodyPose& out) {
  const float breath = Osc(t, 0.3f);
  BodyPoser p(out);
  p.Hips({-0.035f, -0.02f + 0.003f * breath, 0.0f}, 0.0f, 4.0f, 7.0f);
  p.Spine(BodySegment::Torso, -3.0f - breath, -4.0f, -5.0f);
  p.Spine(BodySegment::Head, -6.0f, 6.0f * Osc(t, 0.12f), -5.0f);
  p.HandOnHip(L);
  p.Arm(R, 4.0f, 10.0f, 15.0f);
  p.PlantFoot(R, BodyPoser::RestAnkle(R) + glm::vec3(0.0f, 0.0f, -0.02f), 0.0f, 6.0f);
  p.PlantFoot(L, BodyPoser::RestAnkle(L) + glm::vec3(-0.02f, 0.02f, 0.12f), 15.0f, 20.0f);
}

float StrutRate(float speed) { return 0.8f + 1.0f * std::clamp(speed, 0.0f, 1.0f); }

void StrutStride(double cycle, BodyPose& out) {
  const float a = CycleAngle(cycle);
  const float c = std::cos(a), s = std::sin(a);
  constexpr float kContact = 0.0f;
  BodyPoser p(out);
  p.Hips({0.045f * s, -0.03f - 0.015f * std::cos(2.0f * a), 0.0f}, 0.0f, -9.0f * c, -8.0f * s);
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
