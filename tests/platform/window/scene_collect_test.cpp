// What a frame gathers to draw, without drawing: culling, order, detail, characters, fades.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/animation/body_rig.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/material.h"
#include "platform/engine/renderer.h"
#include "platform/ui/ui.h"
#include "platform/ui/world_ui.h"
#include "platform/window/scene_collect.h"

using platform::CollectFrame;
using platform::Renderer;
using platform::SceneFrame;
using platform::SceneObject;

namespace {

// A portrait window, 0.5625 as wide as it is high. Tests that work out sizes or edges themselves
// must use the same viewport as Collect, or their numbers would not match the frame.
const glm::vec2 kViewport(540.0f, 960.0f);

// Each test gets a fresh engine with one camera at z = -10 that is never turned and looks along
// +z. An object on the axis at height 0 is therefore z + 10 units away, which is how the distances
// below are reckoned.
class SceneCollectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject* o = engine.CreateObject("Main Camera");
    o->tag = platform::Camera::kMainCameraTag;
    camera = o->AddComponent<platform::Camera>();
    o->transform.localPosition = {0.0f, 0.0f, -10.0f};
  }
  // Every box gets a material of its own, so a test can make one transparent without touching the
  // others. With a parent given, the position is local to that parent.
  Renderer* Box(std::string name, const glm::vec3& at, float size = 1.0f, SceneObject* parent = nullptr) {
    SceneObject* o = engine.CreateObject(std::move(name), parent);
    o->transform.localPosition = at;
    auto* r = o->AddComponent<Renderer>();
    r->size = glm::vec3(size);
    r->material = std::make_shared<platform::Material>();
    return r;
  }
  SceneFrame Collect() { return CollectFrame(engine, *camera, kViewport, warnings); }

  platform::Engine engine;
  platform::Camera* camera = nullptr;
  platform::RenderWarnings warnings;
};

// Puts a space after each name, the last one too, which is why the expected strings end in a
// space. The order is that of the list, so one comparison checks both content and sorting.
std::string Names(const std::vector<platform::MeshItem>& items) {
  std::string out;
  for (const auto& item : items) out += item.renderer->gameObject().name + " ";
  return out;
}

}  // namespace

// The boxes are made out of order, so creation order cannot pass for sorting. Nearest first lets
// the depth test skip hidden opaque pixels; blending needs the farthest drawn first. An alpha of
// 0.5 is what moves the glass to the transparent list.
TEST_F(SceneCollectTest, OpaqueMeshesComeNearestFirstAndTransparentOnesFarthestFirst) {
  Box("Mid", {0.0f, 0.0f, 5.0f});
  Box("Near", {1.0f, 0.0f, 0.0f});
  Box("Far", {-1.0f, 0.0f, 20.0f});
  for (auto [name, z] : {std::pair{"GlassNear", 1.0f}, std::pair{"GlassFar", 15.0f}, std::pair{"GlassMid", 6.0f}}) {
    Renderer* glass = Box(name, {0.0f, 1.0f, z});
    glass->material->setColor({1.0f, 1.0f, 1.0f, 0.5f});
  }
  const SceneFrame frame = Collect();
  EXPECT_EQ(Names(frame.opaque), "Near Mid Far ");
  EXPECT_EQ(Names(frame.transparent), "GlassFar GlassMid GlassNear ");
  EXPECT_TRUE(frame.characters.empty());
}

TEST_F(SceneCollectTest, WhatTheCameraCannotSeeIsLeftOut) {
  Box("InView", {0.0f, 0.0f, 0.0f});
  // Ten units behind the camera, so a distance check alone would not drop it.
  Box("Behind", {0.0f, 0.0f, -20.0f});
  Box("FarLeft", {-200.0f, 0.0f, 0.0f});
  Box("PastTheFarPlane", {0.0f, 0.0f, 2000.0f});
  // A big one whose middle is outside the view but whose edge reaches into it.
  Box("Reaching", {9.0f, 0.0f, 0.0f}, 8.0f);
  const SceneFrame frame = Collect();
  EXPECT_EQ(Names(frame.opaque), "InView Reaching ");
  EXPECT_EQ(frame.culled, 3);
}

// A higher detail number means fewer triangles, and kMeshDetailLevels - 1 is the coarsest.
// Distance and size are changed one at a time, since either alone must be enough to lower the
// detail.
TEST_F(SceneCollectTest, FarOrSmallShapesTakeFewerTriangles) {
  Renderer* ball = Box("Ball", {0.0f, 0.0f, 0.0f});
  ball->mesh = "sphere";
  const int nearDetail = Collect().opaque[0].detail;
  ball->gameObject().transform.localPosition.z = 200.0f;
  const int farDetail = Collect().opaque[0].detail;
  EXPECT_LT(nearDetail, farDetail);
  EXPECT_EQ(farDetail, platform::kMeshDetailLevels - 1);
  ball->gameObject().transform.localPosition.z = 0.0f;
  ball->size = glm::vec3(0.05f);
  EXPECT_EQ(Collect().opaque[0].detail, platform::kMeshDetailLevels - 1) << "a bead up close";
  // A speck smaller than a few pixels is not drawn at all.
  ball->size = glm::vec3(0.02f);
  const SceneFrame speck = Collect();
  EXPECT_TRUE(speck.opaque.empty());
  // Compares each size with one half as large again, from 1 pixel up to about 292 against 438: the
  // bigger shape may never get the coarser level.
  EXPECT_EQ(speck.culled, 1);
  // The levels fall as the shape shrinks on screen.
  for (float pixels = 1.0f; pixels < 400.0f; pixels *= 1.5f) EXPECT_GE(platform::DetailFor(pixels), platform::DetailFor(pixels * 1.5f));
}

