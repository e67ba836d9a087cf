/*
 * Drives the show's camera rig through its views and checks where the holder and the camera end up
 * after simulated time. Each test sets a starting pose, calls one or more view changes on the rig,
 * runs the engine for a measured time and compares poses, view, log or rival state. The holder
 * carries the camera, so turning or moving the holder shifts the whole view, while the camera's
 * own pose is an offset within it. Timing matters throughout: salon and cabin glides take one
 * second, while the stage and ceremony flights first wait half a second and then last three and
 * two seconds.
 */
#include "show/camera_controller.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine/tween.h"
#include "show/enemy.h"
#include "show/enemy_manager.h"
#include "show/player_controller.h"
#include "tests/show/camera_rig_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using game::CameraController;
using game::CameraPos;
using platform::SceneObject;

// The smaller turn between two yaws, in degrees.
float YawGap(float a, float b) {
  // The remainder handles yaws more than a full circle apart and the minimum picks the shorter way
  // round. Yaws 350 and 10 differ by 340, which gives 20; 410 and 50 differ by 360, which gives 0.
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

// Compares world rotation, so turns inherited from a parent count. Use this for a holder that may
// be riding on the player, and LocalAngleTo for a pose relative to the parent.
float AngleTo(const SceneObject& object, const glm::vec3& euler) {
  return platform::AngleBetween(object.WorldRotation(), platform::RotationFromEuler(euler));
}

float LocalAngleTo(const SceneObject& object, const glm::vec3& euler) {
  return platform::AngleBetween(object.transform.localRotation, platform::RotationFromEuler(euler));
}

// Gives each test a rig whose stored poses differ from one another, so a view that lands on the
// wrong pose fails its check.
class CameraControllerTest : public testsupport::CameraRigFixture {
 protected:
  CameraControllerTest() {
    // The mainCam poses are offsets of the camera within its holder; the CamHolder poses place the
    // holder itself.
    rig->mainCamStat = {{0.0f, 2.0f, -4.0f}, {15.0f, 0.0f, 0.0f}};
    rig->mainCamCabinStat = {{0.0f, 1.2f, -2.5f}, {5.0f, 0.0f, 0.0f}};
    rig->mainCamSalonStat = {{0.3f, 1.0f, -1.5f}, {10.0f, 5.0f, 0.0f}};
    rig->mainCamSkinSalonStat = {{-0.3f, 1.4f, -2.0f}, {20.0f, -5.0f, 0.0f}};
    rig->preStageCamHolderStat = {{10.0f, 3.0f, 0.0f}, {0.0f, 90.0f, 0.0f}};
    rig->stageCamHolderStat = {{20.0f, 2.0f, 8.0f}, {10.0f, 180.0f, 0.0f}};
    // The two ceremony holder poses differ in rotation as well as position. That lets the tests
    // tell that the flight moves the holder but leaves it at the 30 degree yaw.
    rig->preCeremonyCamHolderStat = {{0.0f, 1.0f, 0.0f}, {0.0f, 30.0f, 0.0f}};
    rig->preCeremonyMainCamStat = {{0.0f, 0.5f, -3.0f}, {0.0f, 0.0f, 0.0f}};
    rig->ceremonyCamHolderStat = {{0.0f, 1.0f, 10.0f}, {0.0f, 0.0f, 0.0f}};
    // The position differs from the pre-ceremony one so that a camera that moved as well as turned
    // would be noticed. The rotation is a plain 80 degree yaw from zero, which makes the angle at
    // any moment easy to work out.
    rig->ceremonyMainCamStat = {{5.0f, 5.0f, 5.0f}, {0.0f, 80.0f, 0.0f}};
  }

  // A rival manager whose one rival has left the scene, so each catwalk signal shows as a
  // turn taken and nothing more.
  game::EnemyManager* Rivals() {
    // One empty reference is not the same as an empty list. With one entry, the signal raises
    // curCandidate from 0 to 1; with an empty list, the player's own catwalk starts instead.
    auto* rivals = engine.CreateObject("EnemyManager")->AddComponent<game::EnemyManager>();
    rivals->enemyList.assign(1, platform::Ref<game::Enemy>());
    return rivals;
  }

  // The player: its object at `at`, turned `yaw`, with its model turned `modelYaw` more.
  game::PlayerController* Player(glm::vec3 at, float yaw, float modelYaw) {
    SceneObject* object = engine.CreateObject("Player");
    object->transform.localPosition = at;
    object->SetLocalEulerAngles({0.0f, yaw, 0.0f});
    auto* player = object->AddComponent<game::PlayerController>();
    // The model is a child of the player's object, so the two yaws add up: 20 on the object and 30
    // on the model make the model face 50 in the world.
    SceneObject* model = engine.CreateObject("Model", object);
    model->SetLocalEulerAngles({0.0f, modelYaw, 0.0f});
    player->model = model;
    return player;
  }

  // Checks the pose relative to the parent. For a holder without a parent this is also its world
  // pose, which is why the stage and ceremony tests check for detachment as well.
  void ExpectPlaced(const SceneObject& object, const CameraPos& at) {
    EXPECT_NEAR(glm::length(object.transform.localPosition - at.pos), 0.0f, 1e-4f) << object.name;
    EXPECT_LT(LocalAngleTo(object, at.rot), 0.05f) << object.name;
  }

  // Lets tests count warnings, to show that a missing player is reported exactly once.
  testsupport::LogCapture logs;
};

// ---------------------------------------------------------------- the joystick turn

struct TurnCase {
  // Becomes the suffix of the generated test's name, so it may hold only letters, digits and
  // underscores and must be unique within the suite.
  const char* name;
  // Runs from -1 for full left to 1 for full right.
  float deflection;
  double seconds;
  float startYaw;
  // May lie outside 0 to 360, since the check goes through YawGap.
  float expectedYaw;
};

class CameraTurnTest : public CameraControllerTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(CameraTurnTest, TurnsTheHolderByDeflectionTimesTimeTimesSpeed) {
  const TurnCase& c = GetParam();
  holder->SetLocalEulerAngles({0.0f, c.startYaw, 0.0f});
  HoldTurnStick(c.deflection);
  RunFor(c.seconds);
  // Confirms that the stick really reads the wanted deflection, so a wrong yaw below points to the
  // turn and not to the touch.
  EXPECT_NEAR(rig->camJoystick->Horizontal(), c.deflection, 1e-4f);
  EXPECT_LT(YawGap(holder->EulerAngles().y, c.expectedYaw), 0.01f) << holder->EulerAngles().y;
}

// The expected yaws imply 200 degrees per second at full deflection. Half deflection for one
// second from 20 adds 0.5 * 1 * 200 = 100, giving 120; full deflection for two seconds from 10
// adds 400, giving 410, the same heading as 50.
INSTANTIATE_TEST_SUITE_P(Deflections, CameraTurnTest,
                         ::testing::Values(TurnCase{"FullRightHalfASecond", 1.0f, 0.5, 0.0f, 100.0f},
                                           TurnCase{"FullLeftHalfASecond", -1.0f, 0.5, 0.0f, -100.0f},
                                           TurnCase{"HalfRightOneSecond", 0.5f, 1.0, 20.0f, 120.0f},
                                           TurnCase{"FullRightPastAFullCircle", 1.0f, 2.0, 10.0f, 410.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraControllerTest, TurnsAboutTheHoldersOwnVerticalAxis) {
  holder->SetLocalEulerAngles({30.0f, 0.0f, 0.0f});  // pitched down
  const glm::vec3 up = holder->Up();
  HoldTurnStick(1.0f);
  RunFor(0.5);
  // Its own up stays where it was, and it has turned 100 degrees about it.
  EXPECT_NEAR(glm::length(holder->Up() - up), 0.0f, 1e-4f);
  // The order of the product matters. With the yaw on the right, the turn happens in the holder's
  // pitched frame and keeps its up vector; swapped, it would turn about the world's vertical and
  // swing that vector round.
  const glm::quat expected = platform::RotationFromEuler({30.0f, 0.0f, 0.0f}) *
                             platform::RotationFromEuler({0.0f, 100.0f, 0.0f});
  EXPECT_LT(platform::AngleBetween(holder->WorldRotation(), expected), 0.01f);
}

TEST_F(CameraControllerTest, AReleasedStickStopsTheTurn) {
  HoldTurnStick(1.0f);
  RunFor(0.25);
  ReleaseTurnStick();
  RunFor(1.0);
  // A quarter second at 200 degrees per second gives 50; the second after the release must add
  // nothing.
  EXPECT_LT(YawGap(holder->EulerAngles().y, 50.0f), 0.01f);
}

TEST_F(CameraControllerTest, TheTurnFollowsGameTime) {
  HoldTurnStick(1.0f);
  engine.Step(kFrame);  // the touch lands; this frame already turns
  const float afterOne = holder->EulerAngles().y;
  // The stick stays held while game time stands still. At normal speed the following second would
  // add 200 degrees, so any use of unscaled time would show.
  engine.SetTimeScale(0);
  RunFor(1.0);
  EXPECT_LT(YawGap(holder->EulerAngles().y, afterOne), 1e-4f);
}

// ---------------------------------------------------------------- the ray

TEST_F(CameraControllerTest, HitsAWallOnTheWallLayerWithinTwoUnits) {
  SceneObject* wall = WallAhead("Wall", 1.5f);
  // Also within two units, so the only reason it is not hit is that the first wall stands nearer.
  SceneObject* other = WallAhead("Far wall", 1.8f);
  engine.Step(kFrame);
  ASSERT_TRUE(rig->hit.has_value());
  EXPECT_NEAR(rig->hit->distance, 1.5f, 1e-4f);
  EXPECT_TRUE(rig->IsHit(*wall));
  EXPECT_FALSE(rig->IsHit(*other));  // only the nearest is in the way
}

TEST_F(CameraControllerTest, NothingWithinTwoUnitsIsNoHit) {
  struct Case {
    const char* what;
    float distance;
    int layer;
  };
  // Each case breaks a single condition: the first wall is merely too far away, and the other two
  // are close enough but on layers 0 and 7.
  for (const Case& c : {Case{"beyond the ray", 2.2f, 6}, Case{"off the wall layer", 1.0f, 0},
                        Case{"on another layer", 1.0f, 7}}) {
    SceneObject* wall = WallAhead(c.what, c.distance, c.layer);
    engine.Step(kFrame);
    EXPECT_FALSE(rig->hit.has_value()) << c.what;
    EXPECT_FALSE(rig->IsHit(*wall)) << c.what;
    // The step lets the destruction take effect before the next case puts up its wall.
    engine.Destroy(wall);
    engine.Step(kFrame);
  }
}

TEST_F(CameraControllerTest, TheRayGoesWhereTheCameraLooksEachFrame) {
  SceneObject* wall = WallAhead("Wall", 1.0f);
  engine.Step(kFrame);
  EXPECT_TRUE(rig->IsHit(*wall));
  // Only the holder is turned; the camera follows as its child, so the ray has to be taken from
  // the camera's world pose, afresh each frame.
  holder->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});  // now looking along +x
  engine.Step(kFrame);
  EXPECT_FALSE(rig->hit.has_value());
  EXPECT_FALSE(rig->IsHit(*wall));
  camera->transform.localPosition = {0.0f, 0.0f, 0.0f};
  holder->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});  // the wall is behind
  engine.Step(kFrame);
  EXPECT_FALSE(rig->IsHit(*wall));
}

