// The curtain on the game clock: drum and judging at 0 s, the wait text at 1 s, the
// leaderboard behind the shut curtain at 1.5 s, the curtain opening at 3 s, gone at 5 s.
#include "screens/canvas_curtain.h"

#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/ui/ui_input.h"
#include "screens/ui_kit.h"
#include "screens/ui_manager.h"
#include "show/feeling_manager.h"
#include "tests/support/game_clock.h"
#include "tests/support/show_fixture.h"

namespace {

using game::CanvasCurtain;
using game::CanvasID;
using testsupport::GameClock;

// The leaderboard as far as the curtain knows it: a screen with a button, counting opens.
class LeaderBoardStandIn : public game::UICanvas {
 public:
  // The base call keeps this screen open in the manager's eyes, which the tests ask about, while
  // the counter tells one opening from two.
  void OnOpen() override {
    UICanvas::OnOpen();
    ++opens;
  }
  int opens = 0;
};

class CanvasCurtainTest : public testsupport::ShowFixture {
 protected:
  // The audio output is provided before the FeelingManager exists, and the UIManager is built
  // before either screen. The board's button has an empty handler, as the tests look only at
  // whether a press reaches it.
  CanvasCurtainTest() {
    engine.Provide<platform::AudioOutput>(audio);
    feel = engine.CreateObject("FeelingManager")->AddComponent<game::FeelingManager>();
    manager = game::UIManager::Build();
    platform::SceneObject* board = game::ui_kit::Screen(nullptr, "LeaderBoard");
    game::ui_kit::Button(board, "BtnContinue", "Continue", {0.5f, 0.25f}, {500, 160}, game::ui_kit::kPink, [] {});
    leaderBoard = board->AddComponent<LeaderBoardStandIn>();
    manager->Register(CanvasID::CanvasLeaderBoard, leaderBoard);
    curtain = CanvasCurtain::Build();
    engine.Step(GameClock::kFrame);
  }

  // Emptying the candidate list makes a filled list afterwards proof that the judging ran. The
  // mark is set just before the opening, so the timer's later times count from there.
  void Open() {
    map->candidateList.clear();
    timer.Mark();
    manager->OpenCanvas(CanvasID::CanvasCurtain);
  }
  int Drums() const { return audio->oneShots(feel->drumSound.clip->name); }
  bool WaitTextShown() const { return curtain->waitTxt->activeInHierarchy(); }
  // An empty string means that no clip is running on the track, which is how the tests recognise a
  // curtain at rest.
  std::string Playing() const { return curtain->sklAnim->playing(CanvasCurtain::kTrack); }
  float DrapeX(const char* path) const { return engine.FindObject(path)->transform.localPosition.x; }
  // The outcome is read after one frame has been stepped, not straight after the press, so each
  // tap also moves the clock on by kFrame.
  platform::PressOutcome TapLeaderBoard() {
    platform::PressStatus status = platform::UiInput::Of(engine).Press("LeaderBoard/BtnContinue");
    engine.Step(GameClock::kFrame);
    return status.outcome();
  }

  std::shared_ptr<platform::SilentAudioOutput> audio = std::make_shared<platform::SilentAudioOutput>();
  game::FeelingManager* feel = nullptr;
  game::UIManager* manager = nullptr;
  LeaderBoardStandIn* leaderBoard = nullptr;
  CanvasCurtain* curtain = nullptr;
  // The engine belongs to the base fixture and is therefore constructed before this initializer
  // uses it.
  GameClock timer{engine};
};

}  // namespace

TEST_F(CanvasCurtainTest, IsBuiltHiddenAndRegisteredWithItsClips) {
  EXPECT_EQ(manager->EnumToRef(CanvasID::CanvasCurtain), curtain);
  EXPECT_FALSE(curtain->isOpen());
  ASSERT_TRUE(curtain->sklAnim);
  ASSERT_TRUE(curtain->waitTxt);
  EXPECT_EQ(engine.FindObject(CanvasCurtain::kWaitTextPath), curtain->waitTxt.get());
  EXPECT_EQ(engine.FindObject(CanvasCurtain::kCurtainPath), curtain->sklAnim->owner());
  EXPECT_EQ(engine.FindObject(std::string(CanvasCurtain::kWaitTextPath) + "/Text")->GetComponent<platform::Text>()->text,
            "Please wait...");
  EXPECT_EQ(curtain->sklAnim->clips.size(), 2u);
  EXPECT_FLOAT_EQ(DrapeX(CanvasCurtain::kLeftDrapePath), -CanvasCurtain::kOpenX) << "built drawn aside";
}

