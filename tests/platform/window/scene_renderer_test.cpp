// The 3D scene in the window, drawn on the offscreen driver and read back: where the camera
// puts things, their colours, cuts, textures, texts, shadows and the theme's tint.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/body_rig.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/material.h"
#include "platform/engine/render_settings.h"
#include "platform/engine/renderer.h"
#include "platform/engine/sprite.h"
#include "platform/ui/ui.h"
#include "platform/ui/world_ui.h"
#include "platform/window/scene_renderer.h"
#include "platform/window/window.h"
#include "tests/support/log_capture.h"
#include "tests/support/ui_builder.h"

using platform::Camera;
using platform::Material;
using platform::Renderer;
using platform::SceneObject;

namespace {

// Size every test assumes the window has. Frame() checks the read-back against it, and the
// sampling loops and At() use it as their bounds.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Channels are ints, not bytes, so the tests can subtract them freely and At() can return negative
// values that no pixel has.
struct Rgb {
  int r, g, b;
  int sum() const { return r + g + b; }
};

// Each call makes a separate material, so changing one shape's floats or texture leaves the others
// alone. The name matters only where a tint is looked up by it, as in the theme test.
std::shared_ptr<Material> Colored(const glm::vec4& color, std::string name = "Plain") {
  auto m = std::make_shared<Material>(std::move(name));
  m->setColor(color);
  return m;
}

// Fixture for drawing a scene and judging it by its pixels. SetUp opens a window and attaches the
// engine; a test then adds a camera and shapes, calls Frame() to step, draw and copy the picture,
// and reads it with At() or AtWorld(). Those two read the last copy, so a change to the scene
// shows only after another Frame().
class SceneRendererTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(0); }
  void TearDown() override {
    // The window can be null here: Open() resets it before trying again, and gtest still runs
    // TearDown when SetUp has failed.
    if (window) window->Detach();
    window.reset();
  }

  // Replaces whatever window is open, while the engine and its objects stay. Tests that need other
  // sample counts or a pixel budget call it again in their first lines, after SetUp has already
  // opened a plain window.
  void Open(int samples, long maxPixels = 0) {
    if (window) window->Detach();
    window.reset();
    // The last argument 0 keeps a value already in the environment, so the tests can be run on
    // another video driver from outside. It must be set before the window opens.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    platform::WindowOptions options;
    options.vsync = false;
    options.sceneSamples = samples;
    options.sceneMaxPixels = maxPixels;
    window = platform::Window::Open(options, error);
    ASSERT_NE(window, nullptr) << error;
    window->Attach(engine);
  }

  // Also stores the camera in the fixture, where PixelOf() finds it; a test that uses world points
  // must call this or MakeCameraAbove() first. The position is set before LookAt, since the
  // direction to the target depends on it.
  Camera* MakeCamera(const glm::vec3& at, const glm::vec3& lookAt) {
    SceneObject* o = engine.CreateObject("Main Camera");
    o->tag = Camera::kMainCameraTag;
    camera = o->AddComponent<Camera>();
    o->transform.localPosition = at;
    o->LookAt(lookAt);
    return camera;
  }
  // Straight down at the xz plane: +x to the right, +z up on the screen.
  Camera* MakeCameraAbove(float height) {
    SceneObject* o = engine.CreateObject("Main Camera");
    o->tag = Camera::kMainCameraTag;
    camera = o->AddComponent<Camera>();
    o->transform.localPosition = {0.0f, height, 0.0f};
    // Pitching by 90 degrees about x alone turns the view from +z to straight down and leaves no
    // roll, which is what fixes +x to the right and +z upwards on the screen.
    o->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    return camera;
  }

  // `at` is a local position, so with a parent it counts from the parent. The size goes to the
  // renderer, not to the transform's scale, which stays free for tests that change it. The
  // returned renderer is also the way back to its object.
  Renderer* Shape(std::string name, std::string mesh, const glm::vec3& size, const glm::vec3& at,
                  std::shared_ptr<Material> material, SceneObject* parent = nullptr) {
    SceneObject* o = engine.CreateObject(std::move(name), parent);
    o->transform.localPosition = at;
    auto* r = o->AddComponent<Renderer>();
    r->mesh = std::move(mesh);
    r->size = size;
    r->material = std::move(material);
    return r;
  }

  // Runs one fixed step of 1/60 s, so results don't hang on real time. There is no separate draw
  // call: the attached window draws during Step, which is why the pixels are read after it.
  void Frame() {
    window->PollEvents();
    engine.Step(1.0 / 60.0);
    // Debugging aid: with FS_TEST_DUMP set to a folder, the frame is saved as a PNG named after
    // the running test. A test with several frames writes the same name each time, so its last
    // frame is the one left. A failed save does not fail the test.
    if (const char* dump = std::getenv("FS_TEST_DUMP")) {
      std::string error;
      window->SaveScreenshot(std::string(dump) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png", error);
    }
    pixels = window->ReadPixels();
    // Four bytes per pixel: 540 * 960 * 4 = 2,073,600. At() relies on this size, because it checks
    // x and y but not the index into the vector.
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight * 4));
  }
  // Row 0 is the top of the picture. Off the screen it records a failure and returns values no
  // pixel can have, instead of reading outside the vector.
  Rgb At(int x, int y) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) {
      ADD_FAILURE() << "pixel " << x << ", " << y << " is off the screen";
      return {-999, -999, -999};
    }
    // Rows are stored one after another without padding. For (5, 5) the index is (5 * 540 + 5) * 4
    // = 10820; the bytes from there are red, green, blue and an alpha that is skipped.
    const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  // Projects with the full window size even when the scene itself is drawn smaller. The depth is
  // dropped and the fraction cut off, so the result is the pixel containing the point, whether or
  // not the point is visible.
  glm::ivec2 PixelOf(const glm::vec3& world) const {
    const glm::vec3 p = camera->WorldToScreenPoint(world, {kWidth, kHeight});
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
  }
  // Gives the colour of whatever covers the point's pixel, not of the point itself. That is why
  // the tests pass points on the side facing the camera, such as z = -0.5 for a unit box at the
  // origin.
  Rgb AtWorld(const glm::vec3& world) const {
    const glm::ivec2 p = PixelOf(world);
    return At(p.x, p.y);
  }
  // The colour expected where nothing is drawn: the background times the ambient tint, rounded to
  // bytes. It is worked out afresh on each call, so it follows a test that changes the tint.
  Rgb Background() {
    const platform::RenderSettings& s = platform::RenderSettings::Of(engine);
    const glm::vec3 c = glm::vec3(s.backgroundColor) * glm::vec3(s.ambientTint);
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
  }

  // Declared before the window, so it is destroyed after it; the window is attached to this
  // engine.
  platform::Engine engine;
  std::unique_ptr<platform::Window> window;
  // Not owned: the component belongs to an object in the engine. It is null until a test makes a
  // camera.
  Camera* camera = nullptr;
  std::vector<unsigned char> pixels;
};

