// The window build on the offscreen video driver: what the drawer puts on the screen and
// what the player's mouse does, read back from real OpenGL frames.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/material.h"
#include "platform/engine/sprite.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/ui/ui.h"
#include "platform/window/ad_overlay_view.h"
#include "platform/window/window.h"
#include "tests/support/fake_ad_overlay.h"
#include "tests/support/ui_builder.h"

using platform::Engine;
using platform::Image;
using platform::SceneObject;
using testsupport::MakeBox;
using testsupport::MakeButton;
using testsupport::MakeCanvas;
using testsupport::MakeStretched;

namespace {

// Opens a 540 by 960 window on the offscreen driver, lays out a small UI and checks the colours
// the renderer produced and the clicks the PLAY button received. Frame polls input, steps the
// engine and copies the picture into a buffer, and At reads single pixels from that copy. A change
// to the scene or a queued mouse event therefore shows only after another Frame. Layout units
// count upwards from the centre, while pixels and mouse positions count down from the top left.
constexpr double kFrame = 1.0 / 60;

using FakeOverlay = testsupport::FakeAdOverlay;

// Channels run from 0 to 255; alpha is left out.
struct Rgb {
  int r, g, b;
};

class WindowTest : public ::testing::Test {
 protected:
  // 540 x 960: half the reference screen, so one reference unit is half a pixel.
  void SetUp() override {
    // Must come before the window opens; the 0 leaves a driver already set in the environment in
    // place.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    platform::WindowOptions options;
    options.vsync = false;
    window = platform::Window::Open(options, error);
    ASSERT_NE(window, nullptr) << error;
    window->Attach(engine);

    SceneObject* canvas = MakeCanvas(engine, "UI");
    MakeStretched(engine, "Background", canvas)->AddComponent<Image>()->color = {1, 1, 1, 1};
    // 400 x 400 units at the centre: pixels 170..370 by 380..580.
    red = MakeBox(engine, "Red", canvas, glm::vec2(0.5f), {400, 400})->AddComponent<Image>();
    red->color = {1, 0, 0, 1};
    // 400 x 200 units, 600 above the centre, half filled from the left: pixels 170..370 by 130..230.
    bar = MakeBox(engine, "Bar", canvas, glm::vec2(0.5f), {400, 200}, {0, 600})->AddComponent<Image>();
    // 0.8 of 255 is 204, the green the tests look for.
    bar->color = {0, 0.8f, 0, 1};
    bar->fillMethod = platform::FillMethod::Horizontal;
    // Half of the 200 pixels: filled from 170 to 270, empty from there to 370.
    bar->SetFillAmount(0.5f);
    // 800 x 120 units, 600 below the centre: pixels 70..470 by 750..810.
    auto* label = MakeBox(engine, "Label", canvas, glm::vec2(0.5f), {800, 120}, {0, -600})->AddComponent<platform::Text>();
    label->text = "Fashion Show";
    label->fontSize = 80;
    label->color = {0, 0, 0, 1};
    // 300 x 150 units, 300 below the centre: 150 pixels wide and 75 high around (270, 630), where
    // the tests click.
    play = MakeButton(engine, "BtnPlay", canvas, {0, -300}, {300, 150});
    play->gameObject().GetComponent<Image>()->color = {0, 0, 1, 1};
    play->onClick.AddListener([this] { ++clicks; });
  }

  void TearDown() override {
    // The window is null if it failed to open. Otherwise it lets go of the engine before it is
    // destroyed.
    if (window) window->Detach();
    window.reset();
  }

  // Steps one frame and reads what it drew.
  void Frame() {
    window->PollEvents();
    engine.Step(kFrame);
    // Read after the step, which does the drawing; four bytes for each pixel.
    pixels = window->ReadPixels();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(540 * 960 * 4));
  }
  Rgb At(int x, int y) const {
    // Rows are stored from the top, 540 pixels each: (270, 480) starts at byte (480 * 540 + 270) *
    // 4 = 1037880. Nothing checks the range, so x must stay below 540 and y below 960, and a Frame
    // must have run.
    const size_t i = (static_cast<size_t>(y) * 540 + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    // Device 0 stands for an ordinary mouse, not the id SDL gives to mouse events made from
    // touches.
    event.button.which = 0;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }
  void Click(int x, int y) {
    // The press and the release fall in separate frames, so the button sees a full click.
    Mouse(SDL_MOUSEBUTTONDOWN, x, y);
    Frame();
    Mouse(SDL_MOUSEBUTTONUP, x, y);
    Frame();
  }

  Engine engine;
  std::unique_ptr<platform::Window> window;
  platform::Button* play = nullptr;
  Image* red = nullptr;
  Image* bar = nullptr;
  int clicks = 0;
  std::vector<unsigned char> pixels;
};

void ExpectColor(const Rgb& got, const Rgb& want, const char* where) {
  SCOPED_TRACE(where);
  // Eight steps of 255 leave room for rounding and blending but not for a different colour.
  EXPECT_NEAR(got.r, want.r, 8);
  EXPECT_NEAR(got.g, want.g, 8);
  EXPECT_NEAR(got.b, want.b, 8);
}

}  // namespace

