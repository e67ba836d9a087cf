// Floating on-screen sticks: the ring comes up where the finger goes down, and a pad or the
// keys deflect the stick through the input queue with its ring at rest.
#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/engine.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_input.h"
#include "tests/support/ui_builder.h"

using platform::Engine;
using platform::Joystick;
using platform::PadStick;
using platform::SceneObject;
using platform::UiInput;
using testsupport::MakeBox;
using testsupport::MakeCanvas;

namespace {

constexpr double kFrame = 1.0 / 60;

// The reference screen, one pixel per unit: the walking stick takes the lower left quarter
// (pixels x 0..540, y 960..1920), the camera stick the lower right one. Each ring is 400
// units wide (radius 200) and rests at (0.5, 0.3) of its area.
class FloatingJoystickTest : public ::testing::Test {
 protected:
  FloatingJoystickTest() {
    SceneObject* canvas = MakeCanvas(engine, "Joysticks");
    walk = MakeStick(canvas, "MoveJoystick", {0.0f, 0.0f}, {0.5f, 0.5f}, PadStick::Left);
    look = MakeStick(canvas, "RotJoystick", {0.5f, 0.0f}, {1.0f, 0.5f}, PadStick::Right);
    engine.Step(kFrame);
  }

  Joystick* MakeStick(SceneObject* canvas, const char* name, glm::vec2 min, glm::vec2 max, PadStick pad) {
    SceneObject* area = engine.CreateObject(name, canvas);
    auto* layout = area->AddComponent<platform::RectLayout>();
    layout->anchorMin = min;
    layout->anchorMax = max;
    layout->SetOffsets(glm::vec2(0.0f), glm::vec2(0.0f));
    auto* stick = area->AddComponent<Joystick>();
    stick->padStick = pad;
    stick->deadZone = 0.1f;
    SceneObject* ring = MakeBox(engine, "Ring", area, {0.5f, 0.3f}, {400, 400});
    ring->AddComponent<platform::Image>()->raycastTarget = false;
    stick->handle = MakeBox(engine, "Handle", ring, {0.5f, 0.5f}, {100, 100});
    stick->ring = ring;  // given after the stick was made: still hidden from its first frame
    return stick;
  }

  SceneObject& Ring(Joystick* stick) { return *stick->ring.get(); }
  glm::vec2 RingCentre(Joystick* stick) {
    const std::optional<platform::UiGeometry> g = platform::Ui::Of(engine).Layout(Ring(stick));
    return g ? g->bounds.center() : glm::vec2(-1.0f);
  }
  glm::vec2 HandleOffset(Joystick* stick) { return glm::vec2(stick->handle.get()->transform.localPosition); }
  UiInput& input() { return UiInput::Of(engine); }