// The default tolerance of 2 absorbs rounding in flat colours; comparisons between two lit floor
// points pass a wider one. The trace names the place, since the failing line itself is always in
// here.
void ExpectSame(const Rgb& got, const Rgb& want, const char* where, int tolerance = 2) {
  SCOPED_TRACE(where);
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
}

// The channel `c` (0 red, 1 green, 2 blue) clearly leads the other two.
bool Leads(const Rgb& p, int c) {
  // The two other channels are found by wrapping round: for blue, c = 2, they are (2 + 1) % 3 = 0
  // and (2 + 2) % 3 = 1. A margin of 60 leaves room for shading, while white and grey lead in no
  // channel.
  const int v[3] = {p.r, p.g, p.b};
  return v[c] > v[(c + 1) % 3] + 60 && v[c] > v[(c + 2) % 3] + 60;
}

}  // namespace

TEST_F(SceneRendererTest, DrawsRenderersWhereTheCameraSeesThemInTheirColours) {
  testsupport::LogCapture log;
  MakeCamera({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
  Shape("Red", "box", glm::vec3(1.0f), {-1.5f, 0.0f, 0.0f}, Colored({0.9f, 0.1f, 0.1f, 1.0f}));
  Shape("Blue", "sphere", glm::vec3(1.0f), {1.5f, 0.0f, 0.0f}, Colored({0.1f, 0.2f, 0.9f, 1.0f}));
  Shape("Green", "cylinder", glm::vec3(0.6f), {0.0f, 1.6f, 0.0f}, Colored({0.1f, 0.8f, 0.2f, 1.0f}));
  Frame();
  // The sampled points are the ones nearest the camera: half the size in front of each centre, so
  // 0.5 for the box and sphere and 0.3 for the cylinder of size 0.6.
  EXPECT_TRUE(Leads(AtWorld({-1.5f, 0.0f, -0.5f}), 0)) << "the red box";
  EXPECT_TRUE(Leads(AtWorld({1.5f, 0.0f, -0.5f}), 2)) << "the blue sphere";
  EXPECT_TRUE(Leads(AtWorld({0.0f, 1.6f, -0.3f}), 1)) << "the green cylinder";
  // +x shows on the right of a camera looking along +z.
  EXPECT_GT(PixelOf({1.5f, 0.0f, 0.0f}).x, kWidth / 2);
  ExpectSame(At(5, 5), Background(), "an empty corner shows the background");
  ExpectSame(AtWorld({0.0f, -1.5f, 0.0f}), Background(), "below the shapes");
  EXPECT_EQ(window->sceneRenderer().stats().meshes, 3);
  EXPECT_FALSE(log.Contains("OpenGL error"));
}

// Guards the per-object data of batched drawing: if places or colours were mixed up within a batch
// or between batches, some box would show its neighbour's colour.
TEST_F(SceneRendererTest, ManyMeshesOfOneShapeEachKeepTheirOwnPlaceAndColour) {
  // More boxes than one draw call takes: they go in several batches, each box its own.
  MakeCamera({0.0f, 0.0f, -16.0f}, glm::vec3(0.0f));
  const glm::vec4 colors[3] = {{0.9f, 0.1f, 0.1f, 1.0f}, {0.1f, 0.8f, 0.2f, 1.0f}, {0.1f, 0.2f, 0.9f, 1.0f}};
  std::vector<glm::vec3> places;
  for (int i = 0; i < 200; ++i) {
    // A grid of 10 columns by 20 rows, 0.8 apart and centred on the origin: x runs from -3.6 to
    // 3.6 and y from -7.6 to 7.6. Boxes 0.5 wide leave gaps of 0.3.
    const glm::vec3 at(0.8f * (static_cast<float>(i % 10) - 4.5f), 0.8f * (static_cast<float>(i / 10) - 9.5f), 0.0f);
    places.push_back(at);
    // Since 7 leaves 1 when divided by 3, (i * 7) % 3 steps through the three colours in turn, and
    // neighbours in a row always differ.
    Shape("Box" + std::to_string(i), "box", glm::vec3(0.5f), at, Colored(colors[(i * 7) % 3]));
  }
  Frame();
  EXPECT_EQ(window->sceneRenderer().stats().meshes, 200);
  // The lower bound makes sure the scene really needs several batches. If one call could take 67
  // boxes or more, three would hold all 200 and this would fail, so a larger batch size needs more
  // boxes here.
  EXPECT_GE(window->sceneRenderer().stats().batches, 4);
  EXPECT_LE(window->sceneRenderer().stats().batches, 8) << "one shape, one program: few calls";
  // Steps of 13 give 16 boxes spread over the whole grid, and as 13 also leaves 1 when divided by
  // 3, they go through all three colours.
  for (int i = 0; i < 200; i += 13) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Leads(AtWorld(places[static_cast<size_t>(i)] - glm::vec3(0.0f, 0.0f, 0.25f)), (i * 7) % 3));
    // An offset of 0.4 both ways is halfway to the diagonal neighbour, well outside the box's half
    // width of 0.25.
    ExpectSame(AtWorld(places[static_cast<size_t>(i)] + glm::vec3(0.4f, 0.4f, 0.0f)), Background(), "between the boxes");
  }
}

