// The hair and skin salon screens: colours on the player's shared materials, the way back to
// shopping, and the shopping clock running out while the player sits.
#include <gtest/gtest.h>

#include "catalog/game_config.h"
#include "character/body_mesh.h"
#include "tests/screens/shopping_screens_fixture.h"

namespace {

using game::CanvasGameplay;
using game::CanvasHairSalon;
using game::CanvasID;
using game::CanvasSkinSalon;
using platform::log::Level;

// The parse is checked with EXPECT, so a palette entry that fails to parse is reported with its
// text and the test goes on. The start value of -1 lies outside the range of a colour channel, so
// a result that was never filled in cannot pass for a real colour.
glm::vec4 Html(const char* text) {
  glm::vec4 c(-1.0f);
  EXPECT_TRUE(platform::ParseHtmlColor(text, c)) << text;
  return c;
}

class SalonScreensTest : public testsupport::ShoppingScreensFixture {
 protected:
  // The record is loaded before the hair is worn, and the checks afterwards make sure that both a
  // model and its texture arrived, since the colour tests compare against them. A failed ASSERT
  // leaves only this helper, not the test that called it.
  void WearHair() {
    const auto* record = config->GetHairData(game::HairType::Hair3);
    ASSERT_TRUE(record && LoadAll({record}));
    player->WearClothes(game::HairType::Hair3);
    ASSERT_TRUE(player->currentHair);
    ASSERT_TRUE(player->hairItem && player->hairItem->hairTex);
  }
  // Shopping for `seconds`, then into the hair salon's chair and the move onto it.
  void SitInHairSalon(double seconds) {
    // Only the type is set here; no hair model is loaded or worn for the seated tests.
    player->hairType = game::HairType::Hair3;
    StartShopping();
    RunSeconds(seconds);
    chair = engine.CreateObject("HairChair");
    chair->transform.localPosition = {2.0f, 0.5f, 2.0f};
    player->SitDown(*chair);
    // The move onto the chair takes a second of game time; the extra 0.05 s is three frames of
    // slack, so the screen is open by the check below.
    RunSeconds(1.05);
    ASSERT_TRUE(Open(CanvasID::CanvasHairSalon));
  }
  platform::SceneObject* chair = nullptr;
};

TEST_F(SalonScreensTest, AHairColourGoesOnTheWornHairWithItsTexture) {
  WearHair();
  screens->OpenCanvas(CanvasID::CanvasHairSalon);
  ASSERT_EQ(Press(CanvasHairSalon::SwatchPath(2)), platform::PressOutcome::Pressed);
  EXPECT_EQ(Sounds(feeling->clickSound), 1);
  EXPECT_EQ(player->hairMaterial->color(), Html(CanvasHairSalon::kPalette[2]));
  EXPECT_EQ(player->hairMaterial->mainTexture(), player->hairItem->hairTex);
  // Comparing the materials themselves, not just their colours, proves that the worn model uses
  // the player's shared one and will follow later changes to it.
  EXPECT_EQ(player->currentHair->material, player->hairMaterial);
  EXPECT_TRUE(logs.Contains(CanvasHairSalon::kPalette[2]));
}

// The swatch still takes the press and clicks, so the unchanged material shows that the colour was
// refused after the tap was delivered, not that the tap was missed.
TEST_F(SalonScreensTest, AHairColourWithoutAHairModelChangesNothing) {
  ASSERT_FALSE(player->currentHair);
  const glm::vec4 before = player->hairMaterial->color();
  screens->OpenCanvas(CanvasID::CanvasHairSalon);
  ASSERT_EQ(Press(CanvasHairSalon::SwatchPath(5)), platform::PressOutcome::Pressed);
  EXPECT_EQ(Sounds(feeling->clickSound), 1);
  EXPECT_EQ(player->hairMaterial->color(), before);
  EXPECT_FALSE(player->hairMaterial->mainTexture());
}

TEST_F(SalonScreensTest, AColourThatDoesNotParseIsAppliedAsTransparentBlack) {
  WearHair();
  // The handlers are called directly to pass text that is no colour: G is not a hex digit, and the
  // skin case is a plain word. Each call logs one warning, which gives the count of two below.
  hairSalon->OnClickHairColor("#GG0000");
  EXPECT_EQ(player->hairMaterial->color(), glm::vec4(0.0f));
  EXPECT_EQ(player->currentHair->material, player->hairMaterial);
  skinSalon->OnClickSkinColor("peach");
  EXPECT_EQ(player->skinMaterial->color(), glm::vec4(0.0f));
  EXPECT_EQ(logs.Count(Level::Warning, "is not a colour"), 2);
}

TEST_F(SalonScreensTest, ASkinToneGoesOnAllSixBodyParts) {
  screens->OpenCanvas(CanvasID::CanvasSkinSalon);
  ASSERT_EQ(Press(CanvasSkinSalon::SwatchPath(6)), platform::PressOutcome::Pressed);
  EXPECT_EQ(player->skinMaterial->color(), Html(CanvasSkinSalon::kPalette[6]));
  // The loop holds pointers to the player's mesh fields, so each one can be checked for null
  // before its material is read.
  for (const auto* part : {&player->skinBodyTopMesh, &player->skinHeadMesh, &player->skinLeftArmMesh,
                           &player->skinRightArmMesh, &player->skinLeftLegMesh, &player->skinRightLegMesh}) {
    ASSERT_TRUE(*part);
    EXPECT_EQ((*part)->material(), player->skinMaterial);
  }
}

TEST_F(SalonScreensTest, ASkinToneShowsWhereverTheBodyIsBareAndOnTheFace) {
  const glm::vec4 tone = Html(CanvasSkinSalon::kPalette[3]);
  // The torso, arms and legs must carry the shared skin material itself. The head has a material
  // of its own for the face, so there only the colour can be compared. The lambda is run twice,
  // and `when` tells in a failure which state broke.
  const auto expectBareInTone = [&](const char* when) {
    for (const auto* part : {&player->bodyTopMesh, &player->leftArmMesh, &player->rightArmMesh,
                             &player->leftLegMesh, &player->rightLegMesh}) {
      ASSERT_TRUE(*part);
      EXPECT_EQ((*part)->material().get(), player->skinMaterial.get()) << when;
    }
    ASSERT_TRUE(player->headMesh && player->headMesh->material());
    EXPECT_EQ(player->headMesh->material()->color(), tone) << when << ": the skin under the face's features";
  };
  screens->OpenCanvas(CanvasID::CanvasSkinSalon);
  ASSERT_EQ(Press(CanvasSkinSalon::SwatchPath(3)), platform::PressOutcome::Pressed);
  expectBareInTone("bare");

  // A shirt worn as a material covers the torso and arms; taken off, they are bare again.
  const auto* shirt = config->GetShirtData(game::ShirtType::Shirt2);
  ASSERT_TRUE(shirt && LoadAll({shirt}));
  // The rest of the test relies on this wear type: the shirt has to replace the material on the
  // body's own meshes for the check after it to mean anything.
  ASSERT_EQ(shirt->GetItem()->wearType, game::WearType::MaterialType);
  player->WearClothes(game::ShirtType::Shirt2, shirt->GetItem());
  EXPECT_NE(player->bodyTopMesh->material().get(), player->skinMaterial.get()) << "the shirt shows, not the skin";
  player->WearClothes(game::ShirtType::None, nullptr);
  // Changing the face after the tone was chosen checks that the new face takes over the tone
  // instead of going back to a default.
  player->WearClothes(game::EmotionType::Emotion2);
  expectBareInTone("after a shirt and a new face");
}

TEST_F(SalonScreensTest, EverySwatchPassesItsOwnColour) {
  screens->OpenCanvas(CanvasID::CanvasSkinSalon);
  // Going through the whole palette catches a button wired to a neighbour's colour, which a test
  // of a single swatch could miss.
  for (size_t i = 0; i < CanvasSkinSalon::kPalette.size(); ++i) {
    ASSERT_EQ(Press(CanvasSkinSalon::SwatchPath(i)), platform::PressOutcome::Pressed) << i;
    EXPECT_EQ(player->skinMaterial->color(), Html(CanvasSkinSalon::kPalette[i])) << i;
  }
}

TEST_F(SalonScreensTest, TheSalonCountsTheSameClockAndShowsTheTheme) {
  Theme(game::ThemePool::Sport);
  SitInHairSalon(10.0);
  EXPECT_FALSE(Open(CanvasID::CanvasGameplay));
  // The shopping screen is closed but stays set up, and its clock is the one the salon goes on
  // showing.
  EXPECT_TRUE(gameplay->isSetup);
  EXPECT_EQ(TextAt(CanvasHairSalon::kThemeNamePath), "Sport");
  // Of the 60 s countdown 10 are spent shopping, and the last few frames after the move bring it
  // just under 50, so the whole seconds read 49. Had the move counted as well, this would be 48.
  EXPECT_EQ(TextAt(CanvasHairSalon::kTimerPath), "49") << "the clock stood during the second of the move";
  RunSeconds(10.0);
  EXPECT_EQ(TextAt(CanvasHairSalon::kTimerPath), "39");
}

TEST_F(SalonScreensTest, ClosingTheSalonStandsThePlayerUpAndGoesBackToShopping) {
  SitInHairSalon(10.0);
  const float left = gameplay->currentTime;
  ASSERT_FALSE(JoysticksShown());
  ASSERT_EQ(Press(CanvasHairSalon::kClosePath), platform::PressOutcome::Pressed);
  EXPECT_FALSE(Open(CanvasID::CanvasHairSalon));
  EXPECT_TRUE(Open(CanvasID::CanvasGameplay));
  EXPECT_EQ(rig->view(), game::CameraController::View::Shopping);
  // The press runs exactly one frame, so the clock may lose only 1/60 s, about 0.0167. The
  // tolerance of 0.01 is smaller than that, so a clock that stood still or was set anew fails.
  EXPECT_NEAR(gameplay->currentTime, left - 1.0f / 60.0f, 0.01f) << "the same clock";
  RunSeconds(0.55);
  EXPECT_TRUE(JoysticksShown()) << "once the player has stood up";
  EXPECT_TRUE(player->agent->enabled());
  EXPECT_EQ(InterCalls(), 0);
  // Together with the 0.55 s above this passes one second since the close, while the count of 0
  // was taken at little more than half a second.
  RunSeconds(0.5);
  EXPECT_EQ(InterCalls(), 1) << "an interstitial a second after closing";
}

TEST_F(SalonScreensTest, TimeRunningOutWhileSeatedStopsShoppingAndTheStageClosesTheSalon) {
  // This leaves just under 5 s of the 60 on the clock, which is why the wait below is limited to 5
  // s.
  SitInHairSalon(55.0);
  ASSERT_TRUE(RunUntil([&] { return gameplay->shoppingOver(); }, 5.0));
  EXPECT_EQ(Sounds(feeling->timeUpSound), 1);
  EXPECT_EQ(Message(), "") << "no \"TIMES UP!\" in the salon";
  EXPECT_EQ(TextAt(CanvasHairSalon::kTimerPath), "0");
  EXPECT_EQ(Events("level_podium"), 1);

  // Closing now does nothing: the stage is a moment away.
  RunSeconds(0.3);
  // The button still takes the tap; it is the close itself that has no effect once shopping is
  // over.
  ASSERT_EQ(Press(CanvasHairSalon::kClosePath), platform::PressOutcome::Pressed);
  RunSeconds(0.5);
  EXPECT_FALSE(JoysticksShown()) << "the player was not stood up";
  EXPECT_TRUE(Open(CanvasID::CanvasHairSalon));
  EXPECT_FALSE(Open(CanvasID::CanvasGameplay));
  EXPECT_EQ(rig->view(), game::CameraController::View::HairSalon);
  // About 0.8 s after the time ran out the salon was still open; this step goes past 1.1 s, by
  // which time the stage has taken over.
  RunSeconds(0.3);
  EXPECT_FALSE(Open(CanvasID::CanvasHairSalon)) << "closed by the stage";
  EXPECT_EQ(rig->view(), game::CameraController::View::Stage);
  EXPECT_EQ(InterCalls(), 0);
}

TEST_F(SalonScreensTest, TheSkinCapsuleClosesTheSameWay) {
  StartShopping();
  RunSeconds(5.0);
  platform::SceneObject* capsule = engine.CreateObject("Capsule");
  capsule->transform.localPosition = {2.0f, 0.0f, 2.0f};
  player->EnterSkinCapsule(*capsule);
  RunSeconds(1.05);
  ASSERT_TRUE(Open(CanvasID::CanvasSkinSalon));
  // 60 s less 5 of shopping is 55, and the few frames after the move take it just below, so 54 is
  // shown. As with the chair, the second of the move is not counted.
  EXPECT_EQ(TextAt(CanvasSkinSalon::kTimerPath), "54");
  ASSERT_EQ(Press(CanvasSkinSalon::kClosePath), platform::PressOutcome::Pressed);
  EXPECT_FALSE(Open(CanvasID::CanvasSkinSalon));
  EXPECT_TRUE(Open(CanvasID::CanvasGameplay));
  EXPECT_EQ(rig->view(), game::CameraController::View::Shopping);
}

}  // namespace
