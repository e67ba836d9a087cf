/*
 * Plays clips by named state and blends the shown pose from one state to the next. SetTrigger only
 * notes a request; Advance turns it into a Play call, moves the clocks, passes a finished one-shot
 * on to its next state and updates the pose last. Play caches the state's clip and successor, so
 * AddState refreshes that cache when it replaces the current state. Enabling the component clears
 * parameters and triggers but keeps states and transitions.
 */
#include "platform/animation/animator.h"

#include <algorithm>

#include "platform/animation/animation_system.h"
#include "platform/engine/engine.h"
#include "platform/system/log.h"

namespace platform {

void Animator::AddState(std::string name, const AnimationClip* clip, std::string next) {
  auto it = states_.find(name);
  // clipStates_ counts the states that have a clip. The replaced state is taken out first, so
  // swapping one clip for another leaves the count unchanged.
  if (it != states_.end() && it->second.clip) --clipStates_;
  if (clip) ++clipStates_;
  // Must be worked out before `name` is moved from below.
  const bool current = name == state_;
  State& state = states_.insert_or_assign(std::move(name), State{clip, std::move(next)}).first->second;
  if (current) {
    clip_ = state.clip;
    next_ = state.next;
  }
}

bool Animator::HasState(std::string_view name) const { return states_.find(name) != states_.end(); }

void Animator::AddTransition(std::string trigger, std::string state) {
  transitions_.insert_or_assign(std::move(trigger), std::move(state));
}

void Animator::SetFloat(std::string_view name, float value) {
  auto it = floats_.find(name);
  if (it == floats_.end()) it = floats_.emplace(std::string(name), Param{}).first;
  it->second.value = value;
  it->second.velocity = 0;
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  auto it = floats_.find(name);
  if (it == floats_.end()) it = floats_.emplace(std::string(name), Param{}).first;
  Param& p = it->second;
  if (dampTime <= 0) {
    p.value = value;
    p.velocity = 0;
    return;
  }
  if (deltaTime <= 0) return;
  // Critically damped spring, integrated exactly enough for frame-sized steps.
  const float omega = 2.0f / dampTime;
  // decay approximates exp(-x). With dampTime 0.1 and deltaTime 0.02, omega is 20, x is 0.4 and
  // decay about 0.67; a value at rest at 0 with target 1 moves to about 0.06 in this step, and the
  // stored velocity speeds up the following ones.
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = p.value - value;
  const float temp = (p.velocity + omega * change) * deltaTime;
  p.velocity = (p.velocity - omega * temp) * decay;
  float next = value + (change + temp) * decay;
  // Never overshoot the target.
  if ((value - p.value > 0.0f) == (next > value)) {
    next = value;
    p.velocity = 0;
  }
  p.value = next;
}

float Animator::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second.value;
}

void Animator::SetTrigger(std::string_view name) { triggers_.insert_or_assign(std::string(name), true); }

void Animator::ResetTrigger(std::string_view name) {
  auto it = triggers_.find(name);
  if (it != triggers_.end()) triggers_.erase(it);
}

bool Animator::GetTrigger(std::string_view name) const { return triggers_.find(name) != triggers_.end(); }

void Animator::Play(std::string_view state) {
  state_ = std::string(state);
  stateTime_ = 0;
  cycle_ = 0;
  auto it = states_.find(state);
  if (it != states_.end()) {
    clip_ = it->second.clip;
    next_ = it->second.next;
  } else {
    clip_ = nullptr;
    next_.clear();
    if (clipStates_ > 0) log::Warning("Animator - no state '" + state_ + "'; showing the rest pose");
  }
  // From here the pose moves away from whatever was last shown.
  if (posed_ && transitionTime > 0) {
    blendFrom_ = pose_;
    blendTime_ = 0;
    blending_ = true;
  } else {
    blending_ = false;
  }
}

void Animator::Advance(double deltaTime, bool pose) {
  // A trigger fires whatever the current state is. If several fire in one step, the last Play
  // decides the state. A trigger without a transition stays pending until it is reset, the
  // component is enabled again or a transition for it is added.
  for (auto it = triggers_.begin(); it != triggers_.end();) {
    auto transition = transitions_.find(it->first);
    if (transition != transitions_.end()) {
      Play(transition->second);
      it = triggers_.erase(it);
    } else {
      ++it;
    }
  }
  stateTime_ += deltaTime;
  blendTime_ += deltaTime;
  if (clip_ && clip_->cycleRate) cycle_ += deltaTime * clip_->cycleRate(GetFloat(kSpeedParameter));
  // A finished one-shot hands over to its next state, which has already run the rest of
  // this step.
  if (clip_ && !clip_->loops() && stateTime_ >= clip_->length && !next_.empty()) {
    // A one-shot of 1.0 seconds that has reached 1.02 starts its successor at 0.02, so chained
    // clips lose no time. One hand-over happens per call, even if the successor is shorter than
    // the remainder.
    const double over = stateTime_ - clip_->length;
    // Play takes a view and overwrites next_ itself, so it is given a copy.
    Play(std::string(next_));
    stateTime_ = over;
    blendTime_ = over;
    if (clip_ && clip_->cycleRate) cycle_ = over * clip_->cycleRate(GetFloat(kSpeedParameter));
  }
  if (pose) UpdatePose();
}

void Animator::UpdatePose() {
  // With no clip in any state the pose is left untouched and posed_ is not set here.
  if (clipStates_ == 0) return;
  BodyPose target;
  if (clip_ && clip_->evaluate) {
    ClipInput input;
    // A one-shot without a successor stays in its state, and the clamp holds it on its final pose.
    input.time = clip_->loops() ? stateTime_ : std::min(stateTime_, clip_->length);
    input.cycle = cycle_;
    input.speed = GetFloat(kSpeedParameter);
    clip_->evaluate(input, target);
  }
  if (blending_ && blendTime_ < transitionTime) {
    // Eases in and out: a quarter of the way through the transition the target weighs about 0.16,
    // halfway 0.5.
    const float x = static_cast<float>(blendTime_ / transitionTime);
    BlendPoses(blendFrom_, target, x * x * (3.0f - 2.0f * x), pose_);
  } else {
    blending_ = false;
    pose_ = target;
  }
  posed_ = true;
}

// Parameters set before enabling are lost here, so they have to be set again afterwards.
void Animator::OnEnable() {
  floats_.clear();
  triggers_.clear();
  Play(defaultState);
  ++restarts_;
  if (Engine* e = engine()) AnimationSystem::Of(*e).Add(this);
}

}  // namespace platform
