// What the keys, a pad's sticks and buttons and a right-button drag ask for, as plain arithmetic.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/window/keyboard_gamepad.h"

using platform::DragTurn;
using platform::KeysDeflection;
using platform::PadStickDeflection;

namespace {

void ExpectNear(glm::vec2 got, glm::vec2 want, float tolerance = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
}

}  // namespace

TEST(PadStickDeflection, ARoundDeadZoneThenARiseToFullTilt) {
  const float d = std::sqrt(0.5f);
  struct Case {
    const char* what;
    int x, y;
    glm::vec2 want;
  };
  // The expected values fit a dead zone of 0.2 with the rest stretched back to 0..1: 19660 / 32767
  // is 0.6, and (0.6 - 0.2) / 0.8 gives 0.5. The zone applies to the length, so 5000, 5000 has
  // length 0.216, leaving about 0.0197, or 0.0140 on each axis.
  const Case cases[] = {
      {"at rest", 0, 0, {0, 0}},
      {"a worn stick's drift", 3000, -2500, {0, 0}},
      {"just inside the dead zone", 6500, 0, {0, 0}},
      {"half way between the zone's edge and full tilt", 19660, 0, {0.5f, 0}},
      {"full right", 32767, 0, {1, 0}},
      {"full left: the one more negative step", -32768, 0, {-1, 0}},
      {"pushed forward: SDL's y grows downwards", 0, -32768, {0, 1}},
      {"pulled back", 0, 32767, {0, -1}},
      {"a corner of a square gate: length kept at 1", 32767, -32768, {d, d}},
      {"diagonal, inside the zone on each axis but not in length", 5000, 5000, {0.0140f, -0.0140f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const glm::vec2 got = PadStickDeflection(c.x, c.y);
    ExpectNear(got, c.want, 2e-3f);
    // The slack covers float rounding only; the raw corner has a length of about 1.41 and has to
    // be scaled back.
    EXPECT_LE(glm::length(got), 1.0f + 1e-5f);
  }
  // With no dead zone the tilt passes through unscaled: 16384 / 32767 is just over 0.5.
  ExpectNear(PadStickDeflection(16384, 0, 0.0f), {0.5f, 0}, 1e-3f);
  ExpectNear(PadStickDeflection(32767, 0, 1.0f), {0, 0});  // a dead zone over all of it
}

TEST(PadStickDeflection, RisesSteadilyFromTheDeadZonesEdge) {
  float last = 0;
  for (int x = 0; x <= 32767; x += 512) {
    const float now = PadStickDeflection(x, 0).x;
    EXPECT_GE(now, last) << x;
    // One step of 512 is worth about 512 / 32767 / 0.8 = 0.0195, so 0.03 leaves some room yet
    // catches an output that starts at 0.2 on leaving the zone.
    EXPECT_LT(now - last, 0.03f) << "no jump at " << x;
    last = now;
  }
}

TEST(KeysDeflection, EightDirectionsAtFullDeflection) {
  const float d = std::sqrt(0.5f);
  ExpectNear(KeysDeflection(false, false, false, false), {0, 0});
  ExpectNear(KeysDeflection(true, false, false, false), {0, 1});
  ExpectNear(KeysDeflection(false, true, true, false), {-d, -d});
  // Forward and back cancel before the length is set, so right alone still gets a full 1 rather
  // than a diagonal's share.
  ExpectNear(KeysDeflection(true, true, false, true), {1, 0});
  ExpectNear(KeysDeflection(true, true, true, true), {0, 0});
}

TEST(DragTurn, TurnsAsFarAsTheDragAtMostAFullDeflectionAFrame) {
  DragTurn drag;
  EXPECT_EQ(drag.Spend(1.0 / 60), 0.0f) << "nothing dragged";
  // A full deflection for a 60th of a second is 20 units.
  drag.pendingUnits = 50;
  EXPECT_FLOAT_EQ(drag.Spend(1.0 / 60), 1.0f);
  EXPECT_FLOAT_EQ(drag.Spend(1.0 / 60), 1.0f);
  EXPECT_NEAR(drag.Spend(1.0 / 60), 0.5f, 1e-4f);
  // The comparison is exact, so the last partial turn must leave no rounding remainder pending.
  EXPECT_EQ(drag.Spend(1.0 / 60), 0.0f) << "all of it turned";
  drag.pendingUnits = -10;
  // A 30th of a second allows 40 units, so -10 / 40 gives -0.25, with the drag's sign kept.
  EXPECT_NEAR(drag.Spend(1.0 / 30), -0.25f, 1e-4f) << "a longer frame turns more at full deflection";
  // A stalled frame (a whole second) turns no more than a third of a second would.
  drag.pendingUnits = 1000;
  EXPECT_FLOAT_EQ(drag.Spend(1.0), 1.0f);
  // The capped frame spends 1200 / 3 = 400 units; the other 600 stay pending for later frames.
  EXPECT_NEAR(drag.pendingUnits, 600, 1e-2f);
}

TEST(PadButtons, BackIsBackWhenLetGoUnlessAWasPressedWhileItWasHeld) {
  using B = platform::PadButtons::Button;
  using platform::KeyAction;
  platform::PadButtons pad;
  EXPECT_EQ(pad.Down(1, B::A), KeyAction::Confirm);
  EXPECT_EQ(pad.Down(1, B::Start), KeyAction::Confirm);
  EXPECT_EQ(pad.Down(1, B::B), KeyAction::Back);

  // Back alone: nothing while held, Back when let go.
  EXPECT_EQ(pad.Down(1, B::Back), KeyAction::None);
  EXPECT_EQ(pad.Up(1, B::Back), KeyAction::Back);

  // Back+A: the photo, and no Back after it.
  EXPECT_EQ(pad.Down(1, B::Back), KeyAction::None);
  EXPECT_EQ(pad.Down(1, B::A), KeyAction::Photo);
  EXPECT_EQ(pad.Up(1, B::A), KeyAction::None);
  EXPECT_EQ(pad.Up(1, B::Back), KeyAction::None);
  EXPECT_EQ(pad.Down(1, B::A), KeyAction::Confirm) << "A alone again";

  // One pad's Back does not make another pad's A a photo.
  EXPECT_EQ(pad.Down(1, B::Back), KeyAction::None);
  EXPECT_EQ(pad.Down(2, B::A), KeyAction::Confirm);
  EXPECT_EQ(pad.Up(1, B::Back), KeyAction::Back);

  // A Back whose release was never seen (focus lost) leaves nothing behind.
  EXPECT_EQ(pad.Down(1, B::Back), KeyAction::None);
  pad.Release();
  EXPECT_EQ(pad.Down(1, B::A), KeyAction::Confirm);
  EXPECT_EQ(pad.Up(1, B::Back), KeyAction::None);
}