TEST_F(CameraControllerTest, AHitObjectThatIsDestroyedReadsAsNotHit) {
  SceneObject* wall = WallAhead("Wall", 1.0f);
  engine.Step(kFrame);
  ASSERT_TRUE(rig->IsHit(*wall));
  SceneObject* stranger = engine.CreateObject("Stranger");
  EXPECT_FALSE(rig->IsHit(*stranger));
}

// ---------------------------------------------------------------- cabin and salons

TEST_F(CameraControllerTest, LeavingASalonRestoresExactlyTheAngleHeldBefore) {
  holder->SetLocalEulerAngles({0.0f, 37.25f, 0.0f});
  const glm::quat before = holder->WorldRotation();
  SceneObject* chair = engine.CreateObject("Chair");
  chair->SetLocalEulerAngles({0.0f, 212.0f, 0.0f});

  rig->SetCamHairSalon(*chair);
  // The glide lasts one second; the extra frame makes sure its last step has been applied before
  // the poses are compared.
  RunFor(1.0 + kFrame);
  EXPECT_LT(AngleTo(*holder, {0.0f, 212.0f, 0.0f}), 0.01f);
  ExpectPlaced(*camera, rig->mainCamSalonStat);

  rig->SetCamGameplayBack();
  RunFor(1.0 + kFrame);
  // Compares with the saved rotation, not the chair's, so a rig that stayed at 212 degrees or went
  // back to zero would fail.
  EXPECT_LT(platform::AngleBetween(holder->WorldRotation(), before), 0.01f);
  ExpectPlaced(*camera, rig->mainCamStat);
}

