// The fade between two shows on the game clock: 0.5 s in, the action, 2 s covered, 0.5 s
// out; a second switch asked for while one runs is lost.
#include "screens/screen_switch.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/ui_input.h"
#include "screens/ui_kit.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_clock.h"

namespace {

using game::ScreenSwitch;
using testsupport::GameClock;

class ScreenSwitchTest : public testsupport::EngineFixture {
 protected:
  ScreenSwitchTest() {
    // A screen of the game under the overlay, with a button a player could tap.
    platform::SceneObject* screen = game::ui_kit::Screen(nullptr, "Game");
    game::ui_kit::Button(screen, "BtnPlay", "Play", {0.5f, 0.3f}, {400, 160}, game::ui_kit::kPink, [this] { ++taps; });
    screen->SetActive(true);
    fade = ScreenSwitch::Build();
    // One frame runs before the clock is marked, so the times in the tests count from a screen
    // that is already set up.
    engine.Step(GameClock::kFrame);
    timer.Mark();
  }
  float Alpha() const { return fade->group->alpha; }
  // Delivering the tap takes a frame of game time, so a running fade moves on by one frame with
  // each call.
  platform::PressOutcome Tap() {
    platform::PressStatus status = platform::UiInput::Of(engine).Press("Game/BtnPlay");
    engine.Step(GameClock::kFrame);
    return status.outcome();
  }
  // An action that notes when it ran.
  std::function<void()> Note(std::vector<double>& at) {
    // The action keeps a reference to the caller's vector, which must therefore outlive the switch
    // or at least the moment its action runs.
    return [this, &at] { at.push_back(timer.elapsed()); };
  }

  ScreenSwitch* fade = nullptr;
  GameClock timer{engine};
  int taps = 0;
};

}  // namespace

TEST_F(ScreenSwitchTest, FadesInRunsTheActionCoveredHoldsAndFadesOutInThreeSeconds) {
  std::vector<double> ran;
  fade->ShowOn(Note(ran));
  // No frame has run since the call, so the block is in place at once, while the overlay is still
  // fully clear.
  EXPECT_TRUE(fade->doBlock);
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  EXPECT_TRUE(fade->group->blocksRaycasts);

  timer.RunTo(0.25);
  // Halfway through the 0.5 s fade, 0.25 / 0.5 gives an alpha of 0.5. The tolerance is there
  // because time moves in whole frames.
  EXPECT_NEAR(Alpha(), 0.5f, 0.04f) << "linear";
  timer.JustBefore(0.5);
  EXPECT_TRUE(ran.empty());
  timer.JustAfter(0.5);
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_NEAR(ran[0], 0.5, GameClock::kSlack);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);

  timer.JustBefore(2.5);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "held covered for 2 s";
  // The fade out starts at 0.5 + 2 = 2.5 s, so 2.75 s is its middle and the alpha is back at 0.5.
  timer.RunTo(2.75);
  EXPECT_NEAR(Alpha(), 0.5f, 0.04f);
  timer.JustBefore(3.0);
  EXPECT_TRUE(fade->doBlock);
  EXPECT_TRUE(fade->group->blocksRaycasts);
  timer.JustAfter(3.0);
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  EXPECT_FALSE(fade->doBlock);
  EXPECT_FALSE(fade->group->blocksRaycasts);
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(ScreenSwitchTest, ASecondSwitchWhileOneRunsIsIgnoredAndItsActionLost) {
  // One time for each phase: 0.2 s falls in the fade in, 1.0 s in the covered hold and 2.9 s in
  // the fade out.
  for (double secondAt : {0.2, 1.0, 2.9}) {
    SCOPED_TRACE(secondAt);
    timer.Mark();
    std::vector<double> first, second;
    fade->ShowOn(Note(first));
    timer.RunTo(secondAt);
    fade->ShowOn(Note(second));
    // A second switch that was queued instead of dropped would start at 3 s and run its action at
    // 3.5 s, so waiting until 4 s would reveal it.
    timer.RunTo(4.0);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_TRUE(second.empty());
    EXPECT_FALSE(fade->doBlock);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  }
  // Once it is over, the next one runs.
  timer.Mark();
  std::vector<double> next;
  fade->ShowOn(Note(next));
  timer.JustAfter(0.5);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_NEAR(next[0], 0.5, GameClock::kSlack);
}

TEST_F(ScreenSwitchTest, TouchesAreSwallowedWhileItRunsAndPassAfterwards) {
  EXPECT_EQ(Tap(), platform::PressOutcome::Pressed);
  // A switch without an action still runs its full course and blocks touches.
  fade->ShowOn(nullptr);
  EXPECT_EQ(Tap(), platform::PressOutcome::Covered) << "even while the overlay is still clear";
  timer.RunTo(1.0);
  EXPECT_EQ(Tap(), platform::PressOutcome::Covered);
  timer.JustAfter(3.0);
  EXPECT_EQ(Tap(), platform::PressOutcome::Pressed);
  // Only the taps before and after the switch reached the button; the two covered ones were not
  // kept for later.
  EXPECT_EQ(taps, 2);
}
