// The salons' spots: the ring that empties in 1.5 s under the player, what each salon does
// when it runs out, stepping off and on, and the deco that makes way for the camera.
#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "show/camera_controller.h"
#include "show/hair_salon.h"
#include "show/map_builder.h"
#include "show/skin_salon.h"
#include "tests/support/player_show_fixture.h"

namespace {

using platform::SceneObject;

// Drives the two salon spots through the ring a player fills by standing on them: each test builds
// a spot with MakeSpot, moves the player with StepTo and lets time pass with Stay. The ring runs
// from 360 degrees at 240 a second, so it is empty after 1.5 s, or 90 frames at 4 degrees each.
// The arrival frame inside StepTo only sets the ring full; draining starts on the next step.
// Results are read from the spot's own fields and from the sounds and canvas calls the fixture
// records.
constexpr glm::vec3 kSpotAt{3.0f, 0.0f, 3.0f};
constexpr glm::vec3 kAway{8.0f, 0.0f, 8.0f};
constexpr double kFrame = 1.0 / 60.0;

class SalonSpotTest : public testsupport::PlayerShowFixture {
 protected:
  // A spot as the map builder makes one, taken over by the salon's component.
  // The trigger sits on the spot unless told to stand in front of it, as the shipped map's
  // salons have their rings in front of the seat.
  template <class Salon>
  Salon* MakeSpot(const char* name, glm::vec3 triggerCenter = glm::vec3(0.0f), glm::vec3 triggerSize = {1.0f, 0.5f, 1.0f}) {
    // With the default size the trigger reaches 0.5 to each side of the spot, so kAway, 5 units
    // off along both x and z, is well clear of it.
    game::SalonSpotObjects objects;
    objects.spot = engine.CreateObject(name);
    objects.spot->layer = 6;
    objects.spot->transform.localPosition = kSpotAt;
    objects.trigger = objects.spot->AddComponent<platform::BoxCollider>();
    objects.trigger->isTrigger = true;
    objects.trigger->center = triggerCenter;
    objects.trigger->size = triggerSize;
    objects.trigger->SetStatic(true);
    objects.steppingStone = engine.CreateObject("SteppingStone", objects.spot);
    // Starts hidden, so a test that finds it active knows that the spot itself switched it on.
    objects.steppingStone->SetActive(false);
    objects.backupCircle = engine.CreateObject("BackupCircle", objects.steppingStone)->AddComponent<platform::Renderer>();
    objects.ring = engine.CreateObject("ActiveCircle", objects.steppingStone)->AddComponent<platform::Renderer>();
    objects.radialMat = std::make_shared<platform::Material>("Ring");
    objects.radialMat->SetFloat(game::SalonSpot::kArc, 360.0f);
    // The ring and the spot share one material, which is why Arc can read the drawn angle through
    // radialMat.
    objects.ring->material = objects.radialMat;
    objects.cubeDeco = engine.CreateObject("Deco", objects.spot)->AddComponent<platform::Renderer>();
    auto* salon = objects.spot->AddComponent<Salon>();
    // Comes last because the spot takes over the finished set of parts; anything created after
    // this call would not be in it.
    salon->TakeOver(objects);
    return salon;
  }

