/*
 * Checks a float that eases to its target when damped, and a trigger that moves the animator
 * between states. The second test runs inside an engine, where switching the object off and on
 * restarts the default state and a step advances the state's time.
 */
#include "platform/animator.h"

#include <gtest/gtest.h>

#include "platform/engine.h"

namespace {

TEST(Animator, DampedFloatEasesToItsTargetWithoutOvershoot) {
  platform::Animator animator;
  animator.SetFloat("Speed", 1.0f);
  std::vector<float> values;
  for (int i = 0; i < 30; ++i) {
    animator.SetFloat("Speed", 0.0f, 0.1f, 1.0f / 60);
    values.push_back(animator.GetFloat("Speed"));
  }
  EXPECT_GT(values[0], 0.9f) << "one frame moves it only a little";
  // values[5] is taken after six frames, 6/60 = 0.1 s, which equals the damping time passed in.
  EXPECT_LT(values[5], 0.6f) << "about 0.1 s brings it well down";
  EXPECT_GT(values[5], 0.0f);
  EXPECT_LT(values[29], 0.01f);
  for (size_t i = 1; i < values.size(); ++i) {
    EXPECT_LE(values[i], values[i - 1]);
    EXPECT_GE(values[i], 0.0f);
  }
}

TEST(Animator, RestartGoesBackToTheDefaultStateAndTriggersMoveStates) {
  platform::Engine engine;
  auto* object = engine.CreateObject("Body");
  auto* animator = object->AddComponent<platform::Animator>();
  animator->defaultState = "Move";
  // The default state was named only after the component was added, so the object is switched off
  // and on to start in it.
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(animator->currentState(), "Move");
  const int starts = animator->restartCount();
  animator->AddTransition("Win", "Dance");
  animator->SetTrigger("Win");
  animator->SetFloat("Speed", 0.7f);
  engine.Step(0.5);
  EXPECT_EQ(animator->currentState(), "Dance");
  EXPECT_FALSE(animator->GetTrigger("Win"));
  EXPECT_NEAR(animator->stateTime(), 0.5, 1e-9);
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(animator->currentState(), "Move");
  EXPECT_EQ(animator->restartCount(), starts + 1);
  EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
}

}  // namespace
