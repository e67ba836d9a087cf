// The player: walking with the joystick, the title and style, the salons' seats, the stage
// and the catwalk.
#include <cmath>

#include <gtest/gtest.h>

#include "catalog/game_config.h"
#include "character/body_mesh.h"
#include "character/player_effect.h"
#include "platform/engine/tween.h"
#include "platform/ui/ui_input.h"
#include "show/camera_controller.h"
#include "show/enemy_manager.h"
#include "tests/support/log_capture.h"
#include "tests/support/player_show_fixture.h"

namespace {

using game::ThemePool;

// Adds a camera rig, an on-screen joystick and the stage positions to the player's show. Hold and
// Release feed touch 1 through UiInput and step one frame, so a test drives the walk by the same
// route as a finger on the screen.
class PlayerTest : public testsupport::PlayerShowFixture {
 protected:
  PlayerTest() {
    // A camera rig turned 90 degrees and pitched down, and a joystick on a canvas.
    platform::SceneObject* rigObject = engine.CreateObject("CameraRig");
    rig = rigObject->AddComponent<game::CameraController>();
    platform::SceneObject* holder = engine.CreateObject("Holder");
    // The yaw of 90 makes the holder's forward +x, so a walk that ignored the camera would go
    // along z instead. The pitch of 35 gives that forward a downward part, which must not reach
    // the walk.
    holder->SetEulerAngles({35.0f, 90.0f, 0.0f});
    rig->camHolder = holder;
    platform::SceneObject* canvas = engine.CreateObject("Hud");
    canvas->AddComponent<platform::Canvas>();
    canvas->AddComponent<platform::RectLayout>()->Stretch();
    platform::SceneObject* stickObject = engine.CreateObject("MoveJoystick", canvas);
    stickObject->AddComponent<platform::RectLayout>()->Place({0.5f, 0.2f}, {400.0f, 400.0f});
    stick = stickObject->AddComponent<platform::Joystick>();
    player->joystick = stick;
    map->initPos = engine.CreateObject("InitPos");
    map->initPos->transform.localPosition = {1.0f, 0.0f, 2.0f};
    map->startCatwalkPos = {-8.0f, 0.0f, -8.0f};
    map->performPos = {-8.0f, 0.0f, -4.0f};
    map->endCatwalkPos = {-8.0f, 0.0f, 0.0f};
  }

  // A touch holding the joystick at a deflection (x right, y up).
  void Hold(glm::vec2 deflection) {
    auto geometry = platform::Ui::Of(engine).Layout(stick->gameObject());
    ASSERT_TRUE(geometry);
    const glm::vec2 centre = geometry->bounds.center();
    const float radius = 0.5f * geometry->bounds.size().x;
    platform::UiInput& input = platform::UiInput::Of(engine);
    input.PointerDown(centre, 1);
    // Pointer y grows downward while the deflection's y points up, hence the sign change. A
    // deflection of {0, 1} puts the touch one radius above the centre, at the joystick's rim.
    input.PointerMove(centre + glm::vec2(deflection.x, -deflection.y) * radius, 1);
    // The first frame of walking and turning has already happened when Hold returns, so distances
    // are measured from a position read after it.
    engine.Step(1.0 / 60);
  }
  void Release() {
    platform::UiInput::Of(engine).PointerUp({0.0f, 0.0f}, 1);
    engine.Step(1.0 / 60);
  }
  float Yaw() const { return player->model->EulerAngles().y; }