TEST_F(WindowTest, DrawsWidgetsWhereTheLayoutPutsThemAtTheWindowsScale) {
  Frame();
  ExpectColor(At(270, 480), {255, 0, 0}, "inside the red box");
  // The points lie two to five pixels outside the edges, close enough to catch a box slightly
  // misplaced or wrongly scaled.
  ExpectColor(At(165, 480), {255, 255, 255}, "just left of it");
  ExpectColor(At(372, 480), {255, 255, 255}, "just right of it");
  ExpectColor(At(270, 377), {255, 255, 255}, "just above it");
  ExpectColor(At(200, 180), {0, 204, 0}, "the filled half of the bar");
  ExpectColor(At(340, 180), {255, 255, 255}, "its empty half");
  ExpectColor(At(270, 630), {0, 0, 255}, "the button");

  // The label puts dark ink inside its box and nowhere near it.
  int ink = 0;
  // The rows keep five pixels clear of the box's top and bottom. Black text on white makes the red
  // channel enough to tell ink from background.
  for (int y = 755; y < 805; ++y)
    for (int x = 70; x < 470; ++x) ink += At(x, y).r < 100 ? 1 : 0;
  // Out of 400 x 50 = 20000 pixels, a low bar that does not depend on the exact shape of the
  // letters.
  EXPECT_GT(ink, 300);
}

TEST_F(WindowTest, APictureStandsTheRightWayUp) {
  // A grinning face: two small eyes above the middle, a wide mouth below it.
  auto picture = std::make_shared<platform::Sprite>();
  picture->name = "Grin";
  picture->texture = std::make_shared<platform::Texture>();
  picture->texture->pattern = "mood:grin";
  picture->texture->colors = {{1, 1, 0, 1}, {0, 0, 1, 1}};
  red->SetPicture(picture);
  red->color = {1, 1, 1, 1};
  Frame();
  int above = 0, below = 0;
  for (int y = 380; y < 580; ++y)
    for (int x = 170; x < 370; ++x) {
      const Rgb c = At(x, y);
      if (c.b > 150 && c.r < 100) (y < 480 ? above : below) += 1;
    }
  EXPECT_GT(below, 2 * above) << "the mouth is drawn below the eyes (" << above << " above, " << below << " below)";
}

TEST_F(WindowTest, RoundCornersLeaveTheCornersOutAndAShadowFallsBelow) {
  // 200 x 200 units with a 100-unit radius, a disc: pixels 20..120 by 280..380.
  SceneObject* canvas = engine.FindObject("UI");
  ASSERT_NE(canvas, nullptr);
  auto* disc = MakeBox(engine, "Disc", canvas, glm::vec2(0.5f), {200, 200}, {-400, 300})->AddComponent<Image>();
  disc->color = {0, 0, 1, 1};
  // The radius is half the side, so the disc is 50 pixels in radius around (70, 330). The point
  // (24, 284) is 46 away on both axes, about 65 in all: inside the square but outside the disc.
  disc->cornerRadius = 100;
  disc->shadow = true;
  Frame();
  ExpectColor(At(70, 330), {0, 0, 255}, "the disc's centre");
  ExpectColor(At(70, 284), {0, 0, 255}, "the middle of its top edge");
  ExpectColor(At(24, 284), {255, 255, 255}, "its square's top-left corner, cut away");
  ExpectColor(At(114, 374), {255, 255, 255}, "its bottom-right corner, cut away");
  // Five pixels below the disc's lower edge at 380. Red must be darker than the white background,
  // yet far from black.
  const Rgb below = At(70, 385);
  EXPECT_LT(below.r, 240) << "a shadow just below the disc";
  EXPECT_GT(below.r, 150) << "a soft one";
  ExpectColor(At(70, 275), {255, 255, 255}, "no shadow above it");
}

TEST_F(WindowTest, ChangesShowOnTheNextFrame) {
  Frame();
  bar->SetFillAmount(1.0f);
  red->gameObject().SetActive(false);
  Frame();
  ExpectColor(At(340, 180), {0, 204, 0}, "the bar, now full");
  ExpectColor(At(270, 480), {255, 255, 255}, "where the hidden box was");
}

