/*
 * Eases values over time, one step per frame. The list owns each tween's shared state while
 * handles hold it weakly, so a handle does nothing once the state is gone. Adding a tween records
 * both clocks and a `begin` closure; when the delay is over, that closure reads the start value
 * and is traded for `apply`, which then takes eased progress until the end value is set and the
 * completion runs. Completions may make or kill tweens, so the loops go by index or over a copy,
 * and dead states are erased only at the end of a step.
 */
#include "platform/engine/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/engine.h"

namespace platform {

struct TweenState {
  Ref<Object> target;
  // Tells a tween made without a target from one whose target was destroyed: `target` tests false
  // for both, but only the second is to be dropped.
  bool hasTarget = false;
  double duration = 0;
  double delay = 0;
  Ease ease = kDefaultEase;
  bool realtime = false;
  // Both clocks are recorded because SetRealtime is called after the tween is made; whichever is
  // chosen, the start is the same moment.
  double madeGameTime = 0;
  double madeRealTime = 0;
  // Reads the start value once the delay is over and returns what applies an eased
  // progress.
  std::function<std::function<void(float)>()> begin;
  std::function<void(float)> apply;
  std::function<void()> onComplete;
  bool begun = false;
  // False once completed or killed; the state stays in the list until the next step sweeps it out.
  bool alive = true;