TEST_F(SceneCollectTest, ACharactersMeshesAndShadowComeApart) {
  SceneObject* character = engine.CreateObject("Character");
  character->transform.localPosition = {2.0f, 0.5f, 3.0f};
  character->transform.localScale = glm::vec3(2.0f);
  // The skeleton has to exist before Bind can find its bones and before Find can reach the head
  // below.
  platform::BuildBodySkeleton(*character);
  auto* rig = character->AddComponent<platform::BodyRig>();
  ASSERT_TRUE(rig->Bind(*character));
  SceneObject* hips = rig->bone(platform::BodySegment::Hips).get();
  hips->transform.localPosition.x += 0.25f;  // a step to the side
  Box("Head", {0.0f, 0.0f, 0.0f}, 0.2f, character->Find("Hips/Torso/Head"));
  Box("Shelf", {0.0f, 0.0f, 0.0f});

  SceneFrame frame = Collect();
  EXPECT_EQ(Names(frame.characters), "Head ");
  EXPECT_EQ(Names(frame.opaque), "Shelf ");
  ASSERT_EQ(frame.shadows.size(), 1u);
  // The step of 0.25 is local to a character scaled by 2, so the hips move 0.5 in the world: x =
  // 2.5. The height is the character's own 0.5, not that of the hips.
  EXPECT_NEAR(frame.shadows[0].centre.x, 2.0f + 0.5f, 1e-4f) << "under the hips";
  EXPECT_NEAR(frame.shadows[0].centre.y, 0.5f, 1e-4f) << "where the feet stand";
  EXPECT_NEAR(frame.shadows[0].centre.z, 3.0f, 1e-4f);
  EXPECT_GT(frame.shadows[0].radius, 0.5f) << "grown with the character";

  // Faded out by a group (a rival stepping out of the view): no mesh and no shadow; half
  // faded it is still whole.
  auto* fade = character->AddComponent<platform::CanvasGroup>();
  fade->alpha = 0.5f;
  frame = Collect();
  EXPECT_EQ(Names(frame.characters), "Head ");
  EXPECT_EQ(frame.shadows.size(), 1u);
  fade->alpha = 0.0f;
  frame = Collect();
  EXPECT_TRUE(frame.characters.empty());
  EXPECT_TRUE(frame.shadows.empty());
  EXPECT_EQ(Names(frame.opaque), "Shelf ") << "what stands apart from the group still shows";
  // Switched off so that the zero alpha no longer hides the head; what follows then depends on the
  // rig alone.
  fade->SetEnabled(false);

  rig->SetEnabled(false);
  frame = Collect();
  EXPECT_TRUE(frame.shadows.empty());
  EXPECT_EQ(Names(frame.opaque), "Shelf Head ") << "without a rig it is no character";
}

// Alphas multiply down the hierarchy: 0.5 of the outer group times 0.5 of the inner gives 0.25.
// The text is 11 units away and the image 18, so the image leads. A group at alpha 0 takes its
// text out of the list altogether.
TEST_F(SceneCollectTest, WorldUiTakesTheAlphaOfItsGroupsAndGoesFarthestFirst) {
  SceneObject* outer = engine.CreateObject("Outer");
  outer->AddComponent<platform::CanvasGroup>()->alpha = 0.5f;
  SceneObject* inner = engine.CreateObject("Inner", outer);
  inner->AddComponent<platform::CanvasGroup>()->alpha = 0.5f;
  inner->transform.localPosition.z = 1.0f;
  inner->AddComponent<platform::WorldText>()->text = "120";
  SceneObject* far = engine.CreateObject("Far");
  far->transform.localPosition.z = 8.0f;
  far->AddComponent<platform::WorldImage>();
  SceneObject* hidden = engine.CreateObject("Hidden");
  auto* off = hidden->AddComponent<platform::CanvasGroup>();
  off->alpha = 0.0f;
  hidden->AddComponent<platform::WorldText>()->text = "gone";

  SceneFrame frame = Collect();
  ASSERT_EQ(frame.worldUi.size(), 2u);
  EXPECT_FALSE(frame.worldUi[0].text) << "the far image first";
  EXPECT_TRUE(frame.worldUi[1].text);
  EXPECT_FLOAT_EQ(frame.worldUi[1].alpha, 0.25f);
  off->SetEnabled(false);  // a disabled group no longer fades
  EXPECT_EQ(Collect().worldUi.size(), 3u);
}

