/*
 * Checks that a wall's renderer switches off while it is the nearest wall ahead of the camera and
 * switches on again once it is not. The tests place walls with the fixture, step the engine and
 * read the renderer's enabled flag, so nothing has to be drawn. Turning the holder or destroying
 * the rig takes effect only through a further step.
 */
#include "show/wall.h"

#include <gtest/gtest.h>

#include "tests/show/camera_rig_fixture.h"

namespace {

using platform::SceneObject;

class WallTest : public testsupport::CameraRigFixture {
 protected:
  game::Wall* MakeWall(std::string name, float distance) {
    SceneObject* object = WallAhead(std::move(name), distance);
    auto* wall = object->AddComponent<game::Wall>();
    wall->render = object->AddComponent<platform::Renderer>();
    return wall;
  }
  static bool Shown(const game::Wall& wall) { return wall.render->enabled(); }
};

TEST_F(WallTest, AWallInFrontOfTheCameraHidesAndComesBackWhenTheCameraTurnsAway) {
  game::Wall* wall = MakeWall("Wall", 1.2f);
  engine.Step(kFrame);
  EXPECT_FALSE(Shown(*wall));
  holder->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  engine.Step(kFrame);
  EXPECT_TRUE(Shown(*wall));
}

TEST_F(WallTest, OnlyTheWallTheRayHitsHides) {
  game::Wall* near = MakeWall("Near wall", 0.5f);
  game::Wall* behindIt = MakeWall("Wall behind", 1.5f);
  game::Wall* far = MakeWall("Far wall", 2.5f);
  engine.Step(kFrame);
  EXPECT_FALSE(Shown(*near));
  EXPECT_TRUE(Shown(*behindIt));
  EXPECT_TRUE(Shown(*far));
}

TEST_F(WallTest, AWallMadeBeforeTheRigReadsTheRayOfTheSameFrame) {
  // A second scene in which the wall's component is older than the camera rig's.
  engine.Destroy(&rig->gameObject());
  // Destruction completes during this step, so the old rig is gone before the wall and then the
  // later rig are created in that order.
  engine.Step(kFrame);
  game::Wall* wall = MakeWall("Wall", 1.0f);
  auto* late = engine.CreateObject("LateRig")->AddComponent<game::CameraController>();
  late->cam = camera->GetComponent<platform::Camera>();
  late->camHolder = holder;
  engine.Step(kFrame);
  EXPECT_FALSE(Shown(*wall));
  holder->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  engine.Step(kFrame);
  EXPECT_TRUE(Shown(*wall));
}

TEST_F(WallTest, AWallComesBackWhenTheRigIsGoneAndABareWallIsLeftAlone) {
  game::Wall* wall = MakeWall("Wall", 1.0f);
  SceneObject* bare = WallAhead("Bare wall", 3.0f);
  bare->AddComponent<game::Wall>();  // no renderer set
  engine.Step(kFrame);
  ASSERT_FALSE(Shown(*wall));
  engine.Destroy(&rig->gameObject());
  // The rig still goes away during the first step; the second is a full frame in which the walls
  // run without it.
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_TRUE(Shown(*wall));
}

}  // namespace
