// The shopping screen: its clock on the game clock, time up, the timed buttons that run on
// the managers while the screen is hidden, the showcase and the way into the cabin.
#include <gtest/gtest.h>

#include "platform/engine/sprite.h"
#include "platform/ui/ui.h"
#include "show/map_manager.h"
#include "tests/screens/shopping_screens_fixture.h"

namespace {

using game::CanvasGameplay;
using game::CanvasID;

// An empty subclass that gives these tests a suite name of their own, while the set-up, the
// members and the helpers come from ShoppingScreensFixture.
class CanvasGameplayTest : public testsupport::ShoppingScreensFixture {};

TEST_F(CanvasGameplayTest, OpeningShowsTheGoldTheThemeAndAFullClock) {
  data->playerData.coin = 345;
  Theme(game::ThemePool::Holiday);
  // The map gets its theme sprite by hand because the icon is compared by sprite name further
  // down, so the sprite needs a name that can be told from an empty one.
  map->currentTheme.sprite = std::make_shared<platform::Sprite>();
  map->currentTheme.sprite->name = "Theme_Holiday";
  StartShopping();
  EXPECT_TRUE(Open(CanvasID::CanvasGameplay));
  EXPECT_EQ(TextAt(CanvasGameplay::kGoldPath), "345");
  EXPECT_EQ(TextAt(CanvasGameplay::kThemeNamePath), "Holiday");
  EXPECT_EQ(platform::FindWidget<platform::Image>(engine, CanvasGameplay::kThemeIconPath)->sprite, "Theme_Holiday");
  EXPECT_EQ(TextAt(CanvasGameplay::kTimerPath), "60");
  EXPECT_FLOAT_EQ(gameplay->startTime, 60.0f);
  // timePlayed starts at the full length of the show, not at zero. A show that runs out has then
  // played all of it, and the showcase replaces the value when shopping is cut short.
  EXPECT_FLOAT_EQ(gameplay->timePlayed, 60.0f);
  EXPECT_FALSE(Shown(CanvasGameplay::kShowcaseButtonPath));
  EXPECT_FALSE(Shown(CanvasGameplay::kShowcasePopupPath));
  EXPECT_TRUE(Shown(CanvasGameplay::kCabinButtonPath)) << "after the first show the cabin is open from the start";
}

TEST_F(CanvasGameplayTest, TheClockShowsWholeSecondsAndRunsOutWithTheTimeUpSteps) {
  // Music has to be playing first, or finding none after time up would prove nothing.
  feeling->PlayBackgroundSound(feeling->bgSound, true);
  ASSERT_NE(audio->music(), "");
  StartShopping();
  const double start = engine.time().time;
  engine.Step(kFrame);
  // The label drops the fraction, so a clock just under 60 already reads 59.
  EXPECT_EQ(TextAt(CanvasGameplay::kTimerPath), "59") << "one frame into a 60-second show";
  // This leaves a little under 1.5 s, which reads "1". The 0.6 s after it leaves a little under
  // 0.9 s, which reads "0" although shopping goes on.
  RunSeconds(58.5);
  EXPECT_EQ(TextAt(CanvasGameplay::kTimerPath), "1");
  RunSeconds(0.6);
  EXPECT_EQ(TextAt(CanvasGameplay::kTimerPath), "0") << "the last second";
  // The label reaches 0 almost a second before the end, so shoppingOver() is the sign of time up
  // and the text is not.
  EXPECT_FALSE(gameplay->shoppingOver());
  EXPECT_EQ(Sounds(feeling->timeUpSound), 0);

  ASSERT_TRUE(RunUntil([&] { return gameplay->shoppingOver(); }, 1.0));
  // The clock is only looked at once a frame, so the end may fall up to about a frame away from
  // the exact 60 s.
  EXPECT_NEAR(engine.time().time - start, 60.0, 1.5 * kFrame);
  EXPECT_EQ(Sounds(feeling->timeUpSound), 1);
  EXPECT_EQ(audio->music(), "") << "the music stops";
  EXPECT_EQ(Message(), CanvasGameplay::kTimesUp);
  EXPECT_EQ(gameplay->currentTime, 0.0f);
  EXPECT_EQ(TextAt(CanvasGameplay::kTimerPath), "0");
  EXPECT_EQ(Events("level_podium"), 1) << "the map stopped the shopping";

  // A second later the stage closes the screen, which forgets its set-up.
  RunSeconds(0.9);
  // Still open 0.9 s after time up and closed at 1.1 s, which pins the delay of one second from
  // both sides.
  EXPECT_TRUE(Open(CanvasID::CanvasGameplay));
  RunSeconds(0.2);
  EXPECT_FALSE(Open(CanvasID::CanvasGameplay));
  EXPECT_FALSE(gameplay->isSetup);
  RunSeconds(3.0);
  EXPECT_EQ(Sounds(feeling->timeUpSound), 1) << "a stopped clock stays stopped";
  EXPECT_EQ(Events("level_podium"), 1);
}

TEST_F(CanvasGameplayTest, TheTimedButtonsAndStageSetsRunOnTheManagersWhileTheScreenIsHidden) {
  data->playerData.playTime = 1;
  // With 90 s on the clock the showcase button, due at 60 s, comes well before time up. A
  // 60-second show would end at the same moment.
  remote.gameplay_countdown = 90;
  StartShopping();
  const double start = engine.time().time;
  EXPECT_FALSE(Shown(CanvasGameplay::kCabinButtonPath)) << "the first show keeps the cabin shut at first";
  RunSeconds(1.0);
  // Hiding keeps isSetup, unlike closing, and that is what lets StartShopping() below go on with
  // the old clock instead of filling a new one.
  gameplay->OnHide();  // sitting in a salon
  EXPECT_TRUE(gameplay->isSetup);

  // One thing that has to happen by itself: its time in seconds from the start of shopping, a
  // check whether it has happened, and a name for the failure text.
  struct Due {
    double at;
    std::function<bool()> done;
    const char* what;
  };
  // The button's own active flag is read here, because the screen around it is closed while the
  // table is worked through.
  auto cabinBtn = [&] { return gameplay->cabinBtn->activeSelf(); };
  auto classroom = [&] { return static_cast<bool>(map->classRoom); };
  auto beach = [&] { return static_cast<bool>(map->beach); };
  auto showcaseBtn = [&] { return gameplay->showcaseBtn->activeSelf(); };
  const Due table[] = {{30.0, cabinBtn, "cabin button"},
                       {35.0, classroom, "classroom set"},
                       {40.0, beach, "beach set"},
                       {60.0, showcaseBtn, "showcase button"}};
  // Each row is checked 0.1 s before and 0.1 s after its time, for example the cabin button at
  // 29.9 s and at 30.1 s. Game time only runs forward, so new rows must keep the table in order of
  // time.
  for (const Due& due : table) {
    RunUntilTime(start + due.at - 0.1);
    EXPECT_FALSE(due.done()) << due.what << " before " << due.at << " s";
    RunUntilTime(start + due.at + 0.1);
    EXPECT_TRUE(due.done()) << due.what << " at " << due.at << " s";
  }
  EXPECT_FALSE(gameplay->isOpen());
  EXPECT_FALSE(map->classRoom->activeSelf()) << "loaded for the stage, not shown yet";

  // Back from the salon: the same clock, which stood still while no shopping screen was open.
  StartShopping();
  // Only the second before OnHide() counted: 90 - 1 = 89, although more than 60 s of game time
  // have gone by. The timed buttons follow game time, and the countdown follows the open screen.
  EXPECT_NEAR(gameplay->currentTime, 89.0f, 0.05f);
  EXPECT_TRUE(Shown(CanvasGameplay::kShowcaseButtonPath));
  EXPECT_TRUE(Shown(CanvasGameplay::kCabinButtonPath));
}

TEST_F(CanvasGameplayTest, TheFirstShowSaysWhatTheCirclesColoursMeanAndLaterShowsDoNot) {
  data->playerData.playTime = 1;
  StartShopping();
  EXPECT_TRUE(Shown(CanvasGameplay::kCircleHintPath));
  // It leaves every button of the screen in view.
  const platform::Ui& ui = platform::Ui::Of(engine);
  const auto hint = ui.Layout(*engine.FindObject(CanvasGameplay::kCircleHintPath));
  ASSERT_TRUE(hint);
  for (const char* path : {CanvasGameplay::kSettingButtonPath, CanvasGameplay::kCabinButtonPath, "CanvasGameplay/TopBar"}) {
    const auto button = ui.Layout(*engine.FindObject(path));
    ASSERT_TRUE(button) << path;
    // Two rectangles are apart when one ends before the other begins on at least one axis. Edges
    // that just touch count as apart.
    const bool apart = hint->bounds.max.y <= button->bounds.min.y || button->bounds.max.y <= hint->bounds.min.y ||
                       hint->bounds.max.x <= button->bounds.min.x || button->bounds.max.x <= hint->bounds.min.x;
    EXPECT_TRUE(apart) << "the hint covers " << path;
  }
  // A first-show hint: gone after its first seconds, and not back when the screen reopens.
  RunSeconds(CanvasGameplay::kCircleHintSeconds - 0.5);
  EXPECT_TRUE(Shown(CanvasGameplay::kCircleHintPath));
  RunSeconds(1.0);
  EXPECT_FALSE(Shown(CanvasGameplay::kCircleHintPath));
  // Hiding and opening again stays within the same show, so this catches a hint that is tied to
  // the opening of the screen instead of to the start of the show.
  gameplay->OnHide();
  gameplay->OnOpen();
  EXPECT_FALSE(Shown(CanvasGameplay::kCircleHintPath));
  // Closing forgets the set-up, so the next StartShopping() begins a new show. With playTime at 2
  // it is no longer the first one, and the hint must not appear even at its start.
  gameplay->OnClose();
  data->playerData.playTime = 2;
  StartShopping();
  EXPECT_FALSE(Shown(CanvasGameplay::kCircleHintPath));
}

TEST_F(CanvasGameplayTest, AStageSetAlreadyThereIsNotLoadedAgain) {
  platform::SceneObject* set = engine.CreateObject("Classroom");
  // Set before shopping starts, so the set is in place when the classroom's load falls due at 35
  // s.
  map->classRoom = set;
  StartShopping();
  // 45 s go past both due times, 35 s and 40 s. The unchanged pointer shows that the classroom was
  // left alone, and the beach, which was missing, is loaded as usual.
  RunSeconds(45.0);
  EXPECT_EQ(map->classRoom.get(), set);
  EXPECT_TRUE(map->beach);
}

TEST_F(CanvasGameplayTest, ShowcaseAfterTwentyFiveSecondsEndsShoppingWithThatMuchPlayed) {
  data->playerData.playTime = 1;
  StartShopping();
  RunSeconds(25.0);
  gameplay->OnClickShowcase();  // the button itself only comes at 60 s
  EXPECT_EQ(Events("podium_click"), 1);
  EXPECT_EQ(Sounds(feeling->clickSound), 1);
  EXPECT_TRUE(Shown(CanvasGameplay::kShowcasePopupPath));
  // Opening the popup asks for no ad; that waits for the "yes".
  EXPECT_EQ(InterCalls(), 0);

  EXPECT_EQ(Press(CanvasGameplay::kYesPath), platform::PressOutcome::Pressed);
  // 25 of the 60 seconds are gone, so the "yes" turns timePlayed from 60 into 25.
  EXPECT_NEAR(gameplay->timePlayed, 25.0f, 0.05f);
  EXPECT_FALSE(Shown(CanvasGameplay::kShowcasePopupPath));
  EXPECT_EQ(Events("checkpoint_08"), 1);
  // The "yes" does not end shopping itself. It cuts the clock down to a tenth of a second, and the
  // ordinary time-up path then brings the sound, the message and the end of shopping.
  EXPECT_FALSE(gameplay->shoppingOver()) << "a tenth of a second is left";
  engine.Step(kFrame);
  EXPECT_EQ(InterCalls(), 1) << "the interstitial is asked for with no delay";

  ASSERT_TRUE(RunUntil([&] { return gameplay->shoppingOver(); }, 0.15));
  EXPECT_EQ(Sounds(feeling->timeUpSound), 1);
  EXPECT_EQ(Message(), CanvasGameplay::kTimesUp);
  // The shortened clock has run out since, and that must not write over the time noted at the
  // "yes".
  EXPECT_NEAR(gameplay->timePlayed, 25.0f, 0.05f) << "kept for the end screen";
}

TEST_F(CanvasGameplayTest, NoInTheShowcasePopupKeepsShoppingAndLaterShowsCountNoCheckpoint) {
  remote.gameplay_countdown = 90;
  StartShopping();
  RunSeconds(60.1);
  ASSERT_EQ(Press(CanvasGameplay::kShowcaseButtonPath), platform::PressOutcome::Pressed);
  ASSERT_EQ(Press(CanvasGameplay::kNoPath), platform::PressOutcome::Pressed);
  EXPECT_FALSE(Shown(CanvasGameplay::kShowcasePopupPath));
  EXPECT_EQ(InterCalls(), 0);
  RunSeconds(2.0);
  // 60.1 + 2.0 seconds have run, so about 27.9 of 90 are left: neither the popup nor the "no"
  // changed the clock.
  EXPECT_NEAR(gameplay->currentTime, 90.0f - 62.1f, 0.1f);

  ASSERT_EQ(Press(CanvasGameplay::kShowcaseButtonPath), platform::PressOutcome::Pressed);
  ASSERT_EQ(Press(CanvasGameplay::kYesPath), platform::PressOutcome::Pressed);
  EXPECT_NEAR(gameplay->timePlayed, 62.2f, 0.1f);
  EXPECT_EQ(Events("checkpoint_08"), 0) << "only the first show";
  EXPECT_TRUE(RunUntil([&] { return gameplay->shoppingOver(); }, 0.15));
}

TEST_F(CanvasGameplayTest, AZeroShoppingTimeNeverStartsTheClockButTheShowcaseStillEndsShopping) {
  remote.gameplay_countdown = 0;
  StartShopping();
  RunSeconds(59.0);
  // The showcase button keeps to its own minute even when there is no countdown, so it is absent
  // at 59 s and can be pressed at 100 s.
  EXPECT_FALSE(Shown(CanvasGameplay::kShowcaseButtonPath));
  RunSeconds(41.0);
  EXPECT_EQ(gameplay->currentTime, 0.0f);
  // Zero means a clock that was never started, not one that has run out. After 100 s there is
  // still no end, no event and no sound.
  EXPECT_FALSE(gameplay->shoppingOver());
  EXPECT_EQ(Events("level_podium"), 0);
  EXPECT_EQ(Sounds(feeling->timeUpSound), 0);

  ASSERT_EQ(Press(CanvasGameplay::kShowcaseButtonPath), platform::PressOutcome::Pressed);
  // The "yes" puts its tenth of a second on the clock, and that sets even a clock running that
  // stood at zero.
  ASSERT_EQ(Press(CanvasGameplay::kYesPath), platform::PressOutcome::Pressed);
  ASSERT_TRUE(RunUntil([&] { return gameplay->shoppingOver(); }, 0.15));
  EXPECT_EQ(Events("level_podium"), 1);
  EXPECT_EQ(Sounds(feeling->timeUpSound), 1);
}

TEST_F(CanvasGameplayTest, ANegativeShoppingTimeRunsOutAtOnce) {
  // Unlike zero, a value below zero counts as run out, so the first frame ends shopping.
  remote.gameplay_countdown = -5;
  StartShopping();
  engine.Step(kFrame);
  EXPECT_TRUE(gameplay->shoppingOver());
  EXPECT_EQ(Events("level_podium"), 1);
}

TEST_F(CanvasGameplayTest, NoConfigurationRecordIsLoggedAndLeavesTheClockStanding) {
  config->rmtConfig = nullptr;
  StartShopping();
  RunSeconds(2.0);
  // Two seconds of frames give a single error, so the missing record is reported once and not on
  // each frame. The clock then stands at zero, as with a shopping time of 0.
  EXPECT_EQ(logs.Count(platform::log::Level::Error, "no configuration record"), 1);
  EXPECT_EQ(gameplay->currentTime, 0.0f);
  EXPECT_FALSE(gameplay->shoppingOver());
}

TEST_F(CanvasGameplayTest, ClosingForgetsTheSetUpAndHidingKeepsIt) {
  StartShopping();
  RunSeconds(10.0);
  gameplay->OnHide();
  StartShopping();
  // 10 of 60 seconds were used before the hiding, and StartShopping() picks the clock up at 50.
  // After OnClose() the same call fills it to 60 again.
  EXPECT_NEAR(gameplay->currentTime, 50.0f, 0.05f) << "the same clock";
  gameplay->OnClose();
  EXPECT_FALSE(gameplay->isSetup);
  StartShopping();
  EXPECT_FLOAT_EQ(gameplay->currentTime, 60.0f) << "a new show";
  EXPECT_TRUE(gameplay->isSetup);
}

TEST_F(CanvasGameplayTest, AShowThatEndsEarlyLeavesNoTimedButtonToTheNext) {
  // Time is up at 20 s and the screen closes a second later, long before the first show's own
  // showcase button would be due at 60 s.
  remote.gameplay_countdown = 20;
  StartShopping();
  RunSeconds(22.0);  // time up; the stage closes the screen
  ASSERT_FALSE(Open(CanvasID::CanvasGameplay));
  remote.gameplay_countdown = 90;
  StartShopping();  // the next show, 22 s after the first began
  // This is 61 s after the first show began, so a timer left over from it would have shown the
  // button by now.
  RunSeconds(39.0);
  EXPECT_FALSE(Shown(CanvasGameplay::kShowcaseButtonPath)) << "the first show's minute is not this one's";
  // 39 + 21.2 = 60.2 s into the second show, just past its own minute.
  RunSeconds(21.2);
  EXPECT_TRUE(Shown(CanvasGameplay::kShowcaseButtonPath)) << "this show's minute";
}

TEST_F(CanvasGameplayTest, TheCabinButtonTakesThePlayerIntoTheCabinWithTheClockRunning) {
  StartShopping();
  RunSeconds(10.0);
  ASSERT_EQ(Press(CanvasGameplay::kCabinButtonPath), platform::PressOutcome::Pressed);
  EXPECT_EQ(Sounds(feeling->clickSound), 1);
  EXPECT_EQ(Events("cabin_click"), 1);
  EXPECT_EQ(rig->view(), game::CameraController::View::Cabin);
  EXPECT_FALSE(JoysticksShown());
  EXPECT_FALSE(Open(CanvasID::CanvasGameplay));
  // The cabin hides the shopping screen and does not close it, so the set-up and the clock carry
  // over.
  EXPECT_TRUE(gameplay->isSetup);
  EXPECT_TRUE(Open(CanvasID::CanvasCabin));
  EXPECT_TRUE(rival->isActive) << "the rivals shop on";
  const float left = gameplay->currentTime;
  RunSeconds(5.0);
  EXPECT_NEAR(gameplay->currentTime, left - 5.0f, 0.05f) << "the cabin counts the same clock down";
}

TEST_F(CanvasGameplayTest, OnceTimeIsUpTheButtonsNoLongerLeadAnywhere) {
  remote.gameplay_countdown = 90;
  StartShopping();
  RunSeconds(60.1);
  ASSERT_EQ(Press(CanvasGameplay::kShowcaseButtonPath), platform::PressOutcome::Pressed);
  // Shortening the clock by hand ends shopping in one frame while the popup is still open, so its
  // "yes" can still be pressed after time up.
  gameplay->currentTime = 0.01f;
  engine.Step(kFrame);
  ASSERT_TRUE(gameplay->shoppingOver());
  // The second before the stage: a late "yes" or cabin visit must not start shopping's end again.
  ASSERT_EQ(Press(CanvasGameplay::kYesPath), platform::PressOutcome::Pressed);
  ASSERT_EQ(Press(CanvasGameplay::kCabinButtonPath), platform::PressOutcome::Pressed);
  RunSeconds(0.5);
  // A "yes" that still worked would have put a tenth of a second back on the clock and asked for
  // an interstitial.
  EXPECT_EQ(gameplay->currentTime, 0.0f);
  EXPECT_FALSE(Open(CanvasID::CanvasCabin));
  EXPECT_EQ(InterCalls(), 0);
  RunSeconds(2.0);
  // The stage has closed the screen by now, and the end of shopping has still been counted only
  // once.
  EXPECT_EQ(Events("level_podium"), 1);
  EXPECT_EQ(Sounds(feeling->timeUpSound), 1);
}

}  // namespace