TEST_F(SceneRendererTest, WithoutACameraOnlyTheBackgroundIsDrawn) {
  Shape("Red", "box", glm::vec3(50.0f), glm::vec3(0.0f), Colored({1.0f, 0.0f, 0.0f, 1.0f}));
  // Draws a frame and looks at every seventh pixel both ways, 78 * 138 = 10764 of them. A pixel
  // counts as foreign when its three channel differences add up to more than 3.
  auto everywhereBackground = [&](const char* when) {
    SCOPED_TRACE(when);
    Frame();
    const Rgb bg = Background();
    int other = 0;
    for (int y = 0; y < kHeight; y += 7)
      for (int x = 0; x < kWidth; x += 7) {
        const Rgb p = At(x, y);
        other += std::abs(p.r - bg.r) + std::abs(p.g - bg.g) + std::abs(p.b - bg.b) > 3 ? 1 : 0;
      }
    EXPECT_EQ(other, 0);
  };
  everywhereBackground("no camera at all");
  // From here the camera exists, and each step removes one thing it needs: first its tag, then,
  // with the tag restored, its enabled state.
  Camera* c = MakeCamera({0.0f, 0.0f, -100.0f}, glm::vec3(0.0f));
  c->gameObject().tag = "Untagged";
  everywhereBackground("a camera that is not the main one");
  c->gameObject().tag = Camera::kMainCameraTag;
  c->SetEnabled(false);
  everywhereBackground("the main camera disabled");
  c->SetEnabled(true);
  // The control for the checks above: the same box does show once the camera is valid, so the
  // empty frames were due to the camera and not to the box.
  Frame();
  EXPECT_TRUE(Leads(At(kWidth / 2, kHeight / 2), 0)) << "and with it back, the box";
}

