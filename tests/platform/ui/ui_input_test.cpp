/*
 * Queues presses, touches and ad closes on an engine's UiInput, steps the engine and checks what
 * the handlers, widgets and press statuses show afterwards. The fixture's button, its ticker and
 * the listeners of several tests write into one shared log, so the order of the entries tells
 * where in the frame the input was worked through. Queued input takes effect in a later Step,
 * which is why the tests step before they look at its results. Canvas positions have y growing
 * upwards and screen positions downwards; Screen converts between them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_input.h"
#include "tests/support/log_capture.h"
#include "tests/support/ui_builder.h"

using platform::Engine;
using platform::PressOutcome;
using platform::SceneObject;
using platform::UiInput;
using testsupport::MakeBox;
using testsupport::MakeButton;
using testsupport::MakeCanvas;

namespace {

constexpr double kFrame = 1.0 / 60;

// Writes its tick into the journal, to place handlers within the frame.
struct Ticker : platform::Component {
  // Borrowed from the fixture. It has to be set before the first frame, because Update uses it
  // without a check.
  std::vector<std::string>* log = nullptr;
  void Update() override { log->push_back("update"); }
};

// A full-screen ad's overlay that notes its closes.
struct LoggingOverlay : platform::AdOverlay {
  // Borrowed like the ticker's log, and to be set before a close can reach the overlay.
  std::vector<std::string>* log = nullptr;
  // Reports no current ad, so the tests that expect "close ad" also show that a close is passed on
  // without one being reported here.
  std::optional<platform::ShowingAd> CurrentAd() const override { return std::nullopt; }
  void CloseCurrentAd() override { log->push_back("close ad"); }
  std::optional<platform::BannerView> Banner() const override { return std::nullopt; }
};

// The centre of the reference screen at 1080 x 1920 (one pixel per unit).
glm::vec2 Screen(glm::vec2 fromCentre) { return {540 + fromCentre.x, 960 - fromCentre.y}; }

// Puts one button at UI/Screens/CanvasStart/BtnPlay, 300 units below the centre of the canvas. Its
// click logs "play" and the ticker logs "update" in each frame that runs components, so a test can
// read the order of the two from the log.
class UiInputTest : public ::testing::Test {
 protected:
  UiInputTest() {
    ui = MakeCanvas(engine, "UI");
    screens = engine.CreateObject("Screens", ui);
    start = engine.CreateObject("CanvasStart", screens);
    play = MakeButton(engine, "BtnPlay", start, {0, -300});
    play->onClick.AddListener([this] { log.push_back("play"); });
    engine.CreateObject("Ticker")->AddComponent<Ticker>()->log = &log;
  }
  UiInput& input() { return UiInput::Of(engine); }

  // Declared before the engine and therefore destroyed after it: the button's listener and the
  // ticker inside the engine write here through pointers.
  std::vector<std::string> log;
  testsupport::LogCapture logs;
  Engine engine;
  SceneObject* ui;
  SceneObject* screens;
  SceneObject* start;
  platform::Button* play;
};

}  // namespace

TEST_F(UiInputTest, APressByPathRunsItsHandlerInTheNextFramesInputStep) {
  engine.Step(kFrame);
  // Drops the ticker's entry from the step above, so that what follows in the log belongs to the
  // press.
  log.clear();
  // The status is a handle on the queued press: it reads Pending now and shows the final outcome
  // once a step has worked the press through.
  platform::PressStatus status = input().Press("CanvasStart/BtnPlay");  // found below UI/Screens
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(status.outcome(), PressOutcome::Pending);
  engine.Step(kFrame);
  // "play" comes before "update", so a handler's changes are already in place when components
  // update in the same frame.
  EXPECT_EQ(log, (std::vector<std::string>{"play", "update"}));
  EXPECT_EQ(status.outcome(), PressOutcome::Pressed);
  log.clear();
  engine.Step(kFrame);
  EXPECT_EQ(log, std::vector<std::string>{"update"});  // once only
}

// Each case spoils one condition of an otherwise pressable button, or names a different target,
// and expects the matching outcome with no click. The cases share one engine, so the loop has to
// undo every earlier change that could affect the button; a new case that alters something else
// needs its own line in that reset.
TEST_F(UiInputTest, APressReachesOnlyWhatAPlayerCouldTap) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string path;
    PressOutcome expected;
  };
  // Covered stands for a button under another widget and also for one beyond the screen: at x =
  // 2000 the 200-wide button starts 1900 units right of the centre, while the reference screen
  // ends at 540.
  const Case cases[] = {
      {"no such widget", [] {}, "CanvasStart/BtnNope", PressOutcome::NotFound},
      {"inactive screen", [&] { start->SetActive(false); }, "CanvasStart/BtnPlay", PressOutcome::Inactive},
      {"not interactable", [&] { play->interactable = false; }, "CanvasStart/BtnPlay", PressOutcome::NotInteractable},
      {"disabled button", [&] { play->SetEnabled(false); }, "CanvasStart/BtnPlay", PressOutcome::NotInteractable},
      {"group not interactable",
       [&] { start->AddComponent<platform::CanvasGroup>()->interactable = false; },
       "CanvasStart/BtnPlay", PressOutcome::NotInteractable},
      {"under a popup",
       [&] { MakeBox(engine, "Popup", MakeCanvas(engine, "Top", 3), {0.5f, 0.5f}, {1080, 1920})
                 ->AddComponent<platform::Image>(); },
       "CanvasStart/BtnPlay", PressOutcome::Covered},
      {"off the screen", [&] { play->owner()->transform.localPosition.x = 2000; }, "CanvasStart/BtnPlay",
       PressOutcome::Covered},
      {"not on a canvas", [&] { engine.CreateObject("Loose")->AddComponent<platform::Button>(); }, "Loose",
       PressOutcome::NotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Back to a plain, pressable button.
    start->SetActive(true);
    play->interactable = true;
    play->SetEnabled(true);
    play->owner()->transform.localPosition.x = 0;
    for (auto* g : start->GetComponents<platform::CanvasGroup>()) engine.Destroy(g);
    // The popup has to go, or the cases after it would be Covered for the wrong reason.
    if (SceneObject* top = engine.FindObject("Top")) engine.Destroy(top);
    // Runs one frame on the restored scene before the log is cleared, so the case starts from a
    // settled state.
    engine.Step(kFrame);
    log.clear();

    c.arrange();
    platform::PressStatus status = input().Press(c.path);
    engine.Step(kFrame);
    EXPECT_EQ(status.outcome(), c.expected);
    EXPECT_EQ(std::count(log.begin(), log.end(), "play"), 0);
  }
  // A press that finds nothing also leaves a warning that quotes the path as it was asked for. At
  // least one is required, not an exact number.
  EXPECT_GE(logs.Count(platform::log::Level::Warning, "UiInput - press of CanvasStart/BtnNope: not found"), 1);
}

TEST_F(UiInputTest, APressLandingOnALabelClicksTheButtonItSitsOn) {
  // The 150 x 60 label lies wholly within the 200 x 100 button and over its centre. A press of
  // either one therefore meets the label first: the click has to climb to the button, and a
  // button's own child must not count as covering it.
  SceneObject* label = MakeBox(engine, "Label", play->owner(), {0.5f, 0.5f}, {150, 60});
  label->AddComponent<platform::Text>()->text = "PLAY";
  platform::PressStatus byPath = input().Press("BtnPlay/Label");
  platform::PressStatus byObject = input().Press(play->owner());
  engine.Step(kFrame);
  EXPECT_EQ(byPath.outcome(), PressOutcome::Pressed);
  EXPECT_EQ(byObject.outcome(), PressOutcome::Pressed);
  // Both presses were queued before the step, and each gives its own click.
  EXPECT_EQ(std::count(log.begin(), log.end(), "play"), 2);
}

TEST_F(UiInputTest, PointerEventsClickOnlyWhenTheTouchEndsOverTheButton) {
  // Canvas point (0, -300) is screen pixel (540, 1260).
  const glm::vec2 at = Screen({0, -300});
  input().PointerDown(at);
  // The offset (50, 20) stays inside the button's half size of 100 x 50. Down and up in the same
  // frame still make a full click.
  input().PointerUp(at + glm::vec2(50, 20));  // still on the 200 x 100 button
  engine.Step(kFrame);
  EXPECT_EQ(std::count(log.begin(), log.end(), "play"), 1);

  input().PointerDown(at);
  engine.Step(kFrame);
  EXPECT_TRUE(play->pressed());
  // 400 pixels down is far beyond the button's half height of 50, so the release finds the button
  // no longer under the touch.
  input().PointerMove(at + glm::vec2(0, 400));
  input().PointerUp(at + glm::vec2(0, 400));  // slid off
  engine.Step(kFrame);
  EXPECT_FALSE(play->pressed());
  EXPECT_EQ(std::count(log.begin(), log.end(), "play"), 1);

  // A button hidden while held does not fire when the touch ends.
  input().PointerDown(at);
  engine.Step(kFrame);
  start->SetActive(false);
  // Ends at the very point where the touch began, so it is the hidden screen and not the position
  // that prevents the click.
  input().PointerUp(at);
  engine.Step(kFrame);
  EXPECT_EQ(std::count(log.begin(), log.end(), "play"), 1);
}

TEST_F(UiInputTest, AHandlerThatQueuesInputSeesItWorkedThroughNextFrame) {
  auto* other = MakeButton(engine, "BtnOther", start, {0, 300});
  other->onClick.AddListener([this] { log.push_back("other"); });
  // Queues a new press while the current one is being delivered. It must wait for the next frame;
  // otherwise a handler that queues its own button again could keep a single input step running
  // without end.
  play->onClick.AddListener([this] { input().Press("BtnOther"); });
  input().Press("BtnPlay");
  engine.Step(kFrame);
  EXPECT_EQ(std::count(log.begin(), log.end(), "other"), 0);
  engine.Step(kFrame);
  EXPECT_EQ(std::count(log.begin(), log.end(), "other"), 1);
}

TEST_F(UiInputTest, TheObserverSeesEveryEventInOrderJustBeforeItTakesEffect) {
  std::vector<std::string> seen;
  // Installed before anything is queued. It captures this test's locals by reference, so it must
  // be removed before they go out of scope.
  input().SetDeliveryObserver([&](const platform::InputEvent& e) {
    std::string line = e.kind == platform::InputEvent::Kind::Press ? "press " + e.path : "pointer";
    if (e.kind != platform::InputEvent::Kind::Press)
      line += " " + std::to_string(e.pointerId) + " " + std::to_string(static_cast<int>(e.position.x));
    // A press made by object may outlive its target: the event's object is then null, while
    // byObject still tells it from a press by path.
    if (e.byObject) line += e.object ? " (the object)" : " (gone)";
    seen.push_back(line);
    // Shares the log with the handlers, so each "seen" must stand just before the "play" it
    // announces. The touch down adds a "seen" with no "play" after it, since the click comes with
    // the touch's end.
    log.push_back("seen");
  });
  const glm::vec2 at = Screen({0, -300});
  input().PointerDown(at, 3);
  input().PointerUp(at, 3);
  input().Press("CanvasStart/BtnPlay");
  // Given an object and no path, the observer still gets the full path from the canvas down.
  input().Press(&play->gameObject());
  EXPECT_TRUE(seen.empty()) << "nothing is delivered while it is queued";
  engine.Step(kFrame);
  EXPECT_EQ(seen, (std::vector<std::string>{"pointer 3 540", "pointer 3 540", "press CanvasStart/BtnPlay",
                                            "press UI/Screens/CanvasStart/BtnPlay (the object)"}));
  // Each event is seen before its own handler runs.
  EXPECT_EQ(log, (std::vector<std::string>{"seen", "seen", "play", "seen", "play", "seen", "play", "update"}));

  // A press of an object is named as the object stands when it is delivered.
  seen.clear();
  input().Press(&play->gameObject());
  play->gameObject().name = "BtnGo";
  SceneObject* doomed = MakeButton(engine, "BtnDoomed", start, {0, 300})->owner();
  input().Press(doomed);
  engine.Destroy(doomed);
  // Completes the destruction before the step, so the press is delivered with its target already
  // gone. The path in the expected line can then only come from what was noted while the object
  // existed.
  engine.FlushDestroyed();
  engine.Step(kFrame);
  EXPECT_EQ(seen, (std::vector<std::string>{"press UI/Screens/CanvasStart/BtnGo (the object)",
                                            "press UI/Screens/CanvasStart/BtnDoomed (gone)"}));

  input().SetDeliveryObserver(nullptr);
  input().Press("BtnGo");
  engine.Step(kFrame);
  // Still the two lines from before: the press of BtnGo was not reported.
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(UiInputTest, TheAdsCloseButtonJoinsTheQueueAndClosesTheAdInTheInputStep) {
  auto overlay = std::make_shared<LoggingOverlay>();
  overlay->log = &log;
  engine.Step(kFrame);
  log.clear();
  // No overlay has been provided yet, so this close has nothing to act on when its turn comes.
  input().CloseAd();
  EXPECT_TRUE(log.empty());
  engine.Step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"update"})) << "no overlay: nothing to close, nothing breaks";
  // Comes after the first close was worked off. The single "close ad" expected below shows that
  // the earlier request was dropped and not kept for a later overlay.
  engine.Provide<platform::AdOverlay>(overlay);
  log.clear();
  input().CloseAd();
  engine.Step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"close ad", "update"}));
}

// A full-screen ad pauses the app, and its close must still get through, or the pause could not
// end. The game's presses stay queued meanwhile, so that no handler runs behind the ad.
TEST_F(UiInputTest, WhileTheAppIsPausedTheGamesInputWaitsInOrderAndOnlyTheAdCloses) {
  auto overlay = std::make_shared<LoggingOverlay>();
  overlay->log = &log;
  engine.Provide<platform::AdOverlay>(overlay);
  platform::Button* other = MakeButton(engine, "BtnOther", start, {0, 300});
  other->onClick.AddListener([this] { log.push_back("other"); });
  engine.Step(kFrame);
  engine.SetApplicationPaused(platform::PauseReason::FullScreenAd, true);
  log.clear();

  const platform::PressStatus first = input().Press("CanvasStart/BtnPlay");
  // Queued between the two presses on purpose: it has to pass the waiting first press without
  // disturbing the order of the two.
  input().CloseAd();
  const platform::PressStatus second = input().Press("CanvasStart/BtnOther");
  engine.RunFrames(3, kFrame);
  // There is no "update" after three frames either, so components do not tick during the pause.
  EXPECT_EQ(log, (std::vector<std::string>{"close ad"}));
  EXPECT_EQ(first.outcome(), PressOutcome::Pending);
  EXPECT_EQ(second.outcome(), PressOutcome::Pending);
  // The two presses are left; the close has gone from the queue.
  EXPECT_EQ(input().queued(), 2u);

  engine.SetApplicationPaused(platform::PauseReason::FullScreenAd, false);
  log.clear();
  engine.Step(kFrame);
  // One step after the pause delivers both presses in the order they were queued, ahead of the
  // update.
  EXPECT_EQ(log, (std::vector<std::string>{"play", "other", "update"}));
  EXPECT_EQ(first.outcome(), PressOutcome::Pressed);
  EXPECT_EQ(second.outcome(), PressOutcome::Pressed);
}

TEST_F(UiInputTest, JoysticksGiveAClampedDeflectionWithADeadZone) {
  // Two sticks, 300 units wide (radius 150), at the bottom left and right.
  SceneObject* moveObject = MakeBox(engine, "MoveJoystick", ui, {0.5f, 0.5f}, {300, 300}, {-300, -600});
  auto* move = moveObject->AddComponent<platform::Joystick>();
  SceneObject* knob = MakeBox(engine, "Handle", moveObject, {0.5f, 0.5f}, {100, 100});
  move->handle = knob;
  auto* turn = MakeBox(engine, "RotJoystick", ui, {0.5f, 0.5f}, {300, 300}, {300, -600})
                   ->AddComponent<platform::Joystick>();
  // A deflection shorter than this fifth of the radius reads as zero.
  turn->deadZone = 0.2f;
  const glm::vec2 moveCentre = Screen({-300, -600});
  const glm::vec2 turnCentre = Screen({300, -600});

  // 75 of the 150 radius gives 0.5. The pointer ids 1 and 2 bind each touch to the stick it went
  // down on, so both can be held at once.
  input().PointerDown(moveCentre + glm::vec2(75, 0), 1);  // half way to the right
  input().PointerDown(turnCentre + glm::vec2(0, -15), 2);  // up 0.1: inside the dead zone
  engine.Step(kFrame);
  EXPECT_NEAR(move->direction().x, 0.5f, 1e-4f);
  EXPECT_NEAR(move->direction().y, 0.0f, 1e-4f);
  // The handle follows in canvas units: 75 from the stick's centre.
  EXPECT_EQ(knob->transform.localPosition.x, 75.0f);
  EXPECT_EQ(turn->direction(), glm::vec2(0.0f));

  // 600 / 150 would be a deflection of 4. The point is well outside the stick, yet the touch keeps
  // steering it because it began there.
  input().PointerMove(moveCentre + glm::vec2(0, -600), 1);  // far up (screen y is down)
  // 60 / 150 = 0.4 is past the dead zone and is reported as it is; it is not stretched to start
  // from zero at the zone's edge, which would give (0.4 - 0.2) / 0.8 = 0.25.
  input().PointerMove(turnCentre + glm::vec2(-60, 0), 2);   // 0.4 left
  engine.Step(kFrame);
  EXPECT_NEAR(move->direction().x, 0.0f, 1e-4f);
  EXPECT_NEAR(move->direction().y, 1.0f, 1e-4f);  // clamped to length 1
  EXPECT_NEAR(turn->Horizontal(), -0.4f, 1e-4f);
  EXPECT_TRUE(move->held());

  input().PointerMove(moveCentre + glm::vec2(300, 300), 1);
  engine.Step(kFrame);
  EXPECT_NEAR(glm::length(move->direction()), 1.0f, 1e-4f);
  // The diagonal (300, 300) is cut to length 1 with its direction kept, so each axis gets the
  // square root of one half. Vertical is negative because the touch moved down the screen.
  EXPECT_NEAR(move->Horizontal(), std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(move->Vertical(), -std::sqrt(0.5f), 1e-4f);

  // Reset zeroes it, and the next move of the same touch moves it again.
  move->Reset();
  // Checked without a step: Reset works at once on both the direction and the handle.
  EXPECT_EQ(move->direction(), glm::vec2(0.0f));
  EXPECT_EQ(knob->transform.localPosition, glm::vec3(0.0f));
  input().PointerMove(moveCentre + glm::vec2(-150, 0), 1);
  engine.Step(kFrame);
  EXPECT_NEAR(move->Horizontal(), -1.0f, 1e-4f);

  input().PointerUp(moveCentre, 1);
  engine.Step(kFrame);
  EXPECT_EQ(move->direction(), glm::vec2(0.0f));
  EXPECT_FALSE(move->held());
  EXPECT_NEAR(turn->Horizontal(), -0.4f, 1e-4f);  // the other finger still holds its stick

  // Hiding a held stick lets it go.
  turn->owner()->SetActive(false);
  // Again without a step, so hiding the stick clears it immediately and not at the next input.
  EXPECT_EQ(turn->direction(), glm::vec2(0.0f));
  turn->owner()->SetActive(true);
  // Touch 2 was never lifted, but the stick let go of it when it was hidden. Its moves no longer
  // steer, even with the stick visible again.
  input().PointerMove(turnCentre + glm::vec2(-150, 0), 2);
  engine.Step(kFrame);
  EXPECT_EQ(turn->direction(), glm::vec2(0.0f));
}

TEST_F(UiInputTest, ATogglesClickFlipsItAndTellsItsListeners) {
  SceneObject* object = MakeBox(engine, "Music", start, {0.5f, 0.5f}, {120, 60}, {0, 300});
  auto* toggle = object->AddComponent<platform::Toggle>();
  auto* check = MakeBox(engine, "Check", object, {0.5f, 0.5f}, {40, 40})->AddComponent<platform::Image>();
  toggle->graphic = check;
  // Sets the state and the check mark together, before any listener is added.
  toggle->SetIsOnWithoutNotify(true);
  std::vector<bool> changes;
  toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  EXPECT_TRUE(check->enabled());

  // The press lands where the check lies, in the middle of the toggle, and has to reach the toggle
  // from there.
  input().Press("CanvasStart/Music");
  engine.Step(kFrame);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->enabled());
  input().Press("CanvasStart/Music");  // the hidden check is no target: the toggle still is
  engine.Step(kFrame);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  toggle->SetIsOn(true);  // no change, no call
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(changes.size(), 2u);
  // The toggle was just left off, so a click that got through would show as on.
  toggle->interactable = false;
  input().Press("CanvasStart/Music");
  engine.Step(kFrame);
  EXPECT_FALSE(toggle->isOn());
}

TEST_F(UiInputTest, AScrollViewDragsItsContentWithinBoundsAndCancelsTheButtonPressed) {
  // A 400 x 200 view with a 1200-wide content row of cards, left edges aligned.
  SceneObject* viewObject = MakeBox(engine, "Scroll", start, {0.5f, 0.5f}, {400, 200}, {0, 300});
  auto* view = viewObject->AddComponent<platform::ScrollView>();
  view->vertical = false;
  SceneObject* content = engine.CreateObject("Content", viewObject);
  auto* layout = content->AddComponent<platform::RectLayout>();
  // Anchored to the view's left edge and stretched over its full height. With a sizeDelta of 0 in
  // y the content is exactly as tall as the view, which leaves no vertical range; horizontally it
  // can move 1200 - 400 = 800 units.
  layout->anchorMin = {0, 0};
  layout->anchorMax = {0, 1};
  layout->pivot = {0, 0.5f};
  layout->sizeDelta = {1200, 0};
  view->content = content;
  auto* card = MakeButton(engine, "Card", content, {0, 0}, {100, 100});
  auto* cardLayout = card->owner()->GetComponent<platform::RectLayout>();
  ASSERT_NE(cardLayout, nullptr);
  // Puts the card's centre 60 units right of the content's left edge, where the touches below
  // expect it.
  cardLayout->Place({0, 0.5f}, {100, 100}, {60, 0});
  int cardClicks = 0;
  card->onClick.AddListener([&] { ++cardClicks; });
  std::vector<glm::vec2> changes;
  view->onValueChanged.AddListener([&](glm::vec2 p) { changes.push_back(p); });
  EXPECT_EQ(view->normalizedPosition(), glm::vec2(0.0f));

  // A short wobble on the card is still a click.
  const glm::vec2 cardAt = Screen({-200 + 60, 300});
  input().PointerDown(cardAt);
  input().PointerMove(cardAt + glm::vec2(-4, 3));
  input().PointerUp(cardAt + glm::vec2(-4, 3));
  engine.Step(kFrame);
  EXPECT_EQ(cardClicks, 1);
  EXPECT_EQ(layout->anchoredPosition().x, 0.0f);

  // A drag from the card scrolls (the threshold's worth included) and is no click.
  input().PointerDown(cardAt);
  // The touch is now at pixel 200, left of the view's edge at 340, and the drag goes on outside
  // the view.
  input().PointerMove(cardAt + glm::vec2(-200, 40));
  input().PointerMove(cardAt + glm::vec2(-400, 40));
  input().PointerUp(cardAt + glm::vec2(-400, 40));
  engine.Step(kFrame);
  EXPECT_EQ(cardClicks, 1);
  EXPECT_EQ(layout->anchoredPosition(), glm::vec2(-400, 0));  // horizontal only
  // 400 of the 800 units of range.
  EXPECT_NEAR(view->normalizedPosition().x, 0.5f, 1e-4f);
  ASSERT_FALSE(changes.empty());
  EXPECT_NEAR(changes.back().x, 0.5f, 1e-4f);

  // Clamped at the far end: the content's right edge stays at the view's.
  view->Scroll({-5000, 0});
  // The far end is the view's width less the content's: 400 - 1200 = -800.
  EXPECT_EQ(layout->anchoredPosition().x, -800.0f);
  EXPECT_EQ(view->normalizedPosition().x, 1.0f);
  // 0.25 of the 800 range is 200; the 0.9 has no effect.
  view->SetNormalizedPosition({0.25f, 0.9f});
  EXPECT_EQ(layout->anchoredPosition(), glm::vec2(-200, 0));  // the content is no taller than the view
  view->Scroll({1000, 1000});
  EXPECT_EQ(layout->anchoredPosition(), glm::vec2(0, 0));
}

TEST(InputField, ATapGivesItTheKeyboardAndTypingKeepsWholeCharactersWithinTheLimit) {
  Engine engine;
  SceneObject* canvas = MakeCanvas(engine, "UI");
  SceneObject* box = MakeBox(engine, "Field", canvas, glm::vec2(0.5f), {600, 120});
  box->AddComponent<platform::Image>();
  auto* field = box->AddComponent<platform::InputField>();
  auto* typed = MakeBox(engine, "Text", box, glm::vec2(0.5f), {600, 120})->AddComponent<platform::Text>();
  SceneObject* hint = MakeBox(engine, "Hint", box, glm::vec2(0.5f), {600, 120});
  field->textComponent = typed;
  field->placeholder = hint->AddComponent<platform::Text>();
  // Counts characters and not bytes, which matters for the accented letter typed below.
  field->characterLimit = 5;
  engine.Step(kFrame);
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_EQ(platform::InputField::Focused(), nullptr);

  // The text and hint boxes are as large as the field and lie over it, so the tap has to count for
  // the field beneath them.
  platform::PressStatus press = UiInput::Of(engine).Press("UI/Field");
  engine.Step(kFrame);
  EXPECT_EQ(press.outcome(), PressOutcome::Pressed);
  EXPECT_TRUE(field->focused());
  field->Type("caf\xC3\xA9 au lait");  // "café au lait": five characters fit
  // Five characters but six bytes, the trailing space being the fifth; the rest of the typed text
  // is dropped.
  EXPECT_EQ(field->text(), "caf\xC3\xA9 ");
  EXPECT_EQ(typed->text, field->text());
  EXPECT_FALSE(hint->activeSelf());
  // The first call removes the space, the second the accented letter.
  field->Backspace();
  field->Backspace();
  EXPECT_EQ(field->text(), "caf") << "the two bytes of the e go together";
  field->SetText("");
  EXPECT_TRUE(hint->activeSelf());

  box->SetActive(false);
  // Focused takes no engine, so the focus is not tied to this one.
  EXPECT_EQ(platform::InputField::Focused(), nullptr) << "hidden, it gives the keyboard back";
}
