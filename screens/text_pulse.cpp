/*
 * Scales a text's object each frame from the time since its wording last changed. LateUpdate
 * compares the text with the copy in shown_, restarts the clock at changedAt_ on a difference, and
 * turns the elapsed time into a scale.
 */
#include "screens/text_pulse.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/tween.h"

namespace game {

void TextPulse::LateUpdate() {
  const platform::Animator* a = animator.get();
  const platform::Text* t = text.get();
  const bool playing = a && a->enabled() && a->currentState() == state && t;
  float scale = 1.0f;
  if (playing) {
    const double now = engine()->time().time;
    // The negative time means no text has been timed yet, so the first one pops even if it is
    // empty and equals the cleared shown_.
    if (t->text != shown_ || changedAt_ < 0) {
      shown_ = t->text;
      changedAt_ = now;
    }
    // A settleTime of 0 or less skips the pop and avoids a division by zero.
    const float progress = settleTime > 0 ? static_cast<float>((now - changedAt_) / settleTime) : 1.0f;
    const float eased = platform::Evaluate(platform::Ease::OutBack, std::clamp(progress, 0.0f, 1.0f));
    // With popScale 1.45, eased 0 gives 1.45 and eased 1 gives 1. OutBack overshoots 1, so the
    // text dips slightly below its own size before it settles.
    scale = popScale + (1.0f - popScale) * eased;
  } else {
    // Forgetting the text makes the same wording pop again when the state is next entered.
    shown_.clear();
    changedAt_ = -1;
  }
  gameObject().transform.localScale = glm::vec3(scale, scale, 1.0f);
}

void TextPulse::RemapReferences(const platform::CloneMap& map) {
  map.Remap(animator);
  map.Remap(text);
}

}  // namespace game
