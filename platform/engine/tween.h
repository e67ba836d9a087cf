#pragma once
// Tweens: a value eased from where it is to a target over a time, driven by the frame loop.
//
//   platform::Tweens& tweens = platform::Tweens::Of(engine);   // made on first use
//   tweens.Move(door, {0, 4, 0}, 1.0).SetEase(platform::Ease::OutCubic).OnComplete([] { ... });
//   platform::Tween fade = tweens.Fade(overlay, 0.0f, 0.5).SetDelay(2);
//   fade.Kill();            // stops where it is; no completion
//   fade.Kill(true);        // jumps to the end and runs the completion
//
// One Tweens system belongs to each engine (an engine service, like the animators) and
// advances every tween in the tween step of the frame (Phase::Tweens), in the order the
// tweens were made; completions run there, in that same order. Timing follows the clocks:
// a tween ends at (the clock when it was made) + delay + duration, on game time unless
// SetRealtime, so at time scale 0 a game-time tween stands still. The start value is read
// when the delay is over, so a delayed tween starts from wherever its target is by then.
// A tween made during a frame first steps in that frame's tween step (a zero-length one
// completes there); one made inside the tween step (a completion) first steps next frame.
//
// A tween on an object or component that has been destroyed is dropped silently, without
// its completion. Deactivating a target does not stop its tweens. Several tweens may drive
// the same value; the one made last wins within a frame.
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/ref.h"

namespace platform {

class Engine;
class SceneObject;

// The common easing curves. Every curve gives exactly 0 at 0 and 1 at 1; Back and Elastic
// overshoot in between.
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The ease of a tween that names none.
constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for a linear progress `t` (clamped to 0..1).
float Evaluate(Ease ease, float t);

struct TweenState;

// Names a tween. A copy names the same tween; a handle outliving its tween (or its engine)
// does nothing. The setters are meant for right after the tween is made.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

  Tween& SetEase(Ease ease);
  Tween& SetDelay(double seconds);
  // On real time instead of game time: runs on while the time scale is 0.
  Tween& SetRealtime(bool realtime = true);
  Tween& OnComplete(std::function<void()> action);

  // Running: made, not yet complete and neither killed nor dropped.
  bool active() const;
  // Stops it. With `complete`, it first jumps to its end value and runs its completion (now).
  void Kill(bool complete = false);

 private:
  std::weak_ptr<TweenState> state_;
};

class Tweens {
 public:
  // The tween system of `engine`, made (and hooked into the frame) on first use.
  static Tweens& Of(Engine& engine);

  explicit Tweens(Engine& engine);
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // Local position, rotation (the shorter way round; Euler angles as in scene.h) and scale
  // of an object.
  Tween Move(SceneObject* target, const glm::vec3& to, double duration);
  Tween MoveWorld(SceneObject* target, const glm::vec3& to, double duration);
  Tween Rotate(SceneObject* target, const glm::quat& to, double duration);
  Tween Rotate(SceneObject* target, const glm::vec3& eulerDegrees, double duration);
  Tween Scale(SceneObject* target, const glm::vec3& to, double duration);
  // The alpha of a widget's colour, or of a group, and an image's fill amount
  // (platform/ui/ui.h). Templates, so the engine needs no knowledge of the widgets: a
  // target with a `color` eases its alpha, one with an `alpha` that.
  template <class Target>
  Tween Fade(Target* target, float to, double duration);
  template <class Target>
  Tween Fill(Target* target, float to, double duration);
  // A number from `from` to `to`, handed to `onStep` at every step. With an owner (an
  // object or component), it is dropped when the owner is destroyed.
  Tween Number(Object* owner, float from, float to, double duration, std::function<void(float)> onStep);

  // Kills every tween on `target` (those of Number by its owner).
  void Kill(const Object* target, bool complete = false);
  bool IsTweening(const Object* target) const;
  // Running tweens.
  size_t count() const;

  // The tween step; the frame loop calls it.
  void Step();

 private:
  // From `from` towards `to`; exactly `to` at the end.
  static float MixTo(float from, float to, float e) { return e == 1.0f ? to : from + (to - from) * e; }
  Tween Add(Object* target, double duration, std::function<std::function<void(float)>()> begin);

  Engine& engine_;
  int handler_ = 0;
  std::vector<std::shared_ptr<TweenState>> list_;
};

template <class Target>
Tween Tweens::Fade(Target* target, float to, double duration) {
  return Add(target, duration, [target, to]() -> std::function<void(float)> {
    if constexpr (requires { target->color.a; }) {
      const float from = target->color.a;
      return [target, from, to](float e) { target->color.a = MixTo(from, to, e); };
    } else {
      const float from = target->alpha;
      return [target, from, to](float e) { target->alpha = MixTo(from, to, e); };
    }
  });
}

template <class Target>
Tween Tweens::Fill(Target* target, float to, double duration) {
  return Add(target, duration, [target, to]() -> std::function<void(float)> {
    const float from = target->fillAmount();
    return [target, from, to](float e) { target->SetFillAmount(MixTo(from, to, e)); };
  });
}

}  // namespace platform
