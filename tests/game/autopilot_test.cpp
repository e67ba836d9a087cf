// The autopilot on the shopping screens: it plays the shopping phase as a player does.
#include "game/autopilot.h"

#include <gtest/gtest.h>

#include "tests/screens/shopping_screens_fixture.h"

namespace {

using game::CanvasGameplay;

class AutopilotShoppingTest : public testsupport::ShoppingScreensFixture {
 protected:
  void Join() {
    platform::SceneObject* pilot = engine.CreateObject("Autopilot");
    pilot->AddComponent<game::Autopilot>(7);
  }
};

TEST_F(AutopilotShoppingTest, WithNoClockRunningItEndsShoppingAtTheShowcaseOnceItIsThere) {
  remote.gameplay_countdown = 0;
  Join();
  StartShopping();
  RunSeconds(CanvasGameplay::kShowcaseDelay - 1.0);
  EXPECT_FALSE(gameplay->shoppingOver());
  ASSERT_TRUE(RunUntil([&] { return gameplay->shoppingOver(); }, 15.0))
      << "a player with no clock goes to the show by the showcase button";
}

}  // namespace
