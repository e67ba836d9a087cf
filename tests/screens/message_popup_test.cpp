// The message popup on the game clock: up for 1.8 s; a newer message replaces it at once
// and gets its own full time; it stands where it hides no button.
#include "screens/message_popup.h"

#include <gtest/gtest.h>

#include "screens/ui_kit.h"
#include "screens/ui_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_clock.h"

namespace {

using game::MessagePopup;

// Builds the manager, lets one frame pass and only then marks the clock. The tests call their
// first ShowMsg without stepping a frame after that, so a time given to the timer is also the age
// of the first message.
class MessagePopupTest : public testsupport::EngineFixture {
 protected:
  MessagePopupTest() {
    manager = game::UIManager::Build();
    engine.Step(GameClock::kFrame);
    timer.Mark();
  }
  std::string Shown() const { return manager->msg->shownText(); }

  using GameClock = testsupport::GameClock;
  game::UIManager* manager = nullptr;
  GameClock timer{engine};
};

}  // namespace

TEST_F(MessagePopupTest, AMessageShowsAtOnceAndHidesAfterItsTime) {
  EXPECT_EQ(Shown(), "");
  manager->ShowMsg("Not enough coin");
  EXPECT_EQ(Shown(), "Not enough coin");
  EXPECT_EQ(engine.FindObject(MessagePopup::kTextPath)->GetComponent<platform::Text>()->text, "Not enough coin");
  // JustBefore and JustAfter bracket the hide from both sides, so a popup that goes too early
  // fails as surely as one that stays too long.
  timer.JustBefore(MessagePopup::kShowTime);
  EXPECT_EQ(Shown(), "Not enough coin");
  timer.JustAfter(MessagePopup::kShowTime);
  EXPECT_EQ(Shown(), "");
  EXPECT_FALSE(engine.FindObject(MessagePopup::kPath)->activeSelf());
}

TEST_F(MessagePopupTest, ASecondMessageASecondLaterReplacesTheFirstAndStaysItsFullTime) {
  manager->ShowMsg("TIMES UP!");
  timer.RunTo(1.0);
  manager->ShowMsg("No internet connection");
  EXPECT_EQ(Shown(), "No internet connection") << "replaced at once";
  // The first message would have hidden at 1.8 s and the second is due to hide at 1.0 + 1.8 = 2.8
  // s. A hide left over from the first message would blank the popup here, a full second early.
  timer.JustAfter(MessagePopup::kShowTime);
  EXPECT_EQ(Shown(), "No internet connection") << "the first message's hide went with it";
  timer.JustBefore(1.0 + MessagePopup::kShowTime);
  EXPECT_EQ(Shown(), "No internet connection");
  timer.JustAfter(1.0 + MessagePopup::kShowTime);
  EXPECT_EQ(Shown(), "");
}

TEST_F(MessagePopupTest, ItsTimeIsGameTimeAndStandsStillWhileTheGameIsFrozen) {
  manager->ShowMsg("You don't have hair");
  timer.RunTo(1.0);
  // Game time stays at 1.0 s through the 600 frozen frames, so 0.8 s of the message is still to
  // come afterwards. The timer needs no new mark, because it follows the same game time.
  engine.SetTimeScale(0);
  engine.RunFrames(600);
  EXPECT_EQ(Shown(), "You don't have hair");
  engine.SetTimeScale(1);
  timer.JustBefore(MessagePopup::kShowTime);
  EXPECT_EQ(Shown(), "You don't have hair");
  timer.JustAfter(MessagePopup::kShowTime);
  EXPECT_EQ(Shown(), "");
}

TEST_F(MessagePopupTest, TheAppearAnimationStartsAgainWithEachMessage) {
  platform::Animator* anim = manager->msg->anim.get();
  ASSERT_NE(anim, nullptr);
  manager->ShowMsg("first");
  // Lets the animation get well past its start, otherwise the check for a state time of zero below
  // would prove nothing.
  engine.RunFrames(20);
  const int restarts = anim->restartCount();
  EXPECT_GT(anim->stateTime(), 0.2);
  manager->ShowMsg("second");
  EXPECT_GT(anim->restartCount(), restarts);
  EXPECT_EQ(anim->currentState(), "Appear");
  // No frame runs between ShowMsg and this line, so the state time can be compared exactly.
  EXPECT_EQ(anim->stateTime(), 0.0) << "from its beginning";
}

// A message never hides a button of the screen under it: it moves to the first height where
// it covers none, and stays where it always was when every height is taken.
TEST_F(MessagePopupTest, AMessageStandsWhereItCoversNoButton) {
  platform::SceneObject* screen = game::ui_kit::Screen(nullptr, "Below");
  screen->SetActive(true);
  platform::Ui& ui = platform::Ui::Of(engine);
  const platform::SceneObject* box = engine.FindObject(MessagePopup::kTextPath)->parent();
  auto boxAt = [&] { return ui.Layout(*box)->bounds; };
  auto overlaps = [](const platform::ScreenRect& a, const platform::ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
  };

  manager->ShowMsg("nothing in the way");
  const platform::ScreenRect usual = boxAt();

  // A button right where the message stands, and one where it would go next.
  std::vector<platform::Button*> buttons;
  for (float height : {MessagePopup::kHeights[0], MessagePopup::kHeights[1]})
    buttons.push_back(game::ui_kit::Button(screen, "Btn" + std::to_string(height), "OK", {0.5f, height}, {300.0f, 120.0f},
                                           game::ui_kit::kPink, nullptr));
  manager->ShowMsg("Next up is Ruby");
  const platform::ScreenRect moved = boxAt();
  for (platform::Button* b : buttons) EXPECT_FALSE(overlaps(moved, ui.Layout(b->gameObject())->bounds));
  EXPECT_NE(moved.min.y, usual.min.y);

  // A button that cannot be pressed hides nothing from the player.
  for (platform::Button* b : buttons) b->interactable = false;
  manager->ShowMsg("TIMES UP!");
  EXPECT_EQ(boxAt().min.y, usual.min.y);

  // Buttons at every height: the message keeps its usual place.
  for (platform::Button* b : buttons) b->interactable = true;
  for (float height : MessagePopup::kHeights)
    game::ui_kit::Button(screen, "Row" + std::to_string(height), "", {0.5f, height}, {1000.0f, 200.0f},
                         game::ui_kit::kPink, nullptr);
  manager->ShowMsg("WELCOME TO THE SHOW, ITS TIME TO VOTE FOR THE BEST OUTFIT");
  EXPECT_EQ(boxAt().min.y, usual.min.y);
}
