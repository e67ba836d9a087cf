// The count's look: each new text pops while its animator plays the state, and only then.
#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/ui/ui.h"
#include "screens/text_pulse.h"
#include "tests/support/engine_fixture.h"

namespace {

class TextPulseTest : public testsupport::EngineFixture {
 protected:
  TextPulseTest() {
    platform::SceneObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    object = engine.CreateObject("Count", canvas);
    text = object->AddComponent<platform::Text>();
    animator = object->AddComponent<platform::Animator>();
    animator->defaultState = "Idle";
    auto* pulse = object->AddComponent<game::TextPulse>();
    pulse->animator = animator;
    pulse->text = text;
    pulse->state = "CountDown";
  }
  float Scale() const { return object->transform.localScale.x; }
  // Adding 0.5 before the cut to int rounds to the nearest frame, so a product a hair under a
  // whole number loses none: 0.5 s gives 30.5, cut to 30 frames.
  void RunFor(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

  platform::SceneObject* object = nullptr;
  platform::Text* text = nullptr;
  platform::Animator* animator = nullptr;
};

TEST_F(TextPulseTest, EachNewTextPopsAndSettlesWhileTheStatePlays) {
  text->text = "3";
  engine.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(Scale(), 1.0f) << "not in the state: no pop";

  // The text is still the "3" set earlier, shown without a pop while the animator was not in the
  // state, so entering the state has to bring its pop.
  animator->Play("CountDown");
  engine.Step(1.0 / 60);
  EXPECT_GT(Scale(), 1.3f);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);

  text->text = "2";
  engine.Step(1.0 / 60);
  EXPECT_GT(Scale(), 1.3f);
  // The animator goes off one frame into the pop, with the scale just seen above 1.3, so the 1.0
  // after the next frame means a reset and not a finished settling.
  animator->SetEnabled(false);
  engine.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(Scale(), 1.0f) << "a disabled animator shows the text at its own size";
}

}  // namespace