  Engine engine;
  Joystick* walk = nullptr;
  Joystick* look = nullptr;
};

void ExpectNear(glm::vec2 got, glm::vec2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

}  // namespace

TEST_F(FloatingJoystickTest, TheRingComesUpWhereTheTouchWentDownAndDeflectsFromThere) {
  // Hidden until held, whether or not the stick was ever touched.
  EXPECT_FALSE(Ring(walk).activeSelf());
  EXPECT_FALSE(Ring(look).activeSelf());
  const glm::vec2 rest = RingCentre(walk);
  ExpectNear(rest, {270, 1920 - 0.3f * 960}, "the ring's place at rest");

  const glm::vec2 down(150, 1700);
  input().PointerDown(down, 1);
  engine.Step(kFrame);
  EXPECT_TRUE(walk->held());
  EXPECT_TRUE(Ring(walk).activeSelf());
  ExpectNear(RingCentre(walk), down, "the ring under the finger");
  ExpectNear(walk->direction(), glm::vec2(0.0f), "no deflection where the finger went down");

  // Measured from the touch-down point over the ring's radius, not from the area's centre.
  input().PointerMove(down + glm::vec2(100, 0), 1);
  engine.Step(kFrame);
  ExpectNear(walk->direction(), {0.5f, 0.0f}, "half way to the right");
  ExpectNear(HandleOffset(walk), {100, 0}, "the handle follows");
  input().PointerMove(down + glm::vec2(0, 900), 1);  // far down the screen, past the area
  engine.Step(kFrame);
  ExpectNear(walk->direction(), {0.0f, -1.0f}, "clamped to a full deflection");
  ExpectNear(RingCentre(walk), down, "the ring stays where it came up");

  input().PointerUp(down + glm::vec2(0, 900), 1);
  engine.Step(kFrame);
  EXPECT_FALSE(walk->held());
  ExpectNear(walk->direction(), glm::vec2(0.0f), "let go");
  EXPECT_FALSE(Ring(walk).activeSelf());
  ExpectNear(RingCentre(walk), rest, "the ring back at its place for next time");

  // The next touch brings it up at its own point.
  const glm::vec2 again(420, 1100);
  input().PointerDown(again, 2);
  engine.Step(kFrame);
  ExpectNear(RingCentre(walk), again, "a second touch elsewhere");
  EXPECT_FALSE(look->held()) << "the other stick's area was not touched";
}

TEST_F(FloatingJoystickTest, ATouchOutsideAnAreaHoldsNoStick) {
  input().PointerDown({270, 400}, 1);  // the upper half of the screen
  engine.Step(kFrame);
  EXPECT_FALSE(walk->held());
  EXPECT_FALSE(look->held());
  input().PointerDown({800, 1500}, 2);  // the lower right: the camera's
  engine.Step(kFrame);
  EXPECT_FALSE(walk->held());
  EXPECT_TRUE(look->held());
  ExpectNear(RingCentre(look), {800, 1500}, "the camera's ring");
}

TEST_F(FloatingJoystickTest, APadDeflectsItsOwnStickWithTheRingAtRest) {
  const glm::vec2 rest = RingCentre(walk);
  input().DeflectStick(PadStick::Left, {0.0f, 1.0f});
  EXPECT_EQ(walk->direction(), glm::vec2(0.0f)) << "queued: nothing moves before the input step";
  engine.Step(kFrame);
  ExpectNear(walk->direction(), {0.0f, 1.0f}, "up");
  EXPECT_TRUE(walk->held());
  EXPECT_TRUE(Ring(walk).activeSelf());
  ExpectNear(RingCentre(walk), rest, "shown at rest");
  ExpectNear(HandleOffset(walk), {0, 200}, "the handle at the ring's edge");
  ExpectNear(look->direction(), glm::vec2(0.0f), "the camera stick is another pad stick");

  input().DeflectStick(PadStick::Left, {3.0f, 4.0f});  // more than a full deflection
  engine.Step(kFrame);
  ExpectNear(walk->direction(), {0.6f, 0.8f}, "clamped to length 1");

  input().DeflectStick(PadStick::Left, glm::vec2(0.0f));
  engine.Step(kFrame);
  EXPECT_FALSE(walk->held());
  EXPECT_FALSE(Ring(walk).activeSelf());
  ExpectNear(HandleOffset(walk), glm::vec2(0.0f), "the handle centred");
}

TEST_F(FloatingJoystickTest, ATouchGoesBeforeThePadAndHandsBackWhenItLetsGo) {
  input().DeflectStick(PadStick::Left, {1.0f, 0.0f});
  engine.Step(kFrame);
  const glm::vec2 down(200, 1400);
  input().PointerDown(down, 1);
  input().PointerMove(down + glm::vec2(0, 100), 1);
  engine.Step(kFrame);
  ExpectNear(walk->direction(), {0.0f, -0.5f}, "the finger's deflection");
  ExpectNear(RingCentre(walk), down, "the ring under the finger");
  input().DeflectStick(PadStick::Left, {-1.0f, 0.0f});  // the pad moves meanwhile
  engine.Step(kFrame);
  ExpectNear(walk->direction(), {0.0f, -0.5f}, "still the finger's");

  input().PointerUp(down, 1);
  engine.Step(kFrame);
  ExpectNear(walk->direction(), {-1.0f, 0.0f}, "the pad's, once the finger lets go");
  EXPECT_TRUE(Ring(walk).activeSelf());
  ExpectNear(HandleOffset(walk), {-200, 0}, "the handle shows the pad's deflection");
}

TEST_F(FloatingJoystickTest, ResettingOrHidingLetsGoUntilThePadMovesItAgain) {
  input().DeflectStick(PadStick::Right, {1.0f, 0.0f});
  engine.Step(kFrame);
  look->Reset();
  ExpectNear(look->direction(), glm::vec2(0.0f), "reset");
  EXPECT_FALSE(Ring(look).activeSelf());
  input().DeflectStick(PadStick::Right, {1.0f, 0.0f});
  engine.Step(kFrame);
  ExpectNear(look->direction(), {1.0f, 0.0f}, "moved again by the next deflection");

  look->owner()->SetActive(false);
  EXPECT_FALSE(look->held());
  input().DeflectStick(PadStick::Right, {-1.0f, 0.0f});  // a hidden stick is not driven
  engine.Step(kFrame);
  ExpectNear(look->direction(), glm::vec2(0.0f), "hidden");
  look->owner()->SetActive(true);
  EXPECT_FALSE(Ring(look).activeSelf()) << "shown again without its ring";
  ExpectNear(look->direction(), glm::vec2(0.0f), "and at rest");
}

TEST_F(FloatingJoystickTest, TheScreenRadiusIsTheRingsAtTheScreensScale) {
  EXPECT_NEAR(walk->ScreenRadius(), 200.0f, 1e-3f);
  walk->handleRange = 0.5f;
  EXPECT_NEAR(walk->ScreenRadius(), 100.0f, 1e-3f);
  platform::Ui::Of(engine).SetScreenSize({540, 960});  // half the reference screen
  EXPECT_NEAR(walk->ScreenRadius(), 50.0f, 1e-3f);
}