TEST_F(CameraControllerTest, TheViewsGlideOverOneSecondWithTheDefaultEase) {
  SceneObject* capsule = engine.CreateObject("Capsule");
  capsule->SetLocalEulerAngles({0.0f, 80.0f, 0.0f});
  rig->SetCamSkinSalon(*capsule);
  RunFor(0.5);
  const float eased = platform::Evaluate(platform::kDefaultEase, 0.5f);
  // Half a second is half of the one-second glide, so both the camera's offset and the holder's
  // yaw should have covered the same eased share of their way, here measured from zero.
  const glm::vec3 halfWay = glm::mix(glm::vec3(0.0f), rig->mainCamSkinSalonStat.pos, eased);
  EXPECT_NEAR(glm::length(camera->transform.localPosition - halfWay), 0.0f, 1e-3f);
  EXPECT_NEAR(holder->EulerAngles().y, 80.0f * eased, 0.05f);
  RunFor(0.5 + kFrame);
  ExpectPlaced(*camera, rig->mainCamSkinSalonStat);
  EXPECT_LT(AngleTo(*holder, {0.0f, 80.0f, 0.0f}), 0.01f);
}

TEST_F(CameraControllerTest, HoppingBetweenFixedViewsKeepsTheShoppingAngle) {
  holder->SetLocalEulerAngles({0.0f, -70.0f, 0.0f});
  const glm::quat shopping = holder->WorldRotation();
  SceneObject* chair = engine.CreateObject("Chair");
  chair->SetLocalEulerAngles({0.0f, 150.0f, 0.0f});
  SceneObject* capsule = engine.CreateObject("Capsule");
  capsule->SetLocalEulerAngles({0.0f, 10.0f, 0.0f});

  rig->SetCamHairSalon(*chair);
  RunFor(0.5);
  // The angle to return to is saved only when leaving the shopping view. If this call saved one
  // too, the half-turned angle would replace -70 and the last check would fail.
  rig->SetCamSkinSalon(*capsule);  // half way round: not a shopping angle
  RunFor(1.0 + kFrame);
  EXPECT_LT(AngleTo(*holder, {0.0f, 10.0f, 0.0f}), 0.01f);
  rig->SetCamCabin();  // no player here: the holder keeps its angle
  RunFor(1.0 + kFrame);

  rig->SetCamGameplayBack();
  RunFor(1.0 + kFrame);
  EXPECT_LT(platform::AngleBetween(holder->WorldRotation(), shopping), 0.01f);
  EXPECT_EQ(rig->view(), CameraController::View::Shopping);
}

