/*
 * Drives animation for an engine: controllers advance first, then rigs apply their poses, then
 * references to objects that are gone are swept out. The constructor hooks Step into the engine's
 * animation phase and the destructor unhooks it. Components join through Add and have no call to
 * leave; disabled ones stay listed and are skipped.
 */
#include "platform/animation/animation_system.h"

#include <algorithm>
#include <memory>

#include "platform/animation/animator.h"
#include "platform/animation/body_rig.h"
#include "platform/engine/engine.h"

namespace platform {
namespace {

// Enabling a component again must not list it twice, or it would advance twice in a step. It also
// keeps its first place in the order.
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
  for (auto& ref : list)
    if (ref.get() == item) return;
  list.emplace_back(item);
}

template <class T>
void DropDead(std::vector<Ref<T>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}

}  // namespace

AnimationSystem& AnimationSystem::Of(Engine& engine) {
  return engine.GetOrProvide<AnimationSystem>([&] { return std::make_shared<AnimationSystem>(engine); });
}

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {
  handler_ = engine.AddPhaseHandler(Phase::Animation, [this] { Step(); });
}

AnimationSystem::~AnimationSystem() { engine_.RemovePhaseHandler(handler_); }

void AnimationSystem::Add(Animator* animator) { AddOnce(animators_, animator); }

void AnimationSystem::Add(BodyRig* rig) { AddOnce(rigs_, rig); }

void AnimationSystem::Step() {
  const double dt = engine_.time().deltaTime;
  // By index: an advance may enable another controller, which joins the list's end.
  for (size_t i = 0; i < animators_.size(); ++i) {
    Animator* a = animators_[i].get();
    if (a && a->isActiveAndEnabled()) a->Advance(dt, posing);
  }
  for (size_t i = 0; posing && i < rigs_.size(); ++i) {
    BodyRig* rig = rigs_[i].get();
    if (rig && rig->isActiveAndEnabled()) rig->Apply();
  }
  // Swept only after both loops, because erasing during them would shift the indices.
  DropDead(animators_);
  DropDead(rigs_);
}

}  // namespace platform