TEST_F(SceneRendererTest, HiddenRenderersAreNotDrawn) {
  MakeCamera({0.0f, 0.0f, -6.0f}, glm::vec3(0.0f));
  SceneObject* holder = engine.CreateObject("Holder");
  Renderer* box = Shape("Red", "box", glm::vec3(1.5f), glm::vec3(0.0f), Colored({0.9f, 0.1f, 0.1f, 1.0f}), holder);
  const glm::vec3 front(0.0f, 0.0f, -0.75f);
  struct Case {
    const char* what;
    bool renderer, object, parent, drawn;
  };
  // Each row sets all three switches, so no row depends on the one before. The last row checks
  // that hiding can be undone and leaves the box visible for the unknown-mesh check below.
  const Case cases[] = {
      {"shown", true, true, true, true},
      {"its renderer disabled", false, true, true, false},
      {"its object inactive", true, false, true, false},
      {"its parent inactive", true, true, false, false},
      {"shown again", true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    box->SetEnabled(c.renderer);
    box->gameObject().SetActive(c.object);
    holder->SetActive(c.parent);
    Frame();
    EXPECT_EQ(Leads(AtWorld(front), 0), c.drawn);
    if (!c.drawn) ExpectSame(AtWorld(front), Background(), "the background where it was");
  }
  // A renderer with an unknown mesh is left out with one warning, however many frames.
  testsupport::LogCapture log;
  // The box was visible in the last case, so the mesh name is the only reason for it to vanish
  // now. Two frames are drawn to show that the warning is not repeated per frame.
  box->mesh = "pyramid";
  Frame();
  Frame();
  ExpectSame(AtWorld(front), Background(), "an unknown mesh");
  EXPECT_EQ(log.Count(platform::log::Level::Warning, "unknown mesh 'pyramid'"), 1);
}

// Degenerate input must neither spoil its own shape more than needed nor disturb the others drawn
// in the same frame.
TEST_F(SceneRendererTest, ShapesScaledToNothingOrGivenOddNumbersDoNoHarm) {
  MakeCamera({0.0f, 0.0f, -6.0f}, glm::vec3(0.0f));
  Renderer* popping = Shape("Popping", "box", glm::vec3(1.0f), {-1.0f, 0.0f, 0.0f}, Colored({0.9f, 0.1f, 0.1f, 1.0f}));
  popping->gameObject().transform.localScale = glm::vec3(0.0f);
  Renderer* flat = Shape("Flat", "sphere", glm::vec3(1.0f), {1.0f, 0.0f, 0.0f}, Colored({0.1f, 0.2f, 0.9f, 1.0f}));
  // A zero scale along z makes the object's matrix singular, so it has no inverse, yet the ball
  // still covers an area on the screen and has to be drawn.
  flat->gameObject().transform.localScale = {1.0f, 1.0f, 0.0f};
  auto odd = Colored({0.1f, 0.8f, 0.2f, 1.0f});
  // NaN compares false with everything, so a plain range check can let it through. The expected
  // result is a full disc, and the negative inner radius must mean no hole.
  odd->SetFloat("_Arc2", std::nanf(""));
  odd->SetFloat("_InnerRadius", -3.0f);
  // A disc lies flat in the xz plane; turning it by -90 degrees about x makes its upper face look
  // at the camera.
  Shape("Odd", "disc", {1.5f, 1.0f, 1.5f}, {0.0f, 1.6f, 0.0f}, odd)->gameObject().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  Frame();
  ExpectSame(AtWorld({-1.0f, 0.0f, 0.0f}), Background(), "scaled to nothing");
  EXPECT_TRUE(Leads(AtWorld({1.0f, 0.0f, 0.0f}), 2)) << "a ball flattened into a plate still shows";
  EXPECT_TRUE(Leads(AtWorld({0.0f, 1.6f, 0.0f}), 1)) << "a disc with no sensible arc is whole";
  // About 0.42 from the disc's centre, inside its radius of 0.75: the centre alone would not show
  // whether the arc is cut.
  EXPECT_TRUE(Leads(AtWorld({0.3f, 1.9f, 0.0f}), 1));
}

TEST_F(SceneRendererTest, NearerShapesHideFartherOnesAndShapesShowOnlyTheirOutsides) {
  MakeCamera({0.0f, 0.6f, -6.0f}, {0.0f, 0.6f, 0.0f});
  Shape("Far", "box", {4.0f, 4.0f, 0.2f}, {0.0f, 0.0f, 2.0f}, Colored({0.1f, 0.2f, 0.9f, 1.0f}));
  Shape("Near", "box", glm::vec3(0.5f), {-0.8f, 0.0f, -1.0f}, Colored({0.9f, 0.1f, 0.1f, 1.0f}));
  // A ball half sunk into a block: only its upper half shows above the block.
  Shape("Block", "box", {1.2f, 1.0f, 1.2f}, {0.9f, -0.5f, 0.0f}, Colored({0.1f, 0.8f, 0.2f, 1.0f}));
  // The ball's radius is 0.45, so its front reaches z = -0.45 and stays behind the block's front
  // face at z = -0.6. Below y = 0 the block must therefore cover it; red there would mean wrong
  // depth or inside faces being drawn.
  Shape("Ball", "sphere", glm::vec3(0.9f), {0.9f, 0.0f, 0.0f}, Colored({0.9f, 0.1f, 0.1f, 1.0f}));
  Frame();
  EXPECT_TRUE(Leads(AtWorld({-0.8f, 0.0f, -1.25f}), 0)) << "the near box over the wall";
  EXPECT_TRUE(Leads(AtWorld({-0.8f, 1.2f, 1.9f}), 2)) << "the wall above it";
  EXPECT_TRUE(Leads(AtWorld({0.9f, 0.2f, -0.4f}), 0)) << "the ball above the block";
  EXPECT_TRUE(Leads(AtWorld({0.9f, -0.25f, -0.6f}), 1)) << "the block's face where the ball is inside it";
}

TEST_F(SceneRendererTest, Arc2KeepsTheRingsArcClockwiseFromItsForward) {
  MakeCameraAbove(5.0f);
  auto ring = Colored({0.9f, 0.1f, 0.5f, 1.0f});
  ring->SetFloat("_Arc2", 90.0f);
  ring->SetFloat("_InnerRadius", 0.5f);
  Shape("Ring", "disc", {2.0f, 0.02f, 2.0f}, glm::vec3(0.0f), ring);
  // The ring runs from 0.5 to 1, as the disc is 2 across. The four points lie on its middle line
  // at the centre of each quarter, 0.75 * 0.7071 = 0.53 along each axis, far from any cut edge.
  const float r = 0.75f;  // halfway through the ring
  const float d = r * 0.7071f;
  const glm::vec3 at45(d, 0.0f, d), at135(d, 0.0f, -d), at225(-d, 0.0f, -d), at315(-d, 0.0f, d);
  Frame();
  // Only red against green is compared, because this colour also has a fair amount of blue.
  EXPECT_GT(AtWorld(at45).r, AtWorld(at45).g + 60) << "within the first quarter, from +z towards +x";
  for (const glm::vec3& p : {at135, at225, at315}) ExpectSame(AtWorld(p), Background(), "outside the arc");
  ExpectSame(AtWorld(glm::vec3(0.0f)), Background(), "the hole");

  // The material is changed in place, so this also checks that a new value is picked up by the
  // next frame.
  ring->SetFloat("_Arc2", 270.0f);
  Frame();
  for (const glm::vec3& p : {at45, at135, at225}) EXPECT_GT(AtWorld(p).r, AtWorld(p).g + 60);
  ExpectSame(AtWorld(at315), Background(), "the last quarter");

  // Zero is a real value here, an arc of nothing, and must not be taken for an unset one that
  // leaves the ring whole.
  ring->SetFloat("_Arc2", 0.0f);
  Frame();
  for (const glm::vec3& p : {at45, at135, at225, at315}) ExpectSame(AtWorld(p), Background(), "an empty ring");
}

TEST_F(SceneRendererTest, ADescribedTextureIsMadeOnceAndColouredByEachMaterial) {
  MakeCamera({0.0f, 0.0f, -4.0f}, glm::vec3(0.0f));
  // Each call makes its own Texture object with its own colours; only the pattern name is shared.
  // One texture made for both boxes therefore means it is reused by pattern, with the colours
  // applied per material.
  auto striped = [](const glm::vec4& base, const glm::vec4& second) {
    auto m = Colored(base);
    auto t = std::make_shared<platform::Texture>();
    t->pattern = "stripes";
    t->colors = {base, second};
    m->setMainTexture(t);
    return m;
  };
  Shape("A", "box", {1.2f, 1.2f, 0.1f}, {-0.7f, 0.0f, 0.0f}, striped({0.9f, 0.1f, 0.1f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}));
  Shape("B", "box", {1.2f, 1.2f, 0.1f}, {0.7f, 0.0f, 0.0f}, striped({0.1f, 0.2f, 0.9f, 1.0f}, {1.0f, 0.9f, 0.2f, 1.0f}));
  Frame();
  Frame();
  Frame();
  EXPECT_EQ(window->sceneRenderer().texturesMade(), 1u) << "one mask for both, made once";
  // Each face shows both of its colours as stripes.
  auto countOver = [&](float x0, float x1, auto&& test) {
    // Counts matching pixels in the rectangle between two points on the front face, which is at z
    // = -0.05 for a box 0.1 thick. The corners are sorted with min and max because screen y grows
    // downwards while world y grows upwards.
    int n = 0;
    const glm::ivec2 a = PixelOf({x0, -0.5f, -0.05f});
    const glm::ivec2 b = PixelOf({x1, 0.5f, -0.05f});
    for (int y = std::min(a.y, b.y); y < std::max(a.y, b.y); ++y)
      for (int x = std::min(a.x, b.x); x < std::max(a.x, b.x); ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  };
  EXPECT_GT(countOver(-1.2f, -0.2f, [](const Rgb& p) { return Leads(p, 0); }), 500) << "red stripes";
  EXPECT_GT(countOver(-1.2f, -0.2f, [](const Rgb& p) { return p.g > 170 && p.b > 170; }), 500) << "white stripes";
  EXPECT_GT(countOver(0.2f, 1.2f, [](const Rgb& p) { return Leads(p, 2); }), 500) << "blue stripes";
  EXPECT_GT(countOver(0.2f, 1.2f, [](const Rgb& p) { return p.r > 150 && p.g > 130 && p.b < 110; }), 500) << "yellow";

  // A second pattern, this time without colours of its own, must add exactly one texture, and the
  // extra frame must not add another.
  auto dotted = Colored({0.2f, 0.8f, 0.3f, 1.0f});
  dotted->setMainTexture(std::make_shared<platform::Texture>());
  dotted->mainTexture()->pattern = "dots";
  Shape("C", "sphere", glm::vec3(0.5f), {0.0f, 1.0f, 0.0f}, dotted);
  Frame();
  Frame();
  EXPECT_EQ(window->sceneRenderer().texturesMade(), 2u);
}

// The fallback for a bad pattern name is the material's own colour. Three frames show that the
// failed lookup neither warns again nor makes a texture.
TEST_F(SceneRendererTest, AnUnknownPatternDrawsThePlainColourAndIsToldOnce) {
  testsupport::LogCapture log;
  MakeCamera({0.0f, 0.0f, -4.0f}, glm::vec3(0.0f));
  auto m = Colored({0.9f, 0.1f, 0.1f, 1.0f});
  m->setMainTexture(std::make_shared<platform::Texture>());
  m->mainTexture()->pattern = "zebra";
  Shape("Box", "box", glm::vec3(1.0f), glm::vec3(0.0f), m);
  Frame();
  Frame();
  Frame();
  EXPECT_TRUE(Leads(AtWorld({0.0f, 0.0f, -0.5f}), 0));
  EXPECT_EQ(log.Count(platform::log::Level::Warning, "unknown texture pattern 'zebra'"), 1);
  EXPECT_EQ(window->sceneRenderer().texturesMade(), 0u);
}

TEST_F(SceneRendererTest, TransparentMaterialsShowWhatIsBehindThem) {
  MakeCamera({0.0f, 0.0f, -5.0f}, glm::vec3(0.0f));
  Shape("Blue", "box", {3.0f, 3.0f, 0.2f}, {0.0f, 0.0f, 1.0f}, Colored({0.1f, 0.2f, 0.9f, 1.0f}));
  Shape("Glass", "quad", {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, -1.0f}, Colored({0.95f, 0.1f, 0.1f, 0.5f}));
  // Placed high enough that only the background is behind it: the line from the camera through y =
  // 2.1 passes the blue wall at about y = 3.1, above its top edge at 1.5.
  Shape("Veil", "quad", {1.0f, 1.0f, 1.0f}, {0.0f, 1.9f, -1.0f}, Colored({0.95f, 0.1f, 0.1f, 0.5f}));
  Frame();
  const Rgb mixed = AtWorld({0.0f, 0.0f, -1.0f});
  // Before lighting, a half-and-half mix gives red (0.95 + 0.1) / 2 * 255, about 134, and blue
  // (0.1 + 0.9) / 2 * 255, about 128. A solid quad would leave blue near 26, and a missing one red
  // near 26, so both checks are needed.
  EXPECT_GT(mixed.r, 90) << "the glass's red";
  EXPECT_GT(mixed.b, 90) << "the blue behind it";
  const Rgb veil = AtWorld({0.0f, 2.1f, -1.0f});
  const Rgb bg = Background();
  EXPECT_GT(veil.r, veil.b + 40) << "over the background, reddened";
  EXPECT_LT(veil.g, bg.g) << "but not solid";
  EXPECT_GT(veil.g, 60);
}

TEST_F(SceneRendererTest, AQuadShowsFromBothSides) {
  Camera* c = MakeCamera({0.0f, 0.0f, -4.0f}, glm::vec3(0.0f));
  Shape("Card", "quad", {2.0f, 2.0f, 1.0f}, glm::vec3(0.0f), Colored({0.9f, 0.1f, 0.1f, 1.0f}));
  Frame();
  EXPECT_TRUE(Leads(At(kWidth / 2, kHeight / 2), 0)) << "from its front (-z)";
  // The camera moves, not the card, and has to be aimed again because its old direction now points
  // away from the card.
  c->gameObject().transform.localPosition = {0.0f, 0.0f, 4.0f};
  c->gameObject().LookAt(glm::vec3(0.0f));
  Frame();
  EXPECT_TRUE(Leads(At(kWidth / 2, kHeight / 2), 0)) << "from behind";
}

TEST_F(SceneRendererTest, AWorldTextIsDrawnFacingItsObjectsForwardAndFadedByItsGroups) {
  MakeCamera({0.0f, 0.0f, -4.0f}, glm::vec3(0.0f));
  SceneObject* group = engine.CreateObject("Group");
  auto* fade = group->AddComponent<platform::CanvasGroup>();
  SceneObject* label = engine.CreateObject("Label", group);
  auto* text = label->AddComponent<platform::WorldText>();
  text->text = "HELLO";
  text->size = 0.6f;
  text->color = {0.0f, 0.0f, 0.0f, 1.0f};
  // Draws a frame with the current settings and counts dark pixels in a band of 160 rows round the
  // middle. Each call steps the engine, so changes to alpha or text made just before it are
  // included.
  auto ink = [&] {
    Frame();
    int n = 0;
    for (int y = kHeight / 2 - 80; y < kHeight / 2 + 80; ++y)
      for (int x = 60; x < kWidth - 60; ++x) n += At(x, y).sum() < 200 ? 1 : 0;
    return n;
  };
  const int shown = ink();
  EXPECT_GT(shown, 1500) << "dark ink where the text stands";
  EXPECT_EQ(window->sceneRenderer().stats().worldTexts, 1);
  // The group sits on the parent object, so this also checks that its alpha reaches the text below
  // it.
  fade->alpha = 0.5f;
  EXPECT_EQ(ink(), 0) << "a half-faded group leaves no ink that dark";
  fade->alpha = 0.0f;
  EXPECT_EQ(ink(), 0) << "a group at alpha 0 hides it";
  fade->alpha = 1.0f;
  text->text.clear();
  EXPECT_EQ(ink(), 0) << "nothing for an empty text";

  // It reads as written: an "L"'s foot runs right of its stem, as seen along +z.
  text->text = "L";
  text->size = 1.5f;
  Frame();
  // Sums the x positions of dark pixels for the upper and lower half of the screen, to compare
  // their averages. The foot of the \"L\" lies in the lower half and pulls that average to the
  // right; mirrored text would pull it to the left.
  double topX = 0, topN = 0, bottomX = 0, bottomN = 0;
  for (int y = kHeight / 2 - 250; y < kHeight / 2 + 250; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (At(x, y).sum() < 200) {
        (y < kHeight / 2 ? topX : bottomX) += x;
        (y < kHeight / 2 ? topN : bottomN) += 1;
      }
  // These have to stop the test: the counts are divisors below, and an average over a few stray
  // pixels would say nothing.
  ASSERT_GT(topN, 100);
  ASSERT_GT(bottomN, 100);
  EXPECT_GT(bottomX / bottomN, topX / topN + 10);
}

TEST_F(SceneRendererTest, AWorldImageShowsItsSpriteAndItsFill) {
  MakeCamera({0.0f, 0.0f, -4.0f}, glm::vec3(0.0f));
  SceneObject* o = engine.CreateObject("Circle");
  auto* image = o->AddComponent<platform::WorldImage>();
  image->size = {2.0f, 2.0f};
  image->round = true;
  image->color = {0.1f, 0.8f, 0.2f, 1.0f};
  image->fillMethod = platform::FillMethod::Radial360;
  image->fillOrigin = 2;  // from the top
  image->SetFillAmount(0.5f);
  Frame();
  // Seen along +z, +x is on the right: the first half from the top, clockwise, is the right.
  EXPECT_TRUE(Leads(AtWorld({0.5f, 0.0f, 0.0f}), 1)) << "the filled half";
  ExpectSame(AtWorld({-0.5f, 0.0f, 0.0f}), Background(), "the empty half");
  // This corner is in the filled right half, so it is the round shape that clears it and not the
  // fill. It is about 1.34 from the centre, outside the radius of 1.
  ExpectSame(AtWorld({0.95f, 0.95f, 0.0f}), Background(), "a round image leaves its corners");

  auto sprite = std::make_shared<platform::Sprite>();
  sprite->texture = std::make_shared<platform::Texture>();
  sprite->texture->pattern = "badge:good";
  sprite->texture->colors = {{0.1f, 0.3f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
  image->sprite = sprite;
  // White, so that the earlier green does not tint the sprite's own colours.
  image->color = glm::vec4(1.0f);
  // Rounding and fill are both switched off, because either would already clear the upper left
  // corner checked below. What is left clear there must come from the badge itself.
  image->round = false;
  image->fillMethod = platform::FillMethod::None;
  Frame();
  EXPECT_TRUE(Leads(AtWorld({0.0f, 0.12f, 0.0f}), 2)) << "the badge's blue middle";
  ExpectSame(AtWorld({-0.97f, 0.97f, 0.0f}), Background(), "its clear corner");
  EXPECT_EQ(window->sceneRenderer().stats().worldImages, 1);
}

TEST_F(SceneRendererTest, ACharacterCastsASoftShadowOnTheGroundUnderIt) {
  MakeCamera({0.0f, 3.0f, -3.0f}, {0.0f, 0.0f, 0.0f});
  Shape("Floor", "box", {10.0f, 0.2f, 10.0f}, {0.0f, -0.1f, 0.0f}, Colored({0.95f, 0.95f, 0.95f, 1.0f}));
  SceneObject* character = engine.CreateObject("Character");
  character->transform.localPosition = {0.0f, 0.0f, 0.0f};
  Shape("Leg", "capsule", {0.1f, 0.8f, 0.1f}, {0.0f, 0.4f, 0.0f}, Colored({0.9f, 0.1f, 0.1f, 1.0f}), character);
  const glm::vec3 beside(0.22f, 0.0f, 0.0f);  // within the shadow, clear of the leg
  const glm::vec3 away(1.1f, 0.0f, 0.0f);
  Frame();
  // The floor's brightness before the rig is added, kept as the reference for the darkening. The
  // comparison with a point farther out makes sure that the leg alone casts nothing here.
  const int bare = AtWorld(beside).sum();
  ExpectSame(AtWorld(beside), AtWorld(away), "no shadow without a rig", 6);

  // The rig is what brings the shadow: nothing else changes between the two frames.
  character->AddComponent<platform::BodyRig>();
  Frame();
  EXPECT_LT(AtWorld(beside).sum(), bare - 40) << "darker beside the feet";
  EXPECT_LT(AtWorld({0.12f, 0.0f, 0.0f}).sum(), AtWorld({0.3f, 0.0f, 0.0f}).sum()) << "darker nearer the middle";
  ExpectSame(AtWorld(away), AtWorld({-1.1f, 0.0f, 0.0f}), "the floor far off as it was", 6);
  EXPECT_EQ(window->sceneRenderer().stats().shadows, 1);
  EXPECT_TRUE(Leads(AtWorld({0.0f, 0.4f, -0.05f}), 0)) << "the leg stands over its shadow";
}

TEST_F(SceneRendererTest, TheThemesTintsReachTheMaterialsByNameAndTheAmbient) {
  MakeCamera({0.0f, 0.0f, -5.0f}, glm::vec3(0.0f));
  // The tint is set for \"Floor\" but this material is called \"FloorShop\", so the test holds
  // only if the match is not on the whole name.
  Shape("Floor", "box", glm::vec3(1.0f), {-1.0f, 0.0f, 0.0f}, Colored({0.9f, 0.9f, 0.9f, 1.0f}, "FloorShop"));
  Shape("Chair", "box", glm::vec3(1.0f), {1.0f, 0.0f, 0.0f}, Colored({0.9f, 0.9f, 0.9f, 1.0f}, "Chair"));
  const glm::vec3 floor(-1.0f, 0.0f, -0.5f), chair(1.0f, 0.0f, -0.5f);
  Frame();
  const Rgb before = AtWorld(chair);
  // A reference to the engine's own settings: changes through it apply from the next frame, and
  // Background() reads the same object.
  platform::RenderSettings& look = platform::RenderSettings::Of(engine);
  look.SetMaterialTint("Floor", {0.1f, 0.8f, 0.2f, 1.0f});
  Frame();
  EXPECT_TRUE(Leads(AtWorld(floor), 1)) << "the floor takes the theme's green";
  ExpectSame(AtWorld(chair), before, "a material of another name keeps its own");
  look.ClearMaterialTints();
  Frame();
  ExpectSame(AtWorld(floor), before, "back to its own");

  look.ambientTint = {1.0f, 0.5f, 0.5f, 1.0f};
  Frame();
  ExpectSame(At(3, 3), Background(), "the background tinted");
  // Makes sure the tint is really in the expected value: halved, green can be at most 128,
  // whatever the background colour is.
  EXPECT_LT(Background().g, 150);
  EXPECT_LT(AtWorld(chair).g, before.g - 10) << "the ambient light tinted";
}

TEST_F(SceneRendererTest, AScreenshotHoldsTheSceneUnderTheUi) {
  MakeCamera({0.0f, 0.0f, -5.0f}, glm::vec3(0.0f));
  Shape("Red", "box", glm::vec3(2.0f), glm::vec3(0.0f), Colored({0.9f, 0.1f, 0.1f, 1.0f}));
  SceneObject* canvas = testsupport::MakeCanvas(engine, "UI");
  // A blue bar 200 units high along the top of the screen (100 pixels at 540 x 960).
  testsupport::MakeBox(engine, "Bar", canvas, {0.5f, 1.0f}, {1080.0f, 200.0f}, {0.0f, -100.0f})
      ->AddComponent<platform::Image>()
      ->color = {0.0f, 0.0f, 1.0f, 1.0f};
  Frame();
  EXPECT_TRUE(Leads(At(kWidth / 2, kHeight / 2), 0)) << "the scene";
  // At half a pixel per unit the bar covers the top 100 rows, and row 50 is its middle. The colour
  // is expected exactly as given, as the UI takes no light from the scene.
  ExpectSame(At(kWidth / 2, 50), {0, 0, 255}, "the UI over it");
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "scene_renderer_test.png";
  std::string error;
  EXPECT_TRUE(window->SaveScreenshot(file, error)) << error;
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  std::filesystem::remove(file);
}

TEST_F(SceneRendererTest, MultisamplingDrawsTheSameSceneWithSmoothEdges) {
  testsupport::LogCapture log;
  // Opened after the log capture starts, so errors while setting up the multisampled target are
  // caught too, and before any object is made.
  Open(4);
  // The rest is meaningless without real multisampling, so the test stops if the renderer did not
  // get its four samples.
  ASSERT_EQ(window->sceneRenderer().samples(), 4);
  MakeCamera({0.0f, 0.0f, -5.0f}, glm::vec3(0.0f));
  SceneObject* box = Shape("Red", "box", glm::vec3(1.5f), glm::vec3(0.0f), Colored({0.9f, 0.1f, 0.1f, 1.0f}))->owner();
  box->SetLocalEulerAngles({0.0f, 0.0f, 20.0f});  // edges across the pixels
  Frame();
  EXPECT_TRUE(Leads(At(kWidth / 2, kHeight / 2), 0));
  ExpectSame(At(5, 5), Background(), "the background");
  // Along a slanted edge some pixels are part box, part background.
  const Rgb inside = At(kWidth / 2, kHeight / 2);
  const Rgb bg = Background();
  auto near = [](const Rgb& a, const Rgb& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 8; };
  int between = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) between += !near(At(x, y), bg) && !near(At(x, y), inside) ? 1 : 0;
  // The box is centred and seen head on, so only its front face shows. Pixels unlike both the
  // middle of that face and the background are therefore edge pixels, which the tilt of 20 degrees
  // makes plentiful.
  EXPECT_GT(between, 500) << "blended edge pixels";
  EXPECT_FALSE(log.Contains("OpenGL error"));
}

// Given fewer pixels than the window has, the scene is drawn at that many and scaled up: the
// same shapes in the same places, filling the window.
TEST_F(SceneRendererTest, APixelBudgetBelowTheWindowsDrawsTheSameSceneSmallerAndScalesItUp) {
  testsupport::LogCapture log;
  // The budget is 540 * 960 / 4 = 129600 pixels. Keeping the window's proportions, that is half of
  // each side: 270 * 480 = 129600.
  Open(0, kWidth * kHeight / 4);
  EXPECT_EQ(window->sceneRenderer().SceneSize({kWidth, kHeight}), glm::ivec2(kWidth / 2, kHeight / 2));
  EXPECT_EQ(window->sceneRenderer().SceneSize({kWidth / 2, kHeight / 2}), glm::ivec2(kWidth / 2, kHeight / 2))
      << "a window within the budget is drawn at its own size";
  MakeCamera({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
  Shape("Red", "box", glm::vec3(1.0f), {-1.5f, 0.0f, 0.0f}, Colored({0.9f, 0.1f, 0.1f, 1.0f}));
  Shape("Blue", "sphere", glm::vec3(1.0f), {1.5f, 0.0f, 0.0f}, Colored({0.1f, 0.2f, 0.9f, 1.0f}));
  Frame();
  // AtWorld() still projects for the full window, so these checks fail if the smaller picture is
  // not scaled back to the same places.
  EXPECT_TRUE(Leads(AtWorld({-1.5f, 0.0f, -0.5f}), 0)) << "the red box";
  EXPECT_TRUE(Leads(AtWorld({1.5f, 0.0f, -0.5f}), 2)) << "the blue sphere";
  ExpectSame(At(5, 5), Background(), "a corner");
  // A smaller picture copied without scaling would fill just one quarter of the window, so
  // opposite corners are checked.
  ExpectSame(At(kWidth - 5, kHeight - 5), Background(), "the far corner: the whole window is filled");
  EXPECT_FALSE(log.Contains("OpenGL error"));
}