TEST_F(WindowTest, AMouseClickPressesTheButtonUnderIt) {
  // One frame first, so the button has its place before anything is clicked.
  Frame();
  Click(100, 900);  // the background: nothing to press
  EXPECT_EQ(clicks, 0);
  Click(270, 630);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WindowTest, AFullScreenAdCoversTheGameAndTakesItsTouchesUntilClosed) {
  auto overlay = std::make_shared<FakeOverlay>();
  overlay->ad = platform::ShowingAd{platform::AdKind::Interstitial, "LocalNetwork", 4.2};
  engine.Provide<platform::AdOverlay>(overlay);
  Frame();
  const Rgb centre = At(270, 480);
  EXPECT_LT(centre.r, 80) << "the ad's dark panel, not the red box";

  Click(270, 630);
  EXPECT_EQ(clicks, 0) << "the button lies under the ad";

  const platform::AdOverlayLayout layout =
      platform::LayoutAdOverlay({540, 960}, platform::Ui::Of(engine).screenScale(), true, std::nullopt);
  ASSERT_TRUE(layout.closeButton);
  const glm::vec2 close = layout.closeButton->center();
  Click(static_cast<int>(close.x), static_cast<int>(close.y));
  EXPECT_EQ(overlay->closes, 1);

  Frame();
  ExpectColor(At(270, 480), {255, 0, 0}, "the game again");
  Click(270, 630);
  EXPECT_EQ(clicks, 1);
}

// A banner keeps its strip: the screens are laid out above it, and the window tells what a
// player would see wrong, one line each: a button under the banner, a text too long for its
// box even shrunk.
TEST_F(WindowTest, TheScreensStopAboveTheBannerAndWhatDoesNotFitIsTold) {
  auto overlay = std::make_shared<FakeOverlay>();
  overlay->banner = platform::BannerView{true, true, platform::BannerPosition::BottomCenter, {}, "LocalNetwork"};
  engine.Provide<platform::AdOverlay>(overlay);
  Frame();
  const platform::Ui& ui = platform::Ui::Of(engine);
  const float strip = platform::Ui::kBannerHeight * 0.5f;  // at half the reference screen
  EXPECT_NEAR(ui.reserved().bottom, strip, 1e-3f);
  EXPECT_NEAR(ui.Layout(*engine.FindObject("UI/Background"))->bounds.max.y, 960.0f - strip, 0.01f);
  ExpectColor(At(270, 955), {31, 31, 36}, "the banner's strip");
  EXPECT_TRUE(window->LayoutProblems().empty());

  SceneObject* canvas = engine.FindObject("UI");
  MakeButton(engine, "BtnLow", canvas, {0, -1000});
  auto* tight = MakeBox(engine, "Tight", canvas, glm::vec2(0.5f), {200, 60}, {0, 300})->AddComponent<platform::Text>();
  tight->text = "WELCOME TO THE SHOW, ITS TIME TO VOTE FOR THE BEST OUTFIT";
  tight->fontSize = 60;
  Frame();
  const std::vector<std::string> problems = window->LayoutProblems();
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], "UI/BtnLow (a button) lies under the ad banner");
  EXPECT_EQ(problems[1], "UI/Tight (a text) overflows its box");

  // Given room, the same text fits: shrunk and wrapped.
  tight->gameObject().GetComponent<platform::RectLayout>()->sizeDelta = {700, 200};
  engine.FindObject("UI/BtnLow")->SetActive(false);
  Frame();
  EXPECT_TRUE(window->LayoutProblems().empty());

  // An entry a scroll view clips away is not seen, though it lies where the banner is.
  SceneObject* list = MakeBox(engine, "List", canvas, glm::vec2(0.5f), {600, 200}, {0, -700});
  list->AddComponent<platform::ScrollView>();
  MakeButton(engine, "BtnScrolledAway", list, {0, -300});
  Frame();
  EXPECT_TRUE(window->LayoutProblems().empty());
  // One in view there is.
  list->GetComponent<platform::RectLayout>()->SetAnchoredPosition({0, -950});
  engine.FindObject("UI/List/BtnScrolledAway")->GetComponent<platform::RectLayout>()->SetAnchoredPosition({0, 0});
  Frame();
  EXPECT_EQ(window->LayoutProblems(), std::vector<std::string>{"UI/List/BtnScrolledAway (a button) lies under the ad banner"});
  list->SetActive(false);

  // Without a banner the layout covers the whole screen again.
  overlay->banner.reset();
  Frame();
  EXPECT_NEAR(ui.Layout(*engine.FindObject("UI/Background"))->bounds.max.y, 960.0f, 0.01f);
}

TEST_F(WindowTest, APictureIsDrawnTheRightWayUp) {
  // An arrow pointing up, 400 x 400 units at the centre: pixels 170..370 by 380..580. Its
  // head is wide near the middle, its shaft narrow below.
  auto texture = std::make_shared<platform::Texture>();
  texture->pattern = "icon:arrow";
  texture->colors = {{1, 0, 0, 1}, {1, 1, 1, 1}};
  auto sprite = std::make_shared<platform::Sprite>();
  sprite->name = "Arrow";
  sprite->texture = texture;
  red->SetPicture(sprite);
  red->color = {1, 1, 1, 1};
  Frame();
  const Rgb head = At(220, 456);   // a quarter in, 62% up: inside the head
  const Rgb shaft = At(220, 504);  // a quarter in, 38% up: beside the shaft
  EXPECT_GT(head.r, 150);
  EXPECT_LT(head.g, 120) << "the arrow's colour a little above the middle";
  ExpectColor(shaft, {255, 255, 255}, "the background beside the shaft, below the middle");
}