  // Returns void because ASSERT_TRUE needs it. A failed warp leaves only this helper, not the
  // calling test, which then goes on with the player in the old place. The single step lets the
  // spot notice the arrival or the departure before the caller checks anything.
  void StepTo(const glm::vec3& at) {
    ASSERT_TRUE(player->agent->Warp(at));
    engine.Step(kFrame);
  }
  // Adding 0.5 rounds to the nearest frame, since a quotient just under a whole number would
  // otherwise lose one: 1.45 s gives 87 frames, 1.55 s gives 93.
  void Stay(double seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
  float Arc(const game::SalonSpot& spot) const { return spot.radialMat->GetFloat(game::SalonSpot::kArc); }
  float BaseHeight(const game::SalonSpot& spot) const {
    return spot.backupCircle->owner()->transform.localPosition.y;
  }
};

TEST_F(SalonSpotTest, ArrivingShowsTheStepAndStartsAFullRing) {
  auto* spot = MakeSpot<game::HairSalon>("HairSalon");
  // Set to white first, so the green found below can only have come from the arrival.
  player->mainCircle->color = glm::vec4(1.0f);
  StepTo(kSpotAt);
  EXPECT_TRUE(spot->steppingStone->activeSelf());
  EXPECT_FLOAT_EQ(BaseHeight(*spot), 0.001f);
  EXPECT_FLOAT_EQ(spot->curtime, 360.0f);
  glm::vec4 green;
  ASSERT_TRUE(platform::ParseHtmlColor("#4FFF00", green));
  EXPECT_EQ(player->mainCircle->color, green);
  engine.Step(kFrame);
  EXPECT_NEAR(Arc(*spot), 356.0f, 0.01f) << "240 degrees a second";
}

TEST_F(SalonSpotTest, TheHairSpotSeatsAPlayerWithHairAfterASecondAndAHalf) {
  player->hairType = game::HairType::Hair3;
  auto* spot = MakeSpot<game::HairSalon>("HairSalon");
  StepTo(kSpotAt);
  // 87 frames take off 348 degrees and leave 12, so nothing may have fired yet; the 6 frames of
  // the next wait carry it past the 90th.
  Stay(1.45);
  EXPECT_FALSE(spot->isSit);
  EXPECT_EQ(Sounds(feeling->circleSound), 0);
  Stay(0.1);
  EXPECT_TRUE(spot->isSit);
  EXPECT_FLOAT_EQ(spot->curtime, game::SalonSpot::kFired);
  EXPECT_FLOAT_EQ(Arc(*spot), 360.0f) << "the ring is full again for the next time";
  EXPECT_EQ(Sounds(feeling->circleSound), 1);
  EXPECT_EQ(ui->Count("hide CanvasGameplay"), 1) << "the player sits down";
  Stay(1.1);
  EXPECT_EQ(ui->Count("open CanvasHairSalon"), 1);
  Stay(3.0);
  EXPECT_EQ(Sounds(feeling->circleSound), 1) << "seated, the spot waits";
}

TEST_F(SalonSpotTest, SteppingOffAtOnePointFourAndBackStartsTheRingFull) {
  player->hairType = game::HairType::Hair3;
  auto* spot = MakeSpot<game::HairSalon>("HairSalon");
  StepTo(kSpotAt);
  // 84 frames take off 336 degrees and leave 24, just short of firing.
  Stay(1.4);
  EXPECT_LT(Arc(*spot), 30.0f);
  StepTo(kAway);
  EXPECT_FALSE(spot->isSit);
  EXPECT_FLOAT_EQ(BaseHeight(*spot), 0.005f);
  EXPECT_TRUE(spot->backupCircle->enabled());
  StepTo(kSpotAt);
  EXPECT_FLOAT_EQ(spot->curtime, 360.0f);
  engine.Step(kFrame);
  EXPECT_NEAR(Arc(*spot), 356.0f, 0.01f);
  // With the step above this makes 85 frames, or 340 degrees, so 20 are left. Had the ring resumed
  // at the old 24 degrees it would have fired long before.
  Stay(1.4);
  EXPECT_EQ(Sounds(feeling->circleSound), 0) << "a full ring and a half second to go";
  Stay(0.15);
  EXPECT_EQ(Sounds(feeling->circleSound), 1);
}

TEST_F(SalonSpotTest, WithoutHairTheSpotRefusesOnceUntilThePlayerStepsOffAndOn) {
  // Guards the premise: with hair on, the spot would seat the player instead of refusing.
  ASSERT_EQ(player->hairType, game::HairType::None);
  auto* spot = MakeSpot<game::HairSalon>("HairSalon");
  StepTo(kSpotAt);
  Stay(1.55);
  EXPECT_EQ(Sounds(feeling->wearFailSound), 1);
  EXPECT_EQ(ui->Count("msg You don't have hair"), 1);
  EXPECT_EQ(Sounds(feeling->circleSound), 0);
  // A refusal sets isSit too, so the flag marks a ring that has been used up, not a player in the
  // seat. That is what keeps the refusal from repeating until a step off clears it.
  EXPECT_TRUE(spot->isSit);
  Stay(4.0);
  EXPECT_EQ(Sounds(feeling->wearFailSound), 1) << "staying does not repeat it";
  EXPECT_EQ(ui->Count("msg You don't have hair"), 1);
  EXPECT_EQ(ui->Count("hide CanvasGameplay"), 0) << "nobody sat down";

  StepTo(kAway);
  StepTo(kSpotAt);
  Stay(1.55);
  EXPECT_EQ(ui->Count("msg You don't have hair"), 2);
}

TEST_F(SalonSpotTest, TheSkinSpotSeatsThePlayerInTheCapsule) {
  auto* spot = MakeSpot<game::SkinSalon>("SkinSalon");
  StepTo(kSpotAt);
  Stay(1.55);
  EXPECT_TRUE(spot->isSit);
  EXPECT_EQ(Sounds(feeling->circleSound), 1);
  EXPECT_EQ(Sounds(feeling->wearFailSound), 0);
  // Sitting down takes time after the ring fires, so the screen is looked for only about a second
  // later.
  Stay(1.1);
  EXPECT_EQ(ui->Count("open CanvasSkinSalon"), 1);
  EXPECT_NEAR(glm::distance(player->gameObject().WorldPosition(), kSpotAt), 0.0f, 1e-3f) << "in the capsule";
}

TEST_F(SalonSpotTest, StandingUpBackOnTheRingDoesNotSeatThePlayerAgainUntilAStepOffAndOn) {
  // The ring in front of the capsule: the seat takes the player off it, and standing up
  // (half a step towards the ring) ends on it again.
  const glm::vec3 ring = kSpotAt + glm::vec3(0.0f, 0.0f, -1.25f);
  // The trigger is 1.5 deep around z -1.25, so it covers world z 1.0 to 2.5. It ends half a unit
  // from the seat at z 3, near enough for the player to touch it again on standing up.
  auto* spot = MakeSpot<game::SkinSalon>("SkinSalon", {0.0f, 0.25f, -1.25f}, {1.0f, 0.5f, 1.5f});
  StepTo(ring);
  Stay(1.55);
  Stay(1.1);
  ASSERT_EQ(ui->Count("open CanvasSkinSalon"), 1);
  EXPECT_TRUE(player->seated());
  EXPECT_TRUE(spot->isSit) << "carried off the ring to the seat is no step off";

  player->StandUp();  // DONE on the salon screen
  Stay(0.6);
  EXPECT_FALSE(player->seated());
  // Longer than two full rings, so a ring that had started again would have fired by now.
  Stay(4.0);
  EXPECT_EQ(Sounds(feeling->circleSound), 1) << "standing on the ring, touching nothing, seats nobody";
  EXPECT_EQ(ui->Count("open CanvasSkinSalon"), 1);

  StepTo(kAway);
  StepTo(ring);
  Stay(1.55);
  EXPECT_EQ(Sounds(feeling->circleSound), 2) << "stepped off and on again";
}

TEST_F(SalonSpotTest, StandingUpBesideTheRingOrANewShowLeavesItReady) {
  const glm::vec3 ring = kSpotAt + glm::vec3(0.0f, 0.0f, -1.5f);
  // Only 1.0 deep around z -1.5, this trigger ends at world z 2.0, a full unit from the seat, so
  // standing up does not reach it.
  auto* spot = MakeSpot<game::SkinSalon>("SkinSalon", {0.0f, 0.25f, -1.5f});
  StepTo(ring);
  // 162 frames: 90 empty the ring and the other 72 leave 1.2 s for sitting down.
  Stay(2.7);
  ASSERT_TRUE(player->seated());
  player->StandUp();  // half a step from the seat, short of the ring
  Stay(0.6);
  EXPECT_FALSE(spot->isSit);
  StepTo(ring);
  Stay(2.7);
  EXPECT_EQ(Sounds(feeling->circleSound), 2) << "one step on fills it";

  // Time ran out in the capsule: the next show finds the spot ready.
  ASSERT_TRUE(player->seated());
  // Resetting while seated has to free both sides, the player's seat and the spot's isSit, without
  // any step off the ring.
  player->ResetPlayer();
  EXPECT_FALSE(player->seated());
  EXPECT_FALSE(spot->isSit);
}

TEST_F(SalonSpotTest, OnlyThePlayerFillsTheRing) {
  auto* spot = MakeSpot<game::SkinSalon>("SkinSalon");
  SceneObject* visitor = engine.CreateObject("Visitor");
  visitor->transform.localPosition = kSpotAt;
  visitor->AddComponent<platform::SphereCollider>()->radius = 0.3f;
  // 120 frames, more than the 90 a ring needs, so a visitor that counted as a player would have
  // fired it.
  Stay(2.0);
  EXPECT_FALSE(spot->steppingStone->activeSelf());
  EXPECT_FALSE(spot->isSit);
  EXPECT_EQ(Sounds(feeling->circleSound), 0);
}

TEST_F(SalonSpotTest, TheDecoMakesWayWhileTheCameraRayHitsTheSpot) {
  auto* spot = MakeSpot<game::HairSalon>("HairSalon");
  auto* rig = engine.CreateObject("CameraController")->AddComponent<game::CameraController>();
  SceneObject* holder = engine.CreateObject("CamHolder");
  // Puts the ray at height 0.1 and z 1.8, inside the trigger's height of -0.25 to 0.25 and 0.7 in
  // front of its near face at z 2.5.
  holder->transform.localPosition = kSpotAt + glm::vec3(0.0f, 0.1f, -1.2f);  // looking along +z at it
  rig->camHolder = holder;
  rig->cam = engine.CreateObject("MainCamera", holder)->AddComponent<platform::Camera>();
  engine.Step(kFrame);
  EXPECT_TRUE(rig->IsHit(spot->gameObject()));
  EXPECT_FALSE(spot->cubeDeco->enabled());
  // Half a turn points the ray away from the spot; the deco returns only after the next step, when
  // the hit is looked at again.
  holder->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  engine.Step(kFrame);
  EXPECT_TRUE(spot->cubeDeco->enabled());
}

}  // namespace
