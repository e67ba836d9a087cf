// The window's keys, fullscreen and focus on the offscreen video driver: events pushed into
// SDL's queue as the system would send them, read by the window and handed to the game.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/ui/ui.h"
#include "platform/window/window.h"
#include "platform/system/wall_clock.h"
#include "tests/support/fake_ad_overlay.h"
#include "tests/support/json_lines.h"
#include "tests/support/log_capture.h"
#include "tests/support/ui_builder.h"

using platform::Button;
using platform::Engine;
using platform::Joystick;
using platform::KeyboardRole;
using platform::PadStick;
using platform::SceneObject;
using testsupport::MakeBox;
using testsupport::MakeButton;
using testsupport::MakeCanvas;
using testsupport::MakeStretched;

namespace {

// The length of one step. The mouse drag test depends on it: its expected deflection is worked out
// for a sixtieth of a second.
constexpr double kFrame = 1.0 / 60;

using FakeOverlay = testsupport::FakeAdOverlay;

// A screen with a walking and a camera stick at the bottom, PLAY (Confirm) and SETTINGS (no
// role) on it, and a popup canvas above with OK (Confirm) and CLOSE (Back).
class WindowKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument, 0, keeps a driver already set in the environment, so a run can choose
    // another one. It must be set before the window opens, when SDL reads it.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    platform::WindowOptions options;
    // Without vsync a frame does not wait for a display, so the tests run as fast as they can
    // step.
    options.vsync = false;
    options.photoFolder = folder.path() / "photos";
    window = platform::Window::Open(options, error);
    ASSERT_NE(window, nullptr) << error;
    window->Attach(engine);

    screen = MakeCanvas(engine, "Screen", 0);
    // With half the screen as extent, anchors from (0, 0) give the walking stick the bottom-left
    // quarter and those from (0.5, 0) give the camera stick the bottom-right one.
    walk = MakeStick(screen, "MoveJoystick", {0.0f, 0.0f}, PadStick::Left);
    look = MakeStick(screen, "RotJoystick", {0.5f, 0.0f}, PadStick::Right);
    play = Counted(MakeButton(engine, "BtnPlay", screen, {0, 600}), KeyboardRole::Confirm);
    Counted(MakeButton(engine, "BtnSettings", screen, {300, 800}), KeyboardRole::None);
    // The higher number, 10 against the screen's 0, puts the popup on top, so its buttons are the
    // first candidates for Enter and Escape.
    popup = MakeCanvas(engine, "Popup", 10);
    ok = Counted(MakeButton(engine, "BtnOk", popup, {0, 200}), KeyboardRole::Confirm);
    close = Counted(MakeButton(engine, "BtnClose", popup, {300, 200}), KeyboardRole::Back);
    // One frame runs before the test's own events, so the first key meets a UI that has already
    // been stepped.
    Frame();
  }

  void TearDown() override {
    // The window is null if opening failed in SetUp. Otherwise it lets go of the engine while the
    // engine is still alive, and is then destroyed.
    if (window) window->Detach();
    window.reset();
  }

  Joystick* MakeStick(SceneObject* canvas, const char* name, glm::vec2 anchorMin, PadStick pad) {
    SceneObject* area = engine.CreateObject(name, canvas);
    auto* layout = area->AddComponent<platform::RectLayout>();
    layout->anchorMin = anchorMin;
    layout->anchorMax = anchorMin + glm::vec2(0.5f);
    // Zero offsets make the area end exactly at its anchors.
    layout->SetOffsets(glm::vec2(0.0f), glm::vec2(0.0f));
    auto* stick = area->AddComponent<Joystick>();
    stick->padStick = pad;
    SceneObject* ring = MakeBox(engine, "Ring", area, {0.5f, 0.3f}, {400, 400});
    // The ring's picture is kept from catching touches itself, leaving them to the stick's area
    // around it.
    ring->AddComponent<platform::Image>()->raycastTarget = false;
    stick->handle = MakeBox(engine, "Handle", ring, {0.5f, 0.5f}, {100, 100});
    stick->ring = ring;
    return stick;
  }

  Button* Counted(Button* button, KeyboardRole role) {
    button->keyboardRole = role;
    // The name is copied into the listener, and presses are appended with a space after them, so
    // the string shows both order and number: two presses of OK read "BtnOk BtnOk ".
    button->onClick.AddListener([this, name = button->gameObject().name] { pressed += name + " "; });
    return button;
  }

  // Events are polled before the step, so whatever a test pushed beforehand acts in this same
  // frame. The focus tests call the two halves apart to look in between.
  void Frame() {
    window->PollEvents();
    engine.Step(kFrame);
  }
  // A key as the keyboard sends it: `scancode` where it is, `key` what it means.
  static void Key(Uint32 type, SDL_Scancode scancode, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    // Zeroing the event leaves `repeat` at 0, which marks a fresh press. Pushing an event does not
    // change SDL's own keyboard state, so held keys can be known just from the events themselves.
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
  }
  // Down and up get a frame each, so the release has been handled before the next tap begins.
  // Effects of the press are checked one frame after it.
  void Tap(SDL_Scancode scancode, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    Key(SDL_KEYDOWN, scancode, key, mod);
    Frame();
    Key(SDL_KEYUP, scancode, key, mod);
    Frame();
  }
  // The event merely reports a change: the SDL window is not really minimised or out of focus, so
  // the tests see how the window responds to the message.
  static void WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&event);
  }
  // Reading also empties the record, so the next check sees just the presses made since this one.
  std::string TakePressed() { return std::exchange(pressed, std::string()); }

  testsupport::ScratchFolder folder;
  // Members are destroyed in reverse order, so the engine, declared before the window, outlives it
  // even without TearDown.
  Engine engine;
  std::unique_ptr<platform::Window> window;
  SceneObject* screen = nullptr;
  SceneObject* popup = nullptr;
  Joystick* walk = nullptr;
  Joystick* look = nullptr;
  Button* play = nullptr;
  Button* ok = nullptr;
  Button* close = nullptr;
  std::string pressed;
};

