/*
 * Plays a one-second clip on a small object tree and checks where its part stands as the engine
 * runs frame by frame. The fixture builds the tree and the clip once per test; each test starts
 * the clip, advances time through Seconds and reads the part's position, its group's alpha or the
 * track's clip name back.
 */
#include "platform/ui/ui_animation.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/ui/ui.h"
#include "tests/support/log_capture.h"

namespace {

using platform::UiClip;
using platform::UiKey;

class UiAnimationTest : public ::testing::Test {
 protected:
  UiAnimationTest() {
    root = engine.CreateObject("Curtain");
    part = engine.CreateObject("Left", root);
    part->AddComponent<platform::CanvasGroup>();
    player = root->AddComponent<platform::UiAnimationPlayer>();
    UiKey from;
    from.position = {-700.0f, 0.0f};
    from.alpha = 0.0f;
    from.ease = platform::Ease::Linear;
    UiKey to;
    to.time = 1.0;
    to.position = {-300.0f, 0.0f};
    to.rotation = 90.0f;
    player->clips.push_back(UiClip{"close", 1.0, {{"Left", {from, to}}}});
  }
  // Adds 0.5 before the cast so that the product rounds to the nearest whole frame: 0.6 s gives
  // 36.5, cut to 36 frames.
  void Seconds(double s) { engine.RunFrames(static_cast<int>(s * 60 + 0.5)); }

  platform::Engine engine;
  platform::SceneObject* root = nullptr;
  platform::SceneObject* part = nullptr;
  platform::UiAnimationPlayer* player = nullptr;
};

TEST_F(UiAnimationTest, AClipMovesItsPartsThroughTheKeysOnGameTimeAndStopsAtItsEnd) {
  ASSERT_TRUE(player->Play(0, "close", false));
  EXPECT_FLOAT_EQ(part->transform.localPosition.x, -700.0f) << "shown at its start at once";
  Seconds(0.5);
  // Half of the linear way from -700 to -300; the tolerance of 8 leaves room for one frame's
  // travel, 400 / 60 = 6.7 units.
  EXPECT_NEAR(part->transform.localPosition.x, -500.0f, 8.0f);
  EXPECT_NEAR(part->GetComponent<platform::CanvasGroup>()->alpha, 0.5f, 0.03f);
  engine.SetTimeScale(0);
  const float frozen = part->transform.localPosition.x;
  Seconds(1.0);
  EXPECT_FLOAT_EQ(part->transform.localPosition.x, frozen) << "game time stands still";
  engine.SetTimeScale(1);
  Seconds(0.6);
  EXPECT_FLOAT_EQ(part->transform.localPosition.x, -300.0f);
  EXPECT_EQ(player->playing(0), "") << "a clip that does not loop ends";
}

TEST_F(UiAnimationTest, ALoopingClipStartsOverAndAnUnknownClipIsRefusedWithOneLine) {
  ASSERT_TRUE(player->Play(0, "close", true));
  Seconds(1.25);
  EXPECT_EQ(player->playing(0), "close");
  // 0.25 s into the new round the part is near -700 + 0.25 * 400 = -600.
  EXPECT_LT(part->transform.localPosition.x, -550.0f) << "a quarter into its second round";
  testsupport::LogCapture logs;
  EXPECT_FALSE(player->Play(1, "open", false));
  EXPECT_TRUE(logs.Contains("no clip named 'open'"));
  EXPECT_EQ(player->playing(0), "close") << "the other track plays on";
}

}  // namespace