TEST_F(CanvasCurtainTest, RunsItsTimetableOnTheGameClock) {
  Open();
  EXPECT_TRUE(curtain->isOpen());
  EXPECT_EQ(Drums(), 1);
  EXPECT_FALSE(map->candidateList.empty()) << "judged at 0 s";
  EXPECT_EQ(Playing(), CanvasCurtain::kCloseClip);
  EXPECT_FALSE(WaitTextShown());

  // Checking just before and just after the same moment catches a step that comes too early as
  // well as one that comes too late.
  timer.JustBefore(CanvasCurtain::kWaitTextDelay);
  EXPECT_FALSE(WaitTextShown());
  timer.JustAfter(CanvasCurtain::kWaitTextDelay);
  EXPECT_TRUE(WaitTextShown());

  timer.JustBefore(1.5);
  EXPECT_EQ(leaderBoard->opens, 0);
  timer.JustAfter(1.5);
  EXPECT_EQ(leaderBoard->opens, 1);
  EXPECT_EQ(Playing(), "") << "the closing clip has run its 1.5 s and stays shut";
  // The clip has ended by now, so only the drape positions can show that the curtain is still
  // shut. The two sides mirror each other around zero.
  EXPECT_FLOAT_EQ(DrapeX(CanvasCurtain::kLeftDrapePath), -CanvasCurtain::kShutX);
  EXPECT_FLOAT_EQ(DrapeX(CanvasCurtain::kRightDrapePath), CanvasCurtain::kShutX);

  timer.JustBefore(3.0);
  EXPECT_TRUE(WaitTextShown());
  EXPECT_EQ(Playing(), "");
  timer.JustAfter(3.0);
  EXPECT_FALSE(WaitTextShown());
  EXPECT_EQ(Playing(), CanvasCurtain::kOpenClip);

  timer.JustBefore(5.0);
  EXPECT_TRUE(curtain->isOpen());
  timer.JustAfter(5.0);
  EXPECT_FALSE(curtain->isOpen());
  EXPECT_TRUE(leaderBoard->isOpen()) << "the leaderboard stays";
  EXPECT_EQ(leaderBoard->opens, 1);
  EXPECT_EQ(Drums(), 1) << "one drum roll in all";
  EXPECT_FLOAT_EQ(DrapeX(CanvasCurtain::kLeftDrapePath), -CanvasCurtain::kOpenX);
}

TEST_F(CanvasCurtainTest, TheShutCurtainCoversTheLeaderBoardAndTheOpenOneLetsItsTouchesThrough) {
  EXPECT_EQ(manager->TopOpen(), CanvasID::None);
  Open();
  // 2.0 s lies between the end of closing at 1.5 s and the start of opening at 3 s, so the drapes
  // are fully shut.
  timer.RunTo(2.0);
  EXPECT_EQ(TapLeaderBoard(), platform::PressOutcome::Covered);
  // The leaderboard opened after the curtain, yet the curtain is the one on top.
  EXPECT_TRUE(manager->IsOpen(CanvasID::CanvasLeaderBoard));
  EXPECT_EQ(manager->TopOpen(), CanvasID::CanvasCurtain);
  // At 4.6 s the curtain screen is still open, since it goes at 5 s. The press must therefore pass
  // through an open screen whose drapes no longer cover the button.
  timer.RunTo(4.6);
  EXPECT_EQ(TapLeaderBoard(), platform::PressOutcome::Pressed) << "the drapes are drawn aside";
  timer.JustAfter(5.0);
  EXPECT_EQ(TapLeaderBoard(), platform::PressOutcome::Pressed);
  EXPECT_EQ(manager->TopOpen(), CanvasID::CanvasLeaderBoard) << "the curtain screen closed";
}

TEST_F(CanvasCurtainTest, OpeningItAgainWhileItRunsStartsItsTimetableOver) {
  Open();
  // The second run starts at 1 s, so every step moves by one second: the wait text to 2 s, the
  // leaderboard from 1.5 s to 2.5 s, and the end from 5 s to 6 s.
  timer.RunTo(1.0);
  manager->OpenCanvas(CanvasID::CanvasCurtain);
  EXPECT_EQ(Drums(), 2);
  EXPECT_FALSE(WaitTextShown());
  timer.JustAfter(1.5);
  EXPECT_EQ(leaderBoard->opens, 0) << "the first run's step went with it";
  timer.JustBefore(2.0);
  EXPECT_FALSE(WaitTextShown());
  timer.JustAfter(2.5);
  EXPECT_EQ(leaderBoard->opens, 1);
  timer.JustAfter(6.0);
  EXPECT_FALSE(curtain->isOpen());
  EXPECT_EQ(leaderBoard->opens, 1);
}

TEST_F(CanvasCurtainTest, ClosedEarlyItFinishesNothing) {
  Open();
  // Half a second is before the first delayed step, and 6 s is past the last one, so a step that
  // outlived the closing would have had time to run.
  timer.RunTo(0.5);
  manager->CloseCanvas(CanvasID::CanvasCurtain);
  timer.RunTo(6.0);
  EXPECT_EQ(leaderBoard->opens, 0);
  // The text's own flag is checked, because under a closed, inactive screen activeInHierarchy
  // would be false even if the delayed show had run.
  EXPECT_FALSE(curtain->waitTxt->activeSelf()) << "the wait text's delayed show was dropped";
}