void ExpectNear(glm::vec2 got, glm::vec2 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

}  // namespace

TEST_F(WindowKeysTest, HeldKeysDeflectTheWalkingStickInEightDirectionsAndLettingGoCentresIt) {
  // About 0.707, the share of each axis in a diagonal of length 1: walking slantwise must not be
  // faster than walking straight.
  const float d = std::sqrt(0.5f);
  struct Case {
    const char* what;
    std::vector<SDL_Scancode> keys;
    glm::vec2 want;
  };
  const Case cases[] = {
      {"W", {SDL_SCANCODE_W}, {0, 1}},
      {"S", {SDL_SCANCODE_S}, {0, -1}},
      {"A", {SDL_SCANCODE_A}, {-1, 0}},
      {"D", {SDL_SCANCODE_D}, {1, 0}},
      {"up arrow", {SDL_SCANCODE_UP}, {0, 1}},
      {"left arrow", {SDL_SCANCODE_LEFT}, {-1, 0}},
      {"W and D", {SDL_SCANCODE_W, SDL_SCANCODE_D}, {d, d}},
      {"S and A", {SDL_SCANCODE_S, SDL_SCANCODE_A}, {-d, -d}},
      {"down and right arrows", {SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT}, {d, -d}},
      {"W, A and S: the opposite ones cancel", {SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_S}, {-1, 0}},
      {"A and D", {SDL_SCANCODE_A, SDL_SCANCODE_D}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The keys of a case go down within one frame, so the stick has to combine them instead of
    // taking the last. For W, A and S, up and down add to 0 and left remains, giving (-1, 0).
    for (SDL_Scancode key : c.keys) Key(SDL_KEYDOWN, key, SDL_GetKeyFromScancode(key));
    Frame();
    ExpectNear(walk->direction(), c.want, "held");
    ExpectNear(look->direction(), {0, 0}, "the camera stick does not move");
    // No new events arrive in this frame; the deflection has to come from remembering which keys
    // are down.
    Frame();
    ExpectNear(walk->direction(), c.want, "still held a frame later");
    for (SDL_Scancode key : c.keys) Key(SDL_KEYUP, key, SDL_GetKeyFromScancode(key));
    Frame();
    ExpectNear(walk->direction(), {0, 0}, "let go");
    // The direction alone cannot show the release for A with D, where it is zero while held too.
    EXPECT_FALSE(walk->held());
  }
}

TEST_F(WindowKeysTest, QAndETurnTheCameraStick) {
  Key(SDL_KEYDOWN, SDL_SCANCODE_E, SDLK_e);
  Frame();
  ExpectNear(look->direction(), {1, 0}, "E turns right");
  ExpectNear(walk->direction(), {0, 0}, "nobody walks");
  // E goes up and Q goes down in the same frame, so the stick must swing straight from one side to
  // the other with nothing left of E.
  Key(SDL_KEYUP, SDL_SCANCODE_E, SDLK_e);
  Key(SDL_KEYDOWN, SDL_SCANCODE_Q, SDLK_q);
  Frame();
  ExpectNear(look->direction(), {-1, 0}, "Q turns left");
  Key(SDL_KEYUP, SDL_SCANCODE_Q, SDLK_q);
  Frame();
  ExpectNear(look->direction(), {0, 0}, "let go");
}

TEST_F(WindowKeysTest, ARightButtonDragTurnsTheCameraByHowFarTheMouseMoved) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_RIGHT;
  down.button.x = 400;
  down.button.y = 700;
  SDL_PushEvent(&down);
  // The motion event carries no button state, so the drag is recognised by the button press pushed
  // before it.
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 380;
  move.motion.y = 700;
  move.motion.xrel = -10;  // 20 reference units at half the reference screen
  SDL_PushEvent(&move);
  Frame();
  // A full turn a frame is 1200 units a second / 60 = 20 units: this drag is one frame's.
  ExpectNear(look->direction(), {-1, 0}, "the drag's frame");
  EXPECT_TRUE(pressed.empty()) << "a right button presses nothing";
  Frame();
  // A mouse at rest sends no events, so the deflection has to end by itself after its frame;
  // otherwise the camera would go on turning.
  ExpectNear(look->direction(), {0, 0}, "spent; the mouse held still");
}