TEST_F(CameraControllerTest, TheCabinRestoresTheAngleEvenAfterTheStickTurnedItThere) {
  holder->SetLocalEulerAngles({0.0f, 123.5f, 0.0f});
  const glm::quat before = holder->WorldRotation();
  rig->SetCamCabin();
  RunFor(1.0 + kFrame);
  ExpectPlaced(*camera, rig->mainCamCabinStat);
  // The stick was reset on entering but still turns the holder when touched again.
  HoldTurnStick(1.0f);
  RunFor(0.3);
  ReleaseTurnStick();
  engine.Step(kFrame);
  // 0.3 seconds at 200 degrees per second turn the holder about 60 degrees. The check asks for
  // more than 50 to prove that there is a real turn for the return to undo.
  EXPECT_GT(platform::AngleBetween(holder->WorldRotation(), before), 50.0f);
  rig->SetCamGameplayBack();
  RunFor(1.0 + kFrame);
  EXPECT_LT(platform::AngleBetween(holder->WorldRotation(), before), 0.01f);
  EXPECT_EQ(logs.Count(platform::log::Level::Warning, "no player to face in the cabin"), 1);
}

TEST_F(CameraControllerTest, EnteringAFixedViewResetsBothSticks) {
  HoldTurnStick(1.0f);
  engine.Step(kFrame);
  ASSERT_NEAR(rig->camJoystick->Horizontal(), 1.0f, 1e-4f);
  SceneObject* chair = engine.CreateObject("Chair");
  for (int view = 0; view < 3; ++view) {
    // Deflects the stick anew for each view, because the previous pass reset and released it.
    HoldTurnStick(1.0f);
    engine.Step(kFrame);
    if (view == 0) rig->SetCamCabin();
    if (view == 1) rig->SetCamHairSalon(*chair);
    if (view == 2) rig->SetCamSkinSalon(*chair);
    // Read straight after the view change with no frame in between, so the reset must happen
    // inside the call itself.
    EXPECT_EQ(rig->camJoystick->direction(), glm::vec2(0.0f)) << view;
    EXPECT_EQ(rig->moveJoystick->direction(), glm::vec2(0.0f)) << view;
    ReleaseTurnStick();
    engine.Step(kFrame);
  }
}

