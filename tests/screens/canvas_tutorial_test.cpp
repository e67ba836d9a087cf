// The tutorial over the start and shopping screens: a new player's first show goes through
// its steps in order with their checkpoints, the frozen steps hold the game's clock until a
// tap and a tap always lets it go, the arrows lead from the player to the shelf, the late
// hints come at 30 and 60 s unless the tutorial closed first, and the second visit lights
// the style buttons once.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "screens/canvas_cabin.h"
#include "screens/canvas_daily_reward.h"
#include "screens/canvas_gameplay.h"
#include "screens/canvas_tutorial.h"
#include "screens/screens_show_ui.h"
#include "screens/tutorial_arrow.h"
#include "platform/engine/object_pool.h"
#include "tests/screens/start_screen_fixture.h"

namespace {

using game::CanvasID;
using game::CanvasStart;
using game::CanvasTutorial;

class CanvasTutorialTest : public testsupport::StartScreenFixture {
 protected:
  CanvasTutorialTest() {
    engine.Provide<game::ShowUi>(std::make_shared<game::ScreensShowUi>());
    remote.gameplay_countdown = 90;
    config->rmtConfig = &remote;
    gameplay = game::CanvasGameplay::Build();
    cabin = game::CanvasCabin::Build();
    tutorial = CanvasTutorial::Build();
    // A free shelf ahead of the start place: the one the trail leads to.
    shelf = ShelfOf(game::SkirtType::Skirt6, game::Currency::FREE, 0, {3.0f, 0.0f, 6.0f});
    map->skirtShelfList.emplace_back(shelf);
    engine.Step(kFrame);
  }

  void OpenTutorial() {
    uiManager->OpenCanvas(CanvasID::CanvasTutorial);
    engine.Step(kFrame);
  }
  // Presses start and runs until the show has begun; the game time it began at.
  double BeginShow() {
    PressStart();
    const double begun = TimeWhen([this] { return gameplay->isOpen(); }, 10.0);
    EXPECT_GT(begun, 0) << "the show did not begin";
    return begun;
  }
  // The checkpoints logged so far, in order ("03", "01_01" ...).
  std::vector<std::string> Checkpoints() const {
    std::vector<std::string> out;
    for (const auto& e : analytics->events())
      if (e.name.rfind("checkpoint_", 0) == 0) out.push_back(e.name.substr(11));
    return out;
  }
  bool Frozen() const { return engine.time().timeScale == 0; }
  bool ShownObject(const platform::Ref<platform::SceneObject>& o) const { return o && o->activeInHierarchy(); }
  template <class W>
  bool ShownWidget(const platform::Ref<W>& w) const {
    return w && w->gameObject().activeInHierarchy();
  }
  // Steps real frames while the game may stand still.
  void Frames(int n) { engine.RunFrames(n, kFrame); }
  // Runs until the game clock reaches `time` or the tutorial freezes it, giving up after a
  // couple of minutes of frames.
  void RunToOrFrozen(double time) {
    const bool reached = engine.RunUntil([&] { return Frozen() || engine.time().time + 1e-9 >= time; },
                                         static_cast<int>((time - engine.time().time) / kFrame) + 10, kFrame);
    EXPECT_TRUE(reached) << "the game clock did not reach " << time;
  }
  platform::PressOutcome TapPanel() { return Press(CanvasTutorial::kBlackPanelPath); }

