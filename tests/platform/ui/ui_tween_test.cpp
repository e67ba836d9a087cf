#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/tween.h"
#include "platform/ui/ui.h"

using platform::Ease;
using platform::Engine;
using platform::SceneObject;
using platform::Tween;
using platform::Tweens;

// The tweens of widgets: fades of a colour or a group, an image's fill.
TEST(Tween, ADestroyedTargetDropsItsTweenSilently) {
  Engine engine;
  SceneObject* coin = engine.CreateObject("Coin");
  SceneObject* owner = engine.CreateObject("Owner");
  auto* image = engine.CreateObject("Icon")->AddComponent<platform::Image>();
  auto& tweens = Tweens::Of(engine);
  int completions = 0;
  std::vector<float> numbers;
  Tween move = tweens.Move(coin, {0, 300, 0}, 1.0).OnComplete([&] { ++completions; });
  tweens.Number(owner, 0, 10, 1.0, [&](float v) { numbers.push_back(v); }).OnComplete([&] { ++completions; });
  tweens.Fade(image, 0.0f, 1.0).OnComplete([&] { ++completions; });
  engine.RunFrames(10);
  const size_t seenBefore = numbers.size();
  engine.Destroy(coin);
  engine.Destroy(owner);
  engine.Destroy(image);  // a component target
  engine.RunFrames(120);
  EXPECT_FALSE(move.active());
  EXPECT_EQ(completions, 0);
  EXPECT_LE(numbers.size(), seenBefore + 1);  // the frame it was marked in still steps it
  EXPECT_EQ(tweens.count(), 0u);
  move.Kill(true);  // harmless on a dropped tween
  EXPECT_EQ(completions, 0);
}

TEST(Tween, FadeFillAndNumberReachTheirValues) {
  Engine engine;
  SceneObject* panel = engine.CreateObject("Panel");
  auto* image = panel->AddComponent<platform::Image>();
  auto* text = panel->AddComponent<platform::Text>();
  auto* group = panel->AddComponent<platform::CanvasGroup>();
  image->SetFillAmount(0.7f);
  auto& tweens = Tweens::Of(engine);
  std::vector<float> numbers;
  tweens.Fade(image, 0.25f, 0.5).SetEase(Ease::Linear);
  tweens.Fade(text, 0.0f, 0.5);
  tweens.Fade(group, 0.0f, 0.5).SetEase(Ease::InQuint);
  tweens.Fill(image, 1.5f, 0.5).SetEase(Ease::OutBack);  // clamped to 0..1 on the way
  tweens.Number(nullptr, 100, 200, 0.5, [&](float v) { numbers.push_back(v); }).SetEase(Ease::Linear);
  engine.RunFrames(15);
  EXPECT_NEAR(image->color.a, 0.625f, 1e-3f);
  EXPECT_LE(image->fillAmount(), 1.0f);
  engine.RunFrames(15);
  EXPECT_EQ(image->color.a, 0.25f);
  EXPECT_EQ(text->color.a, 0.0f);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(image->fillAmount(), 1.0f);
  // Made before the first frame: 30 steps, the first one frame in.
  ASSERT_EQ(numbers.size(), 30u);
  EXPECT_NEAR(numbers.front(), 100.0f + 100.0f / 30, 1e-3f);
  EXPECT_EQ(numbers.back(), 200.0f);
}