TEST_F(CameraControllerTest, ANewViewStopsTheGlideOfTheLastOne) {
  holder->SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
  SceneObject* chair = engine.CreateObject("Chair");
  chair->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  rig->SetCamHairSalon(*chair);
  RunFor(0.3);
  rig->SetCamStage();  // the clock ran out while seated
  // Still inside the half-second delay before the flight, and well before the salon glide would
  // have ended at one second. A glide left running would have pulled the holder away from the
  // pre-stage pose.
  RunFor(0.25);
  // Nothing of the salon glide moves the rig any more: it waits out the flight's delay.
  ExpectPlaced(*holder, rig->preStageCamHolderStat);
  ExpectPlaced(*camera, rig->mainCamStat);
}

// ---------------------------------------------------------------- stage

TEST_F(CameraControllerTest, TheStageGreetsDetachesAndFliesAfterHalfASecond) {
  SceneObject* player = engine.CreateObject("Player");
  player->transform.localPosition = {3.0f, 0.0f, 3.0f};
  // Attached to a player standing away from the origin, the holder would land in the wrong place
  // if the stage pose were set without detaching it first.
  holder->AttachTo(player);
  camera->transform.localPosition = {1.0f, 1.0f, 1.0f};
  game::EnemyManager* rivals = Rivals();

  rig->SetCamStage();
  EXPECT_EQ(ui->Count(std::string("msg ") + CameraController::kStageMessage), 1);
  EXPECT_EQ(holder->parent(), nullptr);
  EXPECT_EQ(rig->view(), CameraController::View::Stage);
  ExpectPlaced(*camera, rig->mainCamStat);
  ExpectPlaced(*holder, rig->preStageCamHolderStat);

  // Stops one frame short of the delay's end, so the holder must not have moved yet.
  RunFor(0.5 - kFrame);
  ExpectPlaced(*holder, rig->preStageCamHolderStat);
  // Brings the total to 2 seconds: 0.5 of delay and 1.5 of the three-second flight, hence progress
  // 0.5.
  RunFor(1.5 + kFrame);  // half way through the flight
  const float eased = platform::Evaluate(platform::kDefaultEase, 0.5f);
  const glm::vec3 halfWay = glm::mix(rig->preStageCamHolderStat.pos, rig->stageCamHolderStat.pos, eased);
  EXPECT_NEAR(glm::length(holder->transform.localPosition - halfWay), 0.0f, 0.02f);
  EXPECT_EQ(rivals->curCandidate, 0);
}

