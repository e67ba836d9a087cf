/*
 * Runs animation controllers as small state machines, stepped together once per frame by a service
 * that belongs to the engine. OnEnable resets a controller and enters it in the service's list;
 * from then on each Animation phase calls Advance on the enabled ones. Advance turns set triggers
 * into state changes, then counts the time in the state. Float parameters stand apart from this:
 * they change only when SetFloat is called or OnEnable clears them.
 */
#include "platform/animator.h"

#include <algorithm>
#include <memory>

#include "platform/engine.h"

namespace platform {
namespace {

// Advances every live controller of one engine once per frame, in the order they first
// started. Kept as an engine service so it goes with its engine.
class AnimatorSystem {
 public:
  explicit AnimatorSystem(Engine& engine) : engine_(engine) {
    // The handler captures this, so the destructor has to remove it, and a copy would leave two
    // objects removing one handler.
    handler_ = engine.AddPhaseHandler(Phase::Animation, [this] { Step(); });
  }
  ~AnimatorSystem() { engine_.RemovePhaseHandler(handler_); }
  AnimatorSystem(const AnimatorSystem&) = delete;
  AnimatorSystem& operator=(const AnimatorSystem&) = delete;

  // Adding twice is harmless, so a controller that is enabled again keeps its first place in the
  // order.
  void Add(Animator* animator) {
    for (auto& ref : list_)
      if (ref.get() == animator) return;
    list_.emplace_back(animator);
  }

  static AnimatorSystem& Of(Engine& engine) {
    return engine.GetOrProvide<AnimatorSystem>([&] { return std::make_shared<AnimatorSystem>(engine); });
  }

 private:
  void Step() {
    const double dt = engine_.time().deltaTime;
    // An index, not an iterator, stays valid if a controller enabled during the pass makes list_
    // grow. Emptied refs are erased only after the loop, so no entry shifts while it runs.
    for (size_t i = 0; i < list_.size(); ++i) {
      Animator* a = list_[i].get();
      if (a && a->isActiveAndEnabled()) a->Advance(dt);
    }
    list_.erase(std::remove_if(list_.begin(), list_.end(), [](const Ref<Animator>& r) { return !r; }), list_.end());
  }

  Engine& engine_;
  int handler_ = 0;
  std::vector<Ref<Animator>> list_;
};

}  // namespace

void Animator::AddTransition(std::string trigger, std::string state) {
  transitions_.insert_or_assign(std::move(trigger), std::move(state));
}

void Animator::SetFloat(std::string_view name, float value) {
  auto it = floats_.find(name);
  if (it == floats_.end()) it = floats_.emplace(std::string(name), Param{}).first;
  it->second.value = value;
  // Clearing the velocity keeps a later damped call from carrying on an earlier movement.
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
  // Without elapsed time the value and velocity stay as they are, though a new parameter now
  // exists at 0.
  if (deltaTime <= 0) return;
  // Critically damped spring, integrated exactly enough for frame-sized steps.
  const float omega = 2.0f / dampTime;
  // From 0 towards 10 with dampTime 0.5 and deltaTime 0.1: omega is 4, x 0.4, decay about 0.67,
  // temp -4, so the value becomes about 0.62 and the velocity about 10.7.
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
}

// Triggers are visited in name order and every one with a transition is used up, so with "Hit" and
// "Jump" both set the state of "Jump" wins. Triggers without a transition stay set.
void Animator::Advance(double deltaTime) {
  for (auto it = triggers_.begin(); it != triggers_.end();) {
    auto transition = transitions_.find(it->first);
    if (transition != transitions_.end()) {
      Play(transition->second);
      it = triggers_.erase(it);
    } else {
      ++it;
    }
  }
  // Added after the transitions, so a state entered in this step already has deltaTime on its
  // clock.
  stateTime_ += deltaTime;
}

// Transitions survive a restart; only parameters and triggers are cleared.
void Animator::OnEnable() {
  floats_.clear();
  triggers_.clear();
  Play(defaultState);
  ++restarts_;
  if (Engine* e = engine()) AnimatorSystem::Of(*e).Add(this);
}

}  // namespace platform
