#pragma once
// The look of an animation state on a text: while `animator` is enabled and in `state`,
// every new text pops in large and settles to its own size; otherwise the text stays at
// its own size. It sits on the text's object and scales that object.
#include <string>

#include "platform/animation/animator.h"
#include "platform/ui/ui.h"

namespace game {

class TextPulse : public platform::Cloneable<TextPulse> {
 public:
  platform::Ref<platform::Animator> animator;
  platform::Ref<platform::Text> text;
  std::string state;
  float popScale = 1.45f;    // the size a new text starts at
  double settleTime = 0.35;  // seconds to settle, game time

  void LateUpdate() override;
  void RemapReferences(const platform::CloneMap& map) override;

 private:
  std::string shown_;
  double changedAt_ = -1;
};

}  // namespace game