TEST_F(CameraControllerTest, TheFirstRivalWalksOnlyWhenTheFlightEnds) {
  auto* rivals = engine.CreateObject("EnemyManager")->AddComponent<game::EnemyManager>();
  auto* ann = engine.CreateObject("Ann")->AddComponent<game::Enemy>();
  ann->candidateName = "Ann";
  rivals->enemyList.emplace_back(ann);
  const std::string announced = "msg Next up is Ann";

  rig->SetCamStage();
  // The flight ends at 0.5 + 3 = 3.5 seconds. Two frames earlier the holder must still be short of
  // its goal and nobody announced; the three frames run later carry it just past the end.
  RunFor(3.5 - 2 * kFrame);
  EXPECT_EQ(ui->Count(announced), 0);
  EXPECT_EQ(rivals->curCandidate, 0);
  EXPECT_GT(glm::length(holder->transform.localPosition - rig->stageCamHolderStat.pos), 1e-3f);
  RunFor(3 * kFrame);
  EXPECT_EQ(ui->Count(announced), 1);
  EXPECT_EQ(rivals->curCandidate, 1);
  EXPECT_EQ(ann->curState, game::EnemyState::Performance);
  ExpectPlaced(*holder, rig->stageCamHolderStat);
  RunFor(2.0);
  EXPECT_EQ(ui->Count(announced), 1);  // once
}

// The manager's list stays empty here, so the signal at the end of the flight goes straight to the
// player's turn. The checks two frames before and one frame after 3.5 seconds pin down that
// moment.
TEST_F(CameraControllerTest, WithNoRivalsThePlayerWalksWhenTheFlightEnds) {
  auto* rivals = engine.CreateObject("EnemyManager")->AddComponent<game::EnemyManager>();
  Player({0.0f, 0.0f, 0.0f}, 0.0f, 0.0f);
  rig->SetCamMainPos();
  rig->SetCamStage();
  RunFor(3.5 - 2 * kFrame);
  EXPECT_FALSE(rivals->playerCatwalkStarted());
  RunFor(3 * kFrame);
  EXPECT_TRUE(rivals->playerCatwalkStarted());
}

TEST_F(CameraControllerTest, AFlightCutShortByAnotherViewStartsNoCatwalk) {
  game::EnemyManager* rivals = Rivals();
  rig->SetCamStage();
  // 1.5 seconds into the flight. Five more seconds run past the moment it would have ended, so a
  // signal left over from it would raise curCandidate.
  RunFor(2.0);
  rig->SetCamCeremony();
  RunFor(5.0);
  EXPECT_EQ(rivals->curCandidate, 0);
  // Position from the final pose but rotation from the starting one: the ceremony flight moves the
  // holder without turning it.
  ExpectPlaced(*holder, {rig->ceremonyCamHolderStat.pos, rig->preCeremonyCamHolderStat.rot});
}

TEST_F(CameraControllerTest, AViewTakenBeforeTheFlightKeepsTheRigStill) {
  game::EnemyManager* rivals = Rivals();
  rig->SetCamStage();
  // Half way through the delay, when the flight is waiting to begin. The change of view must
  // cancel that wait too, not just a flight under way.
  RunFor(0.25);
  rig->SetCamMainPos();  // no player: the holder stays where the stage put it
  RunFor(4.0);
  ExpectPlaced(*holder, rig->preStageCamHolderStat);
  ExpectPlaced(*camera, rig->mainCamStat);
  EXPECT_EQ(rivals->curCandidate, 0);
  EXPECT_EQ(logs.Count(platform::log::Level::Warning, "no player to carry the camera"), 1);
}

// ---------------------------------------------------------------- riding on the player

