#pragma once
// The animation step of one engine (Phase::Animation): every live controller advances, in
// the order they first started, and then every body rig puts its controller's pose on its
// bones, in the order the rigs first started. Kept as an engine service, so it goes with
// its engine; controllers and rigs join it when they are enabled.
#include <vector>

#include "platform/engine/ref.h"

namespace platform {

class Engine;
class Animator;
class BodyRig;

class AnimationSystem {
 public:
  static AnimationSystem& Of(Engine& engine);

  explicit AnimationSystem(Engine& engine);
  ~AnimationSystem();
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  void Add(Animator* animator);
  void Add(BodyRig* rig);

  // The step; the frame loop calls it.
  void Step();

  // Whether bodies are posed: a run that draws nothing (headless) turns it off, and the
  // controllers then keep only their states, times and parameters, which is all the game
  // reads of them.
  bool posing = true;

 private:
  Engine& engine_;
  int handler_ = 0;
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<BodyRig>> rigs_;
};

}  // namespace platform