TEST_F(WindowKeysTest, EnterAndSpacePressTheTopConfirmButtonThatATapCouldReach) {
  Tap(SDL_SCANCODE_RETURN, SDLK_RETURN);
  EXPECT_EQ(TakePressed(), "BtnOk ") << "the popup lies above the screen";
  Tap(SDL_SCANCODE_SPACE, SDLK_SPACE);
  EXPECT_EQ(TakePressed(), "BtnOk ");

  // Just the button is hidden. The popup's canvas stays active with its Back button, and the
  // search must still go down to the screen's Confirm button.
  ok->gameObject().SetActive(false);
  Tap(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER);
  EXPECT_EQ(TakePressed(), "BtnPlay ") << "OK hidden: the screen's own";

  ok->gameObject().SetActive(true);
  // Order 20 lies above the popup's 10, and the stretched picture catches taps over the whole
  // screen, so neither Confirm button can be reached.
  MakeStretched(engine, "Dim", MakeCanvas(engine, "Loading", 20))->AddComponent<platform::Image>();
  Tap(SDL_SCANCODE_RETURN, SDLK_RETURN);
  EXPECT_EQ(TakePressed(), "") << "a canvas above covers every button";

  // A held key repeating presses once.
  engine.FindObject("Loading")->SetActive(false);
  Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN);
  SDL_Event repeat{};
  repeat.type = SDL_KEYDOWN;
  // SDL marks the repeats of a held key this way. Both events arrive in one frame, and the second
  // frame would reveal a press that came late.
  repeat.key.repeat = 1;
  repeat.key.keysym.scancode = SDL_SCANCODE_RETURN;
  repeat.key.keysym.sym = SDLK_RETURN;
  SDL_PushEvent(&repeat);
  Frame();
  Frame();
  EXPECT_EQ(TakePressed(), "BtnOk ");
}