  bool targetGone() const { return hasTarget && !target; }
};

namespace {

// Slack in seconds for rounding in clock sums: 0.1 added ten times gives 0.9999999999999999, which
// must count as having reached 1.
constexpr double kEpsilon = 1e-9;

// Four arcs of one parabola, each shifted to its own centre and meeting the next at height 1. For
// t = 0.5 the second arc applies: t becomes about -0.0455, and 7.5625 * t * t + 0.75 gives about
// 0.766.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Expects t strictly between 0 and 1. The InOut curves run the In shape at double speed up to the
// middle and its mirror image after it: InOutQuad gives 0.125 at 0.25 and 0.875 at 0.75.
float Curve(Ease ease, float t) {
  using std::pow;
  using std::sin;
  using std::cos;
  using std::sqrt;
  constexpr float pi = std::numbers::pi_v<float>;
  // c1 sets how far Back overshoots. c3 is c1 + 1 so that c3 - c1 = 1 lands InBack on 1; halfway
  // there it is still at about -0.088.
  constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1.0f;
  constexpr float c4 = 2.0f * pi / 3.0f, c5 = 2.0f * pi / 4.5f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - cos(t * pi / 2.0f);
    case Ease::OutSine: return sin(t * pi / 2.0f);
    case Ease::InOutSine: return -(cos(pi * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - pow(1.0f - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1.0f - pow(1.0f - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8.0f * pow(t, 4.0f) : 1.0f - pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
    case Ease::InQuint: return pow(t, 5.0f);
    case Ease::OutQuint: return 1.0f - pow(1.0f - t, 5.0f);
    case Ease::InOutQuint: return t < 0.5f ? 16.0f * pow(t, 5.0f) : 1.0f - pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
    case Ease::InExpo: return pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc: return 1.0f - sqrt(1.0f - t * t);
    case Ease::OutCirc: return sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (sqrt(1.0f - pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1.0f + c3 * pow(t - 1.0f, 3.0f) + c1 * pow(t - 1.0f, 2.0f);
    case Ease::InOutBack:
      return t < 0.5f ? (pow(2.0f * t, 2.0f) * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f
                      : (pow(2.0f * t - 2.0f, 2.0f) * ((c2 + 1.0f) * (t * 2.0f - 2.0f) + c2) + 2.0f) / 2.0f;
    case Ease::InElastic: return -pow(2.0f, 10.0f * t - 10.0f) * sin((t * 10.0f - 10.75f) * c4);
    case Ease::OutElastic: return pow(2.0f, -10.0f * t) * sin((t * 10.0f - 0.75f) * c4) + 1.0f;
    case Ease::InOutElastic:
      return t < 0.5f ? -(pow(2.0f, 20.0f * t - 10.0f) * sin((20.0f * t - 11.125f) * c5)) / 2.0f
                      : (pow(2.0f, -20.0f * t + 10.0f) * sin((20.0f * t - 11.125f) * c5)) / 2.0f + 1.0f;
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  return t;
}

// From `from` towards `to` by an eased progress; exactly `to` at the end (Back and Elastic
// pass 1 on the way, so only the end itself snaps).
template <class T>
T Mix(const T& from, const T& to, float e) {
  // The sum alone can miss the end through rounding: from 1e8 to 1 in floats, it gives 0.
  return e == 1.0f ? to : from + (to - from) * e;
}

// Runs the `begin` closure at most once, on the first step after the delay or from Complete,
// whichever comes first.
void Begin(TweenState& s) {
  if (s.begun) return;
  s.begun = true;
  if (s.begin) s.apply = s.begin();
  s.begin = nullptr;
}

// Ends a tween at its end value and runs its completion.
void Complete(TweenState& s) {
  // A zero-length tween, or one completed during its delay, has no `apply` until this call.
  Begin(s);
  if (s.apply) s.apply(1.0f);
  if (!s.alive) return;  // the last step killed it
  // Cleared before the completion runs, so that a Kill from inside it returns at once instead of
  // completing again.
  s.alive = false;
  auto done = std::move(s.onComplete);
  s.onComplete = nullptr;
  if (done) done();
}

// Clearing the closures releases what they captured now, not when the list is next swept.
void Drop(TweenState& s) {
  s.alive = false;
  s.begin = nullptr;
  s.apply = nullptr;
  s.onComplete = nullptr;
}

}  // namespace

// Answers both ends itself because some curves miss them: InExpo at 0 would give 2^-10, about
// 0.001.
float Evaluate(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // NaN too
  if (t >= 1.0f) return 1.0f;
  return Curve(ease, t);
}

// ---------------------------------------------------------------- handle

Tween& Tween::SetEase(Ease ease) {
  if (auto s = state_.lock()) s->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(double seconds) {
  // Replaces an earlier delay rather than adding to it. Negative and non-finite delays become 0,
  // so no tween waits forever.
  if (auto s = state_.lock()) s->delay = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
  return *this;
}

Tween& Tween::SetRealtime(bool realtime) {
  if (auto s = state_.lock()) s->realtime = realtime;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
  if (auto s = state_.lock(); s && s->alive) s->onComplete = std::move(action);
  return *this;
}

bool Tween::active() const {
  auto s = state_.lock();
  return s && s->alive && !s->targetGone();
}

void Tween::Kill(bool complete) {
  auto s = state_.lock();
  if (!s || !s->alive) return;
  // With the target gone there is nothing to move to the end, so the tween is dropped without its
  // completion.
  if (complete && !s->targetGone()) {
    Complete(*s);
  }
  // Needed after Complete too, which leaves `apply` and its captures in place.
  Drop(*s);
}

// ---------------------------------------------------------------- system

Tweens& Tweens::Of(Engine& engine) {
  return engine.GetOrProvide<Tweens>([&] { return std::make_shared<Tweens>(engine); });
}

Tweens::Tweens(Engine& engine) : engine_(engine) {
  handler_ = engine.AddPhaseHandler(Phase::Tweens, [this] { Step(); });
}

// The handler captures `this`, so it must not outlast the system.
Tweens::~Tweens() { engine_.RemovePhaseHandler(handler_); }

// The closures hold the target as a plain pointer; the Ref stored here is what tells when it is
// gone, so check targetGone before running them.
Tween Tweens::Add(Object* target, double duration, std::function<std::function<void(float)>()> begin) {
  auto s = std::make_shared<TweenState>();
  s->target = Ref<Object>(target);
  s->hasTarget = target != nullptr;
  s->duration = std::isfinite(duration) ? std::max(0.0, duration) : 0.0;
  s->madeGameTime = engine_.time().time;
  s->madeRealTime = engine_.time().unscaledTime;
  s->begin = std::move(begin);
  list_.push_back(s);
  return Tween(s);
}

// A tween made at 10 with delay 2 and duration 4 starts at 12; at 13 its progress is 0.25, which
// OutQuad eases to 0.4375, and at 16 it completes.
void Tweens::Step() {
  const FrameTime& time = engine_.time();
  // Tweens made by completions during this step wait for the next one.
  const size_t count = list_.size();
  for (size_t i = 0; i < count; ++i) {
    // A copy of the pointer, not a reference: a completion that adds a tween can reallocate the
    // list.
    std::shared_ptr<TweenState> s = list_[i];
    if (!s->alive) continue;
    if (s->targetGone()) {
      Drop(*s);
      continue;
    }
    const double now = s->realtime ? time.unscaledTime : time.time;
    const double start = (s->realtime ? s->madeRealTime : s->madeGameTime) + s->delay;
    if (now + kEpsilon < start) continue;
    const double elapsed = now - start;
    // Also catches a zero duration before the division below, and a long frame that jumps over the
    // whole tween.
    if (elapsed + kEpsilon >= s->duration) {
      Complete(*s);
      Drop(*s);
      continue;
    }
    Begin(*s);
    if (s->apply) s->apply(Evaluate(s->ease, static_cast<float>(elapsed / s->duration)));
  }
  // Erasing waits until the loop is over so that its indices stay valid; tweens killed between
  // frames go here too.
  std::erase_if(list_, [](const std::shared_ptr<TweenState>& s) { return !s->alive; });
}

void Tweens::Kill(const Object* target, bool complete) {
  if (!target) return;
  // Completions may make or kill tweens: work from a copy.
  auto copy = list_;
  for (auto& s : copy) {
    // `alive` is tested at each turn because an earlier completion may have killed this one.
    // Tweens those completions make are not in the copy and run on.
    if (s->alive && s->hasTarget && s->target.get() == target) Tween(s).Kill(complete);
  }
}

bool Tweens::IsTweening(const Object* target) const {
  if (!target) return false;
  return std::any_of(list_.begin(), list_.end(), [target](const std::shared_ptr<TweenState>& s) {
    return s->alive && s->hasTarget && s->target.get() == target;
  });
}

size_t Tweens::count() const {
  return static_cast<size_t>(std::count_if(list_.begin(), list_.end(), [](const std::shared_ptr<TweenState>& s) {
    return s->alive && !s->targetGone();
  }));
}

// ---------------------------------------------------------------- kinds

Tween Tweens::Move(SceneObject* target, const glm::vec3& to, double duration) {
  // `from` is read inside the outer closure, hence when the tween begins and not when it is made.
  return Add(target, duration, [target, to]() -> std::function<void(float)> {
    const glm::vec3 from = target->transform.localPosition;
    return [target, from, to](float e) { target->transform.localPosition = Mix(from, to, e); };
  });
}

Tween Tweens::MoveWorld(SceneObject* target, const glm::vec3& to, double duration) {
  return Add(target, duration, [target, to]() -> std::function<void(float)> {
    const glm::vec3 from = target->WorldPosition();
    return [target, from, to](float e) { target->SetWorldPosition(Mix(from, to, e)); };
  });
}

Tween Tweens::Rotate(SceneObject* target, const glm::quat& to, double duration) {
  return Add(target, duration, [target, to]() -> std::function<void(float)> {
    const glm::quat from = target->transform.localRotation;
    // The shorter way may end on the negated quaternion, the same rotation with other signs, so
    // the end is set to `to` itself.
    return [target, from, to](float e) {
      // glm::slerp takes the shorter way round.
      target->transform.localRotation = e == 1.0f ? to : glm::normalize(glm::slerp(from, to, e));
    };
  });
}

Tween Tweens::Rotate(SceneObject* target, const glm::vec3& eulerDegrees, double duration) {
  // Only the final orientation survives the conversion: 270 degrees about an axis, from no
  // rotation, runs as 90 degrees the other way.
  return Rotate(target, RotationFromEuler(eulerDegrees), duration);
}

Tween Tweens::Scale(SceneObject* target, const glm::vec3& to, double duration) {
  return Add(target, duration, [target, to]() -> std::function<void(float)> {
    const glm::vec3 from = target->transform.localScale;
    return [target, from, to](float e) { target->transform.localScale = Mix(from, to, e); };
  });
}

Tween Tweens::Number(Object* owner, float from, float to, double duration, std::function<void(float)> onStep) {
  return Add(owner, duration, [from, to, onStep = std::move(onStep)]() -> std::function<void(float)> {
    // Takes its own copy of `onStep`, since the outer closure is destroyed once the tween has
    // begun.
    return [from, to, onStep](float e) {
      if (onStep) onStep(Mix(from, to, e));
    };
  });
}

}  // namespace platform