  game::CameraController* rig = nullptr;
  platform::Joystick* stick = nullptr;
};

TEST_F(PlayerTest, AFullDeflectionWalksFiveUnitsASecondAlongTheCamerasViewWhateverItsPitch) {
  Hold({0.0f, 1.0f});  // straight up the screen: the holder's forward, +x here
  const glm::vec3 start = player->gameObject().WorldPosition();
  engine.RunFrames(60);
  const glm::vec3 moved = player->gameObject().WorldPosition() - start;
  // At 5 units a second one frame covers about 0.083, so the tolerance allows for roughly a frame
  // and a half of difference.
  EXPECT_NEAR(moved.x, 5.0f, 0.12f);
  EXPECT_NEAR(moved.z, 0.0f, 0.01f);
  EXPECT_NEAR(moved.y, 0.0f, 0.01f) << "the pitch does not lift the walk";
  EXPECT_NEAR(Yaw(), 90.0f, 0.5f) << "the model faces the walk";
  EXPECT_NEAR(player->gameObject().EulerAngles().y, 0.0f, 1e-3f) << "the body object itself is never turned";
}

TEST_F(PlayerTest, TheModelTurnsAtMostSevenHundredTwentyDegreesASecondAndKeepsItsFacingWhenReleased) {
  Hold({0.0f, -1.0f});  // back toward -x: a half turn from facing +z
  // Walking toward -x means a yaw of 270. From 0 the shorter way runs down through 360, so the
  // first frame's 12 degrees give 360 - 12 = 348. The other 78 degrees need seven more frames,
  // well within the 20 run next.
  EXPECT_NEAR(Yaw(), 348.0f, 0.5f) << "one frame turns 720/60 degrees, the shorter way round";
  engine.RunFrames(20);
  EXPECT_NEAR(Yaw(), 270.0f, 0.5f);
  Release();
  engine.RunFrames(60);
  EXPECT_NEAR(Yaw(), 270.0f, 0.5f);
  EXPECT_LT(player->anim->GetFloat("Speed"), 0.01f) << "the speed settles to 0";
}

TEST_F(PlayerTest, TheTitleFollowsTheStarsWithItsColour) {
  struct Case {
    int stars;
    const char* title;
    const char* color;
  };
  // The star counts sit on both sides of a limit where it matters: 49 and 50, 499 and 500. Below 5
  // stars the title is empty, and the null colour skips the colour check for that case.
  const Case cases[] = {{4, "", nullptr},         {5, "AMATEUR", "#FFFFFF"}, {49, "AMATEUR", "#FFFFFF"},
                        {50, "STYLISH", "#9BFD38"}, {100, "ICON", "#EDFF2D"}, {175, "IDOL", "#ED88FD"},
                        {499, "STAR", "#F57358"}, {500, "QUEEN", "#F8D04F"}};
  for (const Case& c : cases) {
    data->playerData.starEarn = c.stars;
    player->SetupTitle();
    EXPECT_EQ(player->titTxt->text, c.title) << c.stars;
    if (c.color) {
      glm::vec4 expected(0.0f);
      platform::ParseHtmlColor(c.color, expected);
      EXPECT_EQ(player->titTxt->color, expected) << c.stars;
    }
  }
}

TEST_F(PlayerTest, AnOutfitPackPutsOnItsFiveItemsAndSkinWhileATitleOnlyResetsTheSkin) {
  game::StyleData pack;
  pack.type = game::StyleType::OutfitPack;
  pack.emoType = game::EmotionType::Emotion4;
  pack.shirtType = game::ShirtType::Swim2;
  pack.skirtType = game::SkirtType::Trouser6;
  pack.shoeType = game::ShoeType::Shoe9;
  pack.hairType = game::HairType::Hair3;
  pack.skinColorCode = "#C68642";
  player->WearPlayerPreset(&pack);
  // The outfit is checked only after some frames have run, which gives its items time to be put
  // on.
  engine.RunFrames(30);
  EXPECT_EQ(player->emotionType, game::EmotionType::Emotion4);
  EXPECT_EQ(player->shirtType, game::ShirtType::Swim2);
  EXPECT_EQ(player->skirtType, game::SkirtType::Trouser6);
  EXPECT_EQ(player->shoeType, game::ShoeType::Shoe9);
  EXPECT_EQ(player->hairType, game::HairType::Hair3);
  glm::vec4 skin(0.0f);
  platform::ParseHtmlColor("#C68642", skin);
  EXPECT_EQ(player->skinMaterial->color(), skin);
  // Compares the material itself, not its colour: the head has to share the player's skin
  // material, or a later change of skin colour would leave the face behind.
  EXPECT_EQ(player->skinHeadMesh->material(), player->skinMaterial);

  // This style carries no skin colour code and no clothes of its own. Wearing it straight after
  // the pack shows that the skin goes back to #A59897 while the pack's shirt stays on.
  game::StyleData title;
  title.type = game::StyleType::Title;
  player->WearPlayerPreset(&title);
  engine.RunFrames(2);
  platform::ParseHtmlColor("#A59897", skin);
  EXPECT_EQ(player->skinMaterial->color(), skin);
  EXPECT_EQ(player->shirtType, game::ShirtType::Swim2) << "a title changes no clothes";
}

TEST_F(PlayerTest, AnEffectHangsAboveOrBehindAndNoneTakesItOff) {
  platform::SceneObject halo("Halo");
  halo.AddComponent<game::PlayerEffect>()->isTop = true;
  player->WearEffect(&halo);
  ASSERT_EQ(player->effectTopHold->childCount(), 1u);
  player->WearEffect(nullptr);
  // A removed effect may remain a child of its holder until the engine has run a frame, so the
  // count is taken after one.
  engine.RunFrames(1);
  EXPECT_EQ(player->effectTopHold->childCount(), 0u);
  platform::SceneObject plain("NotAnEffect");
  testsupport::LogCapture logs;
  player->WearEffect(&plain);
  engine.RunFrames(1);
  // Both holders are added up because an object without a PlayerEffect has no isTop to choose
  // between them; it must hang on neither.
  EXPECT_EQ(player->effectTopHold->childCount() + player->effectBackHold->childCount(), 0u);
  EXPECT_TRUE(logs.Contains("is no player effect"));
}

TEST_F(PlayerTest, ASalonSeatIsRefusedInTheLastSecondAndAHalfAndOtherwiseSeatsThePlayer) {
  platform::SceneObject* chair = engine.CreateObject("Chair");
  chair->transform.localPosition = {3.0f, 0.5f, 3.0f};
  // Just under the limit of 1.5 s. The accepted seating further down opens its canvas within 62
  // frames, so 70 frames without one show that this call was refused and not merely slow.
  ui->timeLeft = 1.4f;
  player->SitDown(*chair);
  engine.RunFrames(70);
  EXPECT_EQ(ui->Count("open CanvasHairSalon"), 0);
  EXPECT_TRUE(player->agent->enabled());
  ui->timeLeft = 30.0f;
  player->SitDown(*chair);
  // The agent is off from the call itself, not from the arrival, so navigation does not steer the
  // body while it is being moved to the seat. StandUp has to bring it back, which is checked at
  // the end.
  EXPECT_FALSE(player->agent->enabled());
  EXPECT_EQ(ui->Count("joysticks off"), 1);
  EXPECT_EQ(ui->Count("hide CanvasGameplay"), 1);
  engine.RunFrames(62);
  EXPECT_EQ(ui->Count("open CanvasHairSalon"), 1) << "once the move completes";
  const glm::vec3 seat = player->gameObject().WorldPosition();
  // The chair stands at height 0.5, so the seat is at 0.5 - 0.125 = 0.375.
  EXPECT_NEAR(glm::distance(seat, glm::vec3(3.0f, 0.375f, 3.0f)), 0.0f, 1e-3f) << "0.125 below the chair";
  player->StandUp();
  engine.RunFrames(35);
  EXPECT_TRUE(player->agent->enabled());
  EXPECT_EQ(ui->Count("joysticks on"), 1);
}

TEST_F(PlayerTest, MovingToTheStageStopsASeatingStillUnderWay) {
  platform::SceneObject* capsule = engine.CreateObject("Capsule");
  capsule->transform.localPosition = {5.0f, 0.0f, 5.0f};
  player->EnterSkinCapsule(*capsule);
  // Leaves the seating part of the way through. If it went on after MoveToStage, it would pull the
  // player away from the start of the catwalk and open the skin salon at its end, so both the
  // place and the canvas are checked.
  engine.RunFrames(20);
  player->MoveToStage();
  engine.RunFrames(60);
  EXPECT_NEAR(glm::distance(player->gameObject().WorldPosition(), map->startCatwalkPos), 0.0f, 1e-3f);
  EXPECT_EQ(ui->Count("open CanvasSkinSalon"), 0) << "the seating's end no longer runs";
}

TEST_F(PlayerTest, AHairWhoseCopyFailsLeavesNothingPointingAtTheOldOne) {
  player->WearClothes(game::HairType::Hair3);
  engine.RunFrames(1);
  config->scriptableHair->listHair.clear();  // nothing can be copied any more
  engine.RunFrames(1);
  player->WearClothes(game::HairType::Hair6);
  engine.RunFrames(1);
  // The type falls back to None, neither keeping Hair3 nor claiming Hair6, and both references are
  // empty, so nothing can reach the hair that was taken off.
  EXPECT_EQ(player->hairType, game::HairType::None);
  EXPECT_FALSE(player->hairItem);
  EXPECT_FALSE(player->currentHair);
}

// The parameter pairs the animation chosen on the screen with the seconds the player is expected
// to stand at the performing spot.
class CatwalkTest : public PlayerTest,
                    public ::testing::WithParamInterface<std::pair<const char*, double>> {};

TEST_P(CatwalkTest, ThePlayerPausesAtThePerformingSpotForItsAnimationThenWalksOnToTheCurtain) {
  ui->chosenAnim = GetParam().first;
  player->MoveToStage();
  engine.Step(1.0 / 60);
  player->DoCatwalk();
  // Locking the picker marks the arrival at the performing spot, so the pause is timed from here.
  ASSERT_TRUE(RunUntil([&] { return ui->Count("lock picker") == 1; }, 10.0));
  const double reached = engine.time().time;
  // The pause ends only when the player is really moving again. The performing spot is at z = -4
  // and the end at z = 0, so a destination beyond -1 can only be the second leg; the speed check
  // excludes a path that is set but not yet walked.
  ASSERT_TRUE(RunUntil([&] { return player->agent->hasPath() && glm::length(player->agent->velocity()) > 0.1f &&
                                    player->agent->destination().z > -1.0f; },
                       10.0));
  EXPECT_NEAR(engine.time().time - reached, GetParam().second, 0.25);
  ASSERT_TRUE(RunUntil([&] { return ui->Count("open CanvasCurtain") == 1; }, 10.0));
  EXPECT_EQ(ui->Count("close CanvasRatePerformance"), 1);
  EXPECT_TRUE(player->catwalkDone());
  // The curtain may open before the flashes are due to stop, so six more seconds are run to take
  // the clock past that point wherever the walk ended.
  engine.RunFrames(6 * 60);
  EXPECT_EQ(ui->Count("flashes on"), 1) << "2 s into the walk";
  EXPECT_EQ(ui->Count("flashes off"), 1) << "6 s into the walk";
}

// With no animation chosen the pause is one second; with "Wave" it is 2.67 s.
INSTANTIATE_TEST_SUITE_P(Animations, CatwalkTest,
                         ::testing::Values(std::pair<const char*, double>{"", 1.0},
                                           std::pair<const char*, double>{"Wave", 2.67}));

}  // namespace