// A name over a head keeps to its share of the window's height however near it comes, and
// fades out before it passes in front of the camera.
TEST_F(SceneCollectTest, ALabelNearTheCameraIsDrawnNoTallerThanItsShareAndFadesOut) {
  SceneObject* o = engine.CreateObject("Name");
  auto* text = o->AddComponent<platform::WorldText>();
  text->text = "Ruby";
  text->size = 0.3f;
  text->maxScreenHeight = 0.025f;
  text->fadeNear = {2.0f, 4.0f};
  // Pixels covered by one unit at distance 1: the projection's vertical scale times half the
  // window's height. Dividing by the distance gives the size farther off.
  const float pixelsPerUnit = camera->ProjectionMatrix(kViewport.x / kViewport.y)[1][1] * kViewport.y * 0.5f;
  auto shown = [&](float distance) {
    o->transform.localPosition = {0.0f, 0.0f, -10.0f + distance};
    const SceneFrame frame = Collect();
    struct Seen {
      float height = 0, alpha = 0;
      bool drawn = false;
    } seen;
    // A label that has faded out fully has no item at all, so drawn stays false.
    if (frame.worldUi.empty()) return seen;
    const platform::WorldUiItem& item = frame.worldUi.front();
    seen.drawn = true;
    // The second column's length is the model's vertical scale, so any shrinking done to keep the
    // label within its share shows up here. The result is a fraction of the window's height.
    seen.height = text->size * glm::length(glm::vec3(item.model[1])) * pixelsPerUnit / distance / kViewport.y;
    seen.alpha = item.alpha;
    return seen;
  };
  const auto far = shown(20.0f);
  EXPECT_NEAR(far.height, 0.3f * pixelsPerUnit / 20.0f / kViewport.y, 1e-4f) << "far off: its own size";
  EXPECT_LT(far.height, 0.025f);
  EXPECT_FLOAT_EQ(far.alpha, 1.0f);
  const auto near = shown(5.0f);
  EXPECT_NEAR(near.height, 0.025f, 1e-4f) << "near: no taller than its share";
  EXPECT_FLOAT_EQ(near.alpha, 1.0f);
  // Between fadeNear's 2 and 4 the alpha rises evenly: (3 - 2) / (4 - 2) = 0.5.
  EXPECT_NEAR(shown(3.0f).alpha, 0.5f, 1e-3f) << "half way through its fade";
  EXPECT_FALSE(shown(1.5f).drawn) << "right in front of the camera: gone";
  // A text that asks for neither is drawn as it is.
  text->maxScreenHeight = 0;
  // Zeros switch both limits off, so at 1.5 units, where it was gone before, the label is drawn at
  // its full size.
  text->fadeNear = glm::vec2(0.0f);
  EXPECT_NEAR(shown(1.5f).height, 0.3f * pixelsPerUnit / 1.5f / kViewport.y, 1e-4f);
}

// A sign the window's edge would cut shows whole or fades out: no half word pokes in from
// a side or from the top.
TEST_F(SceneCollectTest, ATextTheWindowsEdgeWouldCutFadesOut) {
  SceneObject* o = engine.CreateObject("Sign");
  auto* text = o->AddComponent<platform::WorldText>();
  text->text = "SHIRTS";
  text->size = 0.45f;
  // Where the screen's side lies at this depth.
  const float depth = 10.0f;
  const glm::mat4 projection = camera->ProjectionMatrix(kViewport.x / kViewport.y);
  // A point reaches the screen's edge when its offset times the projection's scale equals its
  // depth, hence depth divided by that scale, measured from the centre.
  const float side = depth / projection[0][0], top = depth / projection[1][1];
  // Half the width reckoned for the word: 0.5 * 0.62 * 0.45 * 6 = 0.837, where 0.45 is the text's
  // size and 6 its number of letters.
  const float halfWidth = 0.5f * 0.62f * 0.45f * 6.0f;
  auto alphaAt = [&](float x, float y) {
    o->transform.localPosition = {x, y, -10.0f + depth};
    const SceneFrame frame = Collect();
    // A sign faded out fully is missing from the frame, which counts as alpha 0 here.
    return frame.worldUi.empty() ? 0.0f : frame.worldUi.front().alpha;
  };
  EXPECT_FLOAT_EQ(alphaAt(0.0f, 0.0f), 1.0f) << "in the middle";
  EXPECT_FLOAT_EQ(alphaAt(side - halfWidth - 0.05f, 0.0f), 1.0f) << "whole, just inside the edge";
  // The word's right end lies past the edge by 4% of half the screen's width. The alpha is only
  // held between 0 and 1, so the exact course of the fade stays free.
  const float half = alphaAt(side - halfWidth + 0.04f * side, 0.0f);
  EXPECT_GT(half, 0.0f);
  EXPECT_LT(half, 1.0f) << "a little cut: fading";
  EXPECT_FLOAT_EQ(alphaAt(-side, 0.0f), 0.0f) << "half of it beyond the left edge: gone";
  // The sign's middle sits right on the top edge, so its upper half is outside though its full
  // width fits.
  EXPECT_FLOAT_EQ(alphaAt(0.0f, top), 0.0f) << "cut by the top";
}