  game::CanvasGameplay* gameplay = nullptr;
  game::CanvasCabin* cabin = nullptr;
  CanvasTutorial* tutorial = nullptr;
  game::Shelf* shelf = nullptr;
};

TEST_F(CanvasTutorialTest, ANewPlayersFirstShowGoesThroughTheStepsInOrder) {
  data->playerData.isFirstPlay = true;
  Open();
  OpenTutorial();
  EXPECT_EQ(tutorial->currentStep, 0);
  EXPECT_TRUE(ShownWidget(tutorial->handAnim));
  EXPECT_EQ(tutorial->handAnim->currentState(), "Hand0");

  const double begun = BeginShow();
  EXPECT_FALSE(ShownWidget(tutorial->handAnim) && tutorial->handAnim->currentState() == "Hand0")
      << "start took the hand away";
  // Step 1: walk, the trail laid from the pool towards the free shelf.
  EXPECT_EQ(tutorial->currentStep, 1);
  EXPECT_EQ(tutorial->handAnim->currentState(), "Hand1");
  EXPECT_EQ(tutorial->emphasizeAnim->currentState(), "Emphasize1");
  EXPECT_EQ(TextAt("CanvasTutorial/ChatZone/Text"), CanvasTutorial::kMoveText);
  EXPECT_EQ(platform::ObjectPool::Of(engine).inUseCount(*tutorial->arrowTemplate), 40u);
  EXPECT_NEAR(glm::distance(tutorial->tutoShelf->WorldPosition(), shelf->steppingStone->WorldPosition()), 0.0f, 1e-4f);

  // Moving hides the hint; wearing something moves on to the camera.
  player->gameObject().SetWorldPosition(player->gameObject().WorldPosition() + glm::vec3(0.5f, 0.0f, 0.0f));
  engine.Step(kFrame);
  EXPECT_FALSE(ShownObject(tutorial->chatZone));
  EXPECT_FALSE(ShownWidget(tutorial->handAnim));
  player->hatType = game::HatType::Hat1;
  engine.Step(kFrame);
  EXPECT_EQ(tutorial->currentStep, 2);
  EXPECT_TRUE(ShownObject(tutorial->camZone));
  EXPECT_FALSE(ShownObject(tutorial->tutoShelf)) << "the trail goes with the shelf point";
  EXPECT_EQ(TextAt("CanvasTutorial/ChatZone/Text"), CanvasTutorial::kCameraText);
  // Turning the camera closes the step; the number stays.
  rig->camHolder->SetWorldRotation(platform::RotationFromEuler({0.0f, 30.0f, 0.0f}));
  engine.Step(kFrame);
  EXPECT_EQ(tutorial->currentStep, 2);
  EXPECT_FALSE(ShownObject(tutorial->camZone));
  EXPECT_FALSE(ShownObject(tutorial->chatZone));

  // 30 s into shopping: the cabin, frozen until a tap.
  RunToOrFrozen(begun + CanvasTutorial::kStep3Delay + 2 * kFrame);
  EXPECT_EQ(tutorial->currentStep, 3);
  EXPECT_TRUE(Frozen());
  EXPECT_TRUE(ShownObject(tutorial->cabinImg));
  EXPECT_EQ(TextAt("CanvasTutorial/ChatZoneTop/Text"), CanvasTutorial::kCabinText);
  const float clock = gameplay->currentTime;
  const double time = engine.time().time;
  Frames(120);
  EXPECT_FLOAT_EQ(gameplay->currentTime, clock) << "the shopping clock stands still";
  EXPECT_DOUBLE_EQ(engine.time().time, time);
  EXPECT_EQ(TapPanel(), platform::PressOutcome::Pressed);
  EXPECT_FALSE(Frozen());
  EXPECT_FALSE(ShownObject(tutorial->blackPanel));

  // 60 s: the showcase.
  RunToOrFrozen(begun + CanvasTutorial::kStep4Delay + 2 * kFrame);
  EXPECT_EQ(tutorial->currentStep, 4);
  EXPECT_TRUE(Frozen());
  EXPECT_TRUE(ShownObject(tutorial->showcaseImg));
  EXPECT_EQ(TextAt("CanvasTutorial/ChatZoneTop/Text"), CanvasTutorial::kShowText);
  EXPECT_EQ(TapPanel(), platform::PressOutcome::Pressed);
  EXPECT_FALSE(Frozen());

  EXPECT_EQ(Checkpoints(), (std::vector<std::string>{"02", "03", "04", "05", "07"}));
}

TEST_F(CanvasTutorialTest, TheFirstCircleFreezesUntilATapWhateverTheCharacterWears) {
  OpenTutorial();
  tutorial->SetupStep1();
  // Already wearing something when the player first stands on a circle.
  player->hatType = game::HatType::Hat1;
  game::ShowUi::Of(engine)->TutorialWearStep();
  EXPECT_EQ(tutorial->currentStep, 7);
  EXPECT_TRUE(Frozen());
  EXPECT_TRUE(ShownObject(tutorial->wearTutoObject));
  EXPECT_TRUE(data->playerData.isDoneWearTuto);
  EXPECT_EQ(Events("checkpoint_01_01"), 1);
  const int saves = store->saves;
  Frames(30);
  EXPECT_EQ(tutorial->currentStep, 7) << "the step's rules wait while the panel holds the game";
  EXPECT_TRUE(Frozen());
  EXPECT_EQ(TapPanel(), platform::PressOutcome::Pressed);
  EXPECT_FALSE(Frozen()) << "the tap lets the game go";
  EXPECT_FALSE(ShownObject(tutorial->wearTutoObject));
  engine.Step(kFrame);
  EXPECT_EQ(tutorial->currentStep, 2) << "then the character's outfit moves it on";
  EXPECT_FALSE(Frozen());
  EXPECT_EQ(store->saves, saves);
}

TEST_F(CanvasTutorialTest, ATapOnAFrozenStepAlwaysUnfreezesAndSoDoesClosing) {
  OpenTutorial();
  // A frozen step whatever its number: the tap lets the game go.
  for (int step : {3, 4, 7, 2, 1}) {
    SCOPED_TRACE(step);
    tutorial->SetupStep7();
    tutorial->currentStep = step;
    EXPECT_TRUE(Frozen());
    tutorial->OnClickPanel();
    EXPECT_FALSE(Frozen());
  }
  // Closed while frozen (a salon, shopping stopping): the game goes on.
  tutorial->SetupStep3();
  ASSERT_TRUE(Frozen());
  uiManager->CloseCanvas(CanvasID::CanvasTutorial);
  EXPECT_FALSE(Frozen());
}

TEST_F(CanvasTutorialTest, TheLateHintsWaitOnTheGameClockSkipTheCabinAndDieWithTheScreen) {
  OpenTutorial();
  const double armed = engine.time().time;
  tutorial->SetupFuture();
  uiManager->OpenCanvas(CanvasID::CanvasCabin);
  RunToOrFrozen(armed + CanvasTutorial::kStep3Delay + 2 * kFrame);
  ASSERT_EQ(tutorial->currentStep, 3);
  tutorial->OnClickPanel();
  RunToOrFrozen(armed + CanvasTutorial::kStep4Delay + 2 * kFrame);
  EXPECT_EQ(tutorial->currentStep, 3) << "no showcase step while the cabin is open";
  EXPECT_FALSE(Frozen());
  EXPECT_EQ(Events("checkpoint_07"), 0);

  // Armed, then closed before they come: nothing comes.
  uiManager->CloseCanvas(CanvasID::CanvasCabin);
  OpenTutorial();
  const double again = engine.time().time;
  tutorial->SetupFuture();
  RunToOrFrozen(again + 10.0);
  uiManager->CloseCanvas(CanvasID::CanvasTutorial);
  RunToOrFrozen(again + 70.0);
  EXPECT_EQ(Events("checkpoint_05"), 1);
  EXPECT_FALSE(Frozen());
}

TEST_F(CanvasTutorialTest, TheTrailRunsFromThePlayerToTheShelf) {
  OpenTutorial();
  tutorial->SetupStep1();
  RunFor(3.0);
  const glm::vec3 point = tutorial->tutoShelf->WorldPosition();
  const float reach = glm::distance(player->gameObject().WorldPosition(), point);
  int seen = 0;
  for (size_t i = 0; i < tutorial->tutoShelf->childCount(); ++i) {
    const platform::SceneObject& arrow = *tutorial->tutoShelf->GetChild(i);
    if (!arrow.activeSelf()) continue;
    const float a = glm::distance(arrow.WorldPosition(), point);
    EXPECT_GE(a, game::Arrow::kArrive - 0.05f);
    EXPECT_LE(a, CanvasTutorial::kTrailScale * CanvasTutorial::kArrowSpacing * CanvasTutorial::kArrowCount + 0.1f);
    const bool shows = arrow.GetComponent<game::Arrow>()->spr->activeSelf();
    EXPECT_EQ(shows, a <= reach) << a << " from the shelf, the player " << reach;
    seen += shows;
  }
  EXPECT_GT(seen, 0);
  // A new step 1 lays a new trail: the pool's arrows come back, never 80.
  tutorial->SetupStep1();
  EXPECT_EQ(platform::ObjectPool::Of(engine).inUseCount(*tutorial->arrowTemplate), 40u);
}

TEST_F(CanvasTutorialTest, TheSecondVisitLightsTheStyleButtonsOnce) {
  data->playerData.playTime = 1;
  Open();
  const int saves = store->saves;
  OpenTutorial();
  EXPECT_EQ(tutorial->currentStep, 5);
  EXPECT_TRUE(ShownObject(tutorial->stylishImg));
  EXPECT_TRUE(ShownWidget(tutorial->handLeftAnim));
  EXPECT_TRUE(ShownObject(tutorial->chatZoneLeft));
  EXPECT_TRUE(data->playerData.isDoneStyleTuto);
  EXPECT_EQ(store->saves, saves) << "written with the next save";
  // The lit button shows through the dark panel, and a tap anywhere goes on.
  const auto& input = platform::Ui::Of(engine);
  const auto button = input.Layout(*platform::FindObjectByPath(engine, CanvasStart::kStylishButtonPath));
  ASSERT_TRUE(button.has_value());
  for (size_t i = 0; i < tutorial->blackPanel->childCount(); ++i) {
    const platform::SceneObject& part = *tutorial->blackPanel->GetChild(i);
    if (!part.GetComponent<platform::Image>()) continue;
    const auto dark = input.Layout(part);
    if (part.name.rfind("Dark", 0) == 0) EXPECT_FALSE(dark->bounds.Contains(button->bounds.center())) << part.name;
  }
  EXPECT_EQ(TapPanel(), platform::PressOutcome::Pressed);
  EXPECT_EQ(tutorial->currentStep, 6);
  EXPECT_TRUE(ShownObject(tutorial->customImg));
  EXPECT_FALSE(ShownObject(tutorial->stylishImg));
  EXPECT_TRUE(ShownObject(tutorial->chatZoneRight));
  EXPECT_EQ(TapPanel(), platform::PressOutcome::Pressed);
  EXPECT_FALSE(tutorial->isOpen());
  EXPECT_FALSE(Frozen());
  EXPECT_EQ(Checkpoints(), (std::vector<std::string>{"10", "11"}));

  // Once: a second opening with playTime 1 lights nothing.
  OpenTutorial();
  EXPECT_FALSE(ShownObject(tutorial->blackPanel));
  EXPECT_EQ(Events("checkpoint_10"), 1);
}

TEST_F(CanvasTutorialTest, ClosingTheFirstReplaysDailyGiftsOpensTheSecondVisit) {
  auto* daily = game::CanvasDailyReward::Build();
  data->playerData.playTime = 1;
  uiManager->OpenCanvas(CanvasID::CanvasDailyReward);
  engine.Step(kFrame);
  EXPECT_EQ(Press(game::CanvasDailyReward::kClosePath), platform::PressOutcome::Pressed);
  EXPECT_FALSE(daily->isOpen());
  EXPECT_TRUE(tutorial->isOpen());
  EXPECT_EQ(tutorial->currentStep, 5);
  // Done already: closing it again opens nothing.
  uiManager->CloseCanvas(CanvasID::CanvasTutorial);
  uiManager->OpenCanvas(CanvasID::CanvasDailyReward);
  engine.Step(kFrame);
  daily->OnClickClose();
  EXPECT_FALSE(tutorial->isOpen());
}

TEST_F(CanvasTutorialTest, TheWalkingStepComesAtEveryShowButTheSecond) {
  data->playerData.isDoneStyleTuto = true;
  for (int playTime : {0, 1, 2, 4}) {
    SCOPED_TRACE(playTime);
    data->playerData.playTime = playTime;
    Open();
    OpenTutorial();
    tutorial->currentStep = 0;
    BeginShow();
    EXPECT_EQ(tutorial->currentStep == 1, playTime + 1 != 2);
    uiManager->CloseCanvas(CanvasID::CanvasGameplay);
  }
}

TEST_F(CanvasTutorialTest, TheCabinsHintComesOncePerRun) {
  OpenTutorial();
  tutorial->SetupStep31();
  EXPECT_EQ(tutorial->currentStep, 31);
  EXPECT_TRUE(ShownObject(tutorial->exitImg));
  EXPECT_EQ(TextAt("CanvasTutorial/ChatZone/Text"), CanvasTutorial::kMoreOutfitsText);
  tutorial->OnClickPanel();
  EXPECT_FALSE(ShownObject(tutorial->blackPanel));
  tutorial->currentStep = 2;
  tutorial->SetupStep31();
  EXPECT_EQ(tutorial->currentStep, 2);
}

}  // namespace