TEST_F(WindowKeysTest, EscapePressesTheTopBackButtonAndQuitsOnlyFromAScreenThatSaysSo) {
  Tap(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  EXPECT_EQ(TakePressed(), "BtnClose ");
  EXPECT_FALSE(engine.quitRequested());

  // Without the popup there is no Back button left, and `backQuits` is still at its default, so
  // Escape has nothing to do.
  popup->SetActive(false);
  Tap(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  EXPECT_EQ(TakePressed(), "");
  EXPECT_FALSE(engine.quitRequested()) << "no Back button, and the screen does not let the back key quit";

  // The screen may now quit, but a reachable Back button goes first; quitting is what Escape does
  // when there is none.
  screen->GetComponent<platform::Canvas>()->backQuits = true;
  popup->SetActive(true);
  Tap(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  EXPECT_EQ(TakePressed(), "BtnClose ") << "the popup's close goes first";
  EXPECT_FALSE(engine.quitRequested());

  popup->SetActive(false);
  Tap(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  EXPECT_TRUE(engine.quitRequested()) << "the start screen on top";
}

TEST_F(WindowKeysTest, OverAFullScreenAdEscapeClosesTheAdAndNoKeyReachesTheGame) {
  auto overlay = std::make_shared<FakeOverlay>();
  overlay->ad = platform::ShowingAd{platform::AdKind::Interstitial, "LocalNetwork", 4.2};
  // Provided under its base type, as the window looks it up, while the test keeps its own pointer
  // to count the closes.
  engine.Provide<platform::AdOverlay>(overlay);
  // With quitting allowed and no popup in the way, Escape would end the game but for the ad, which
  // gives the check below its meaning.
  screen->GetComponent<platform::Canvas>()->backQuits = true;
  popup->SetActive(false);

  // W goes down under the ad and is not released in this test, so the last check shows that the
  // window goes on tracking held keys while it keeps them from the game.
  Key(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w);
  Frame();
  ExpectNear(walk->direction(), {0, 0}, "no walking under the ad");
  Tap(SDL_SCANCODE_RETURN, SDLK_RETURN);
  EXPECT_EQ(TakePressed(), "");
  Tap(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  // One close for the whole tap: the release and the second frame must not add another.
  EXPECT_EQ(overlay->closes, 1);
  EXPECT_FALSE(engine.quitRequested()) << "the key closed the ad, not the game";
  Frame();
  ExpectNear(walk->direction(), {0, 1}, "W still held once the ad is gone");
}

TEST_F(WindowKeysTest, F11AndAltEnterSwitchFullscreenAndTheUiFollowsTheDrawableSize) {
  // Asks the window anew at each call, since its size changes twice in this test.
  const auto Size = [&] { return glm::vec2(window->drawableSize()); };
  ASSERT_FALSE(window->fullscreen());
  ExpectNear(Size(), {540, 960}, "the window as opened");
  // Desktop fullscreen takes the size the display already has, so the expected size is read from
  // SDL instead of being written here.
  SDL_DisplayMode desktop{};
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();

  Tap(SDL_SCANCODE_F11, SDLK_F11);
  EXPECT_TRUE(window->fullscreen());
  // This flag is made of several bits, one of them shared with ordinary fullscreen. Comparing
  // against the whole mask tells the two apart, where a test for non-zero would not.
  EXPECT_EQ(SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP,
            static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
  ExpectNear(Size(), {desktop.w, desktop.h}, "the desktop's size");
  ExpectNear(platform::Ui::Of(engine).screenSize(), Size(), "the UI's screen");
  EXPECT_TRUE(pressed.empty()) << "the key switches fullscreen and presses nothing";

  Tap(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
  EXPECT_FALSE(window->fullscreen());
  ExpectNear(Size(), {540, 960}, "the window's own size again");
  ExpectNear(platform::Ui::Of(engine).screenSize(), {540, 960}, "the UI's screen");
  EXPECT_EQ(TakePressed(), "") << "Alt+Enter is not Enter";
}

TEST_F(WindowKeysTest, OutOfFocusTheGamePausesAndBackInFocusItGoesOn) {
  auto sound = std::make_shared<platform::SilentAudioOutput>();
  engine.Provide<platform::AudioOutput>(sound);
  // Pausing out of focus applies just when the game does not run in the background; the next test
  // covers the other setting.
  engine.runInBackground = false;

  Key(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w);
  Frame();
  ASSERT_TRUE(walk->held());
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  // Polled without a step, to show that the pause takes hold, for the sound as well, as soon as
  // the event is read.
  window->PollEvents();
  EXPECT_TRUE(window->paused());
  EXPECT_TRUE(engine.applicationPaused());
  EXPECT_TRUE(sound->paused());
  // The engine is stepped while paused: the stick keeps its last state, because the release waits
  // until the game goes on.
  engine.Step(kFrame);
  EXPECT_TRUE(walk->held()) << "nothing reaches the paused game, the letting go neither";

  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  window->PollEvents();
  EXPECT_FALSE(window->paused());
  EXPECT_FALSE(engine.applicationPaused());
  EXPECT_FALSE(sound->paused());
  // No key-up for W is ever pushed. Losing focus must itself let the key go, since the system
  // would send its release elsewhere and the player would walk on for good.
  Frame();
  ExpectNear(walk->direction(), {0, 0}, "a key held when focus went is let go as the game goes on");
  Frame();
  ExpectNear(walk->direction(), {0, 0}, "W, let go while away, stays let go");

  // Minimised counts as away until the window is back, whatever the focus says.
  WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  window->PollEvents();
  EXPECT_TRUE(window->paused());
  // Focus and minimising are tracked apart: regaining the one must not end a pause caused by the
  // other.
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  window->PollEvents();
  EXPECT_TRUE(window->paused()) << "still minimised";
  WindowEvent(SDL_WINDOWEVENT_RESTORED);
  window->PollEvents();
  // No further focus event is needed, because the focus gained while minimised was remembered.
  EXPECT_FALSE(window->paused());
  EXPECT_FALSE(engine.applicationPaused());
}

TEST_F(WindowKeysTest, AGameThatRunsInTheBackgroundIsNotPausedOutOfFocus) {
  engine.runInBackground = true;
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  window->PollEvents();
  EXPECT_FALSE(window->paused());
  EXPECT_FALSE(engine.applicationPaused());
  // Gives the focus back, so the window is not left out of focus at the end.
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  window->PollEvents();
}

TEST_F(WindowKeysTest, F12KeepsTheFrameAsAPhotoNamedByTheDateAndTimeWithOneLogLine) {
  testsupport::LogCapture logs;
  // 2027-01-03 05:41:22 on the player's clock.
  engine.Provide<platform::WallClock>(std::make_shared<platform::ManualWallClock>(1798954882));
  const std::filesystem::path photos = folder.path() / "photos";
  Tap(SDL_SCANCODE_F12, SDLK_F12);
  const std::filesystem::path first = photos / "photo-2027-01-03-05-41-22.png";
  ASSERT_TRUE(std::filesystem::is_regular_file(first));
  std::ifstream png(first, std::ios::binary);
  char magic[8] = {};
  png.read(magic, sizeof magic);
  // The PNG signature begins with a byte that is not text, so the letters are read from the second
  // one.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  EXPECT_EQ(logs.Count(platform::log::Level::Info, "Window - photo kept as " + first.string()), 1);
  EXPECT_EQ(TakePressed(), "") << "the key takes a photo and presses nothing";

  // A second within the same second keeps the first.
  Tap(SDL_SCANCODE_F12, SDLK_F12);
  // The provided clock still shows the same second, so the plain name is taken and the new photo
  // gets "-2" instead of overwriting the first.
  EXPECT_TRUE(std::filesystem::is_regular_file(photos / "photo-2027-01-03-05-41-22-2.png"));
  EXPECT_GT(std::filesystem::file_size(first), 0u);

  // Something that is not a folder where the photos go: nothing is written, one line says so.
  std::filesystem::remove_all(photos);
  // Puts an ordinary file where the folder was. The temporary stream closes at the end of the
  // statement, so the file is complete before the key is pressed.
  std::ofstream(photos) << "not a folder";
  Tap(SDL_SCANCODE_F12, SDLK_F12);
  EXPECT_EQ(logs.Count(platform::log::Level::Warning, "Window - the photo was not kept: " + photos.string() + " is not a folder"), 1);
  // The file in the way is left standing, neither deleted nor replaced by a folder.
  EXPECT_TRUE(std::filesystem::is_regular_file(photos));
}