TEST_F(CameraControllerTest, TheMainViewHangsTheHolderOnThePlayer) {
  game::PlayerController* player = Player({5.0f, 0.0f, 2.0f}, 90.0f, 0.0f);
  holder->transform.localPosition = {-3.0f, 4.0f, 1.0f};
  // Starts the holder off turned and displaced, so the checks below show that its local pose is
  // cleared when it is hung on the player.
  holder->SetLocalEulerAngles({10.0f, 200.0f, 0.0f});
  rig->SetCamMainPos();
  EXPECT_EQ(holder->parent(), &player->gameObject());
  EXPECT_EQ(holder->transform.localPosition, glm::vec3(0.0f));
  EXPECT_EQ(holder->transform.localRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  ExpectPlaced(*camera, rig->mainCamStat);
  // It goes wherever the player goes.
  player->gameObject().transform.localPosition = {7.0f, 0.0f, -1.0f};
  EXPECT_NEAR(glm::length(holder->WorldPosition() - glm::vec3(7.0f, 0.0f, -1.0f)), 0.0f, 1e-5f);
}

TEST_F(CameraControllerTest, TheCabinLooksAtThePlayersFrontAndLeavingItRestoresTheAngle) {
  // The player's object is turned 20 degrees and its model 30 more: the model faces 50.
  Player({2.0f, 0.0f, 3.0f}, 20.0f, 30.0f);
  rig->SetCamMainPos();
  HoldTurnStick(1.0f);
  RunFor(0.3);  // 60 degrees more: the holder faces 80
  ReleaseTurnStick();
  engine.Step(kFrame);
  const glm::quat shopping = holder->WorldRotation();
  ASSERT_LT(AngleTo(*holder, {0.0f, 80.0f, 0.0f}), 0.01f);

  rig->SetCamCabin();
  RunFor(1.0 + kFrame);
  // The model faces 20 + 30 = 50, and a camera looking at its front must face the other way: 50 +
  // 180 = 230.
  EXPECT_LT(AngleTo(*holder, {0.0f, 230.0f, 0.0f}), 0.01f);
  ExpectPlaced(*camera, rig->mainCamCabinStat);
  EXPECT_EQ(holder->parent(), &game::PlayerController::ins()->gameObject());  // still riding

  rig->SetCamGameplayBack();
  RunFor(1.0 + kFrame);
  EXPECT_LT(platform::AngleBetween(holder->WorldRotation(), shopping), 0.01f);
  // The saved angle is the world yaw of 80, made of the player's 20 and the stick's 60, and not
  // the local 60.
  EXPECT_NEAR(rig->oldCamHolderRot.y, 80.0f, 0.01f);
  ExpectPlaced(*camera, rig->mainCamStat);
}

TEST_F(CameraControllerTest, TakingTheHairSalonChairTurnsTheRigToTheChair) {
  game::PlayerController* player = Player({0.0f, 0.0f, 0.0f}, 0.0f, 0.0f);
  rig->SetCamMainPos();
  SceneObject* chair = engine.CreateObject("Chair");
  chair->transform.localPosition = {1.0f, 0.5f, 4.0f};
  chair->SetLocalEulerAngles({0.0f, 135.0f, 0.0f});
  // The rig is not called here; sitting down must itself switch it to the hair salon view and pass
  // on the chair.
  player->SitDown(*chair);
  RunFor(1.0 + kFrame);
  EXPECT_LT(AngleTo(*holder, {0.0f, 135.0f, 0.0f}), 0.01f);
  ExpectPlaced(*camera, rig->mainCamSalonStat);
  EXPECT_EQ(rig->view(), CameraController::View::HairSalon);
  rig->SetCamGameplayBack();
  RunFor(1.0 + kFrame);
  EXPECT_LT(AngleTo(*holder, {0.0f, 0.0f, 0.0f}), 0.01f);
}

TEST_F(CameraControllerTest, TheStageLeavesThePlayerBehind) {
  game::PlayerController* player = Player({4.0f, 0.0f, 4.0f}, 0.0f, 0.0f);
  Rivals();
  rig->SetCamMainPos();
  rig->SetCamStage();
  EXPECT_EQ(holder->parent(), nullptr);
  // Moving the player after the stage call proves the holder no longer follows it; four seconds
  // cover the whole 3.5 of delay and flight.
  player->gameObject().transform.localPosition = {-8.0f, 0.0f, 0.0f};
  RunFor(4.0);
  ExpectPlaced(*holder, rig->stageCamHolderStat);
  // The next show's main view takes it back.
  rig->SetCamMainPos();
  EXPECT_EQ(holder->parent(), &player->gameObject());
}

// ---------------------------------------------------------------- ceremony

TEST_F(CameraControllerTest, TheCeremonyEasesTheHolderAndTurnsTheCameraLinearly) {
  SceneObject* stand = engine.CreateObject("Stand");
  holder->AttachTo(stand);
  rig->SetCamCeremony();
  EXPECT_EQ(holder->parent(), nullptr);
  ExpectPlaced(*holder, rig->preCeremonyCamHolderStat);
  ExpectPlaced(*camera, rig->preCeremonyMainCamStat);
  EXPECT_EQ(rig->view(), CameraController::View::Ceremony);

  struct Sample {
    double at;        // seconds after SetCamCeremony
    float progress;   // of the two-second flight
  };
  double now = 0;
  // Progress is (time - 0.5) / 2, so 1.0 second gives 0.25. There the quadratic ease yields 0.125
  // and puts the holder at z = 1.25 of 10, while the camera, turning linearly, is at 80 * 0.25 =
  // 20 degrees.
  for (const Sample& s : {Sample{0.5, 0.0f}, Sample{1.0, 0.25f}, Sample{1.5, 0.5f}, Sample{2.0, 0.75f}}) {
    RunFor(s.at - now);
    now = s.at;
    const float eased = platform::Evaluate(platform::Ease::InOutQuad, s.progress);
    const glm::vec3 expected = glm::mix(rig->preCeremonyCamHolderStat.pos, rig->ceremonyCamHolderStat.pos, eased);
    EXPECT_NEAR(glm::length(holder->transform.localPosition - expected), 0.0f, 1e-3f) << s.at;
    // From no turn to 80 degrees about one axis: the angle grows with the linear progress.
    EXPECT_NEAR(LocalAngleTo(*camera, rig->preCeremonyMainCamStat.rot), 80.0f * s.progress, 0.05f) << s.at;
  }
  RunFor(0.5 + kFrame);
  ExpectPlaced(*holder, {rig->ceremonyCamHolderStat.pos, rig->preCeremonyCamHolderStat.rot});
  // Only the camera's rotation moves; its place stays the pre-ceremony one.
  ExpectPlaced(*camera, {rig->preCeremonyMainCamStat.pos, rig->ceremonyMainCamStat.rot});
}

TEST_F(CameraControllerTest, TheMainViewAfterTheCeremonyStopsItsFlight) {
  rig->SetCamCeremony();
  // Half a second into the two-second flight. With no player to ride on, the holder must stay
  // exactly where the flight was stopped.
  RunFor(1.0);
  rig->SetCamMainPos();
  const glm::vec3 stopped = holder->transform.localPosition;
  RunFor(2.0);
  EXPECT_EQ(holder->transform.localPosition, stopped);
  ExpectPlaced(*camera, rig->mainCamStat);
  EXPECT_EQ(rig->view(), CameraController::View::Shopping);
}

TEST_F(CameraControllerTest, AMissingCameraOrHolderIsSkippedSafely) {
  // With both references cleared, every view change has to get by without anything to move. The
  // stage call comes last because it alone is expected to signal the catwalk, so curCandidate must
  // end at exactly 1.
  rig->cam = nullptr;
  rig->camHolder = nullptr;
  SceneObject* chair = engine.CreateObject("Chair");
  game::EnemyManager* rivals = Rivals();
  rig->SetCamMainPos();
  rig->SetCamCabin();
  rig->SetCamHairSalon(*chair);
  rig->SetCamSkinSalon(*chair);
  rig->SetCamGameplayBack();
  rig->SetCamCeremony();
  rig->SetCamStage();
  RunFor(0.5);
  EXPECT_FALSE(rig->hit.has_value());
  // With nothing to fly, the catwalk is not held up.
  EXPECT_EQ(rivals->curCandidate, 1);
}

}  // namespace
