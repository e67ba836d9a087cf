/*
 * Runs whole shows frame by frame and checks how the manager calls rivals and the player onto the
 * catwalk, handles a skip, gives out names and starts held rivals again. The stage tests reach the
 * catwalk through ShopThenStage, then send PerformSignal themselves in place of the arriving
 * camera. After that first signal the walks chain on their own, each end calling the next. Results
 * are read from the rivals' own fields and from the recording of what the show asked of its
 * screens. That recording is not cleared within a test, so its counts build up.
 */
#include "show/enemy_manager.h"

#include <set>

#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "show/camera_controller.h"
#include "tests/show/rival_show.h"
#include "tests/support/log_capture.h"

namespace {

using game::EnemyState;

// The recorded entry for the curtain screen opening. The full run and the skip tests both expect
// it exactly once, so an ending reached twice shows as a count of 2.
const std::string kCurtain = "open CanvasCurtain";

class EnemyManagerTest : public testsupport::RivalShowFixture {
 protected:
  // A show up to the stage: names and looks, some shopping, then the stage transition.
  void ShopThenStage() {
    // Setup comes first because it gives the names and starting looks; the second that follows
    // gives those looks time to load before the rivals are sent shopping.
    rivals->SetupEnemy();
    RunSeconds(1.0);
    rivals->ActivateEnemy();
    // Five seconds of shopping send the rivals off into the shop, so the move to the stage has to
    // gather them while they are busy, not from a tidy line.
    RunSeconds(5.0);
    GoToStage();
  }
  double Now() const { return engine.time().time; }
};

// ---------------------------------------------------------------- the catwalk in turn

TEST_F(EnemyManagerTest, SixSignalsCallTheFiveRivalsInListOrderThenThePlayer) {
  ShopThenStage();
  // No frame runs between these signals, so no walk can end and send a signal of its own:
  // curCandidate rises only through the calls here. It holds the index of the next rival due, so
  // calling rival 0 leaves it at 1.
  for (int call = 0; call < kRivals; ++call) {
    rivals->PerformSignal();
    EXPECT_EQ(rivals->curCandidate, call + 1);
    EXPECT_EQ(rival(call).curState, EnemyState::Performance);
    EXPECT_TRUE(rival(call).catwalkRunning());
    // One signal may start one walk only, so the rivals further down the list must still be
    // waiting.
    for (int later = call + 1; later < kRivals; ++later) {
      EXPECT_EQ(rival(later).curState, EnemyState::Idle);
      EXPECT_FALSE(rival(later).catwalkRunning());
    }
    // Fatal on a mismatch, because reading the last message of an empty list on the next line
    // would be undefined.
    ASSERT_EQ(screens->Messages().size(), static_cast<size_t>(call + 1));
    EXPECT_EQ(screens->Messages().back(), "Next up is " + rival(call).candidateName);
    EXPECT_FALSE(rivals->playerCatwalkStarted());
  }
  rivals->PerformSignal();
  EXPECT_TRUE(rivals->playerCatwalkStarted());
  EXPECT_EQ(screens->Messages().size(), 5u) << "the player is not announced";
  // A seventh signal, sent while the player's walk is already under way, has to be ignored. The
  // three seconds give a second walk time to show up as another flash entry.
  rivals->PerformSignal();
  RunSeconds(3.0);
  EXPECT_EQ(screens->FlashesBy("Player"), 1) << "one player walk";
}

// The test sends one signal and then only watches. Once per check it compares each rival's running
// flag with the one seen before, which gives the start and end of each walk, and it keeps the
// closest approach to the spot, the celebration played and the best facing. The expectations
// afterwards read these records and the screens' timed entries.
TEST_F(EnemyManagerTest, EachRivalWalksToTheSpotPosesWalksOnAndCallsTheNextThenThePlayerWalks) {
  ShopThenStage();
  for (int i = 0; i < kRivals; ++i) {
    EXPECT_LT(FloorDistance(rival(i).gameObject().WorldPosition(), kStart), 0.05f);
    EXPECT_EQ(rival(i).curState, EnemyState::Idle);
  }
  struct Walk {
    // Minus one means not seen yet, which lets the checks below tell a walk that never ended from
    // one that did.
    double start = -1, end = -1;
    // Starts far above any distance in the scene so the first sample replaces it.
    float nearestSpot = 1e9f;
    std::string celebration;
  };
  std::vector<Walk> walks(kRivals);
  std::vector<bool> running(kRivals, false);
  // The stage's camera stands off to the side of the spot, so a rival that came in straight
  // would pose side-on to it: each turns its body to it while posing.
  auto* rig = engine.CreateObject("CameraRig")->AddComponent<game::CameraController>();
  platform::SceneObject* eye = engine.CreateObject("Eye");
  eye->transform.localPosition = kPerform + glm::vec3(5.0f, 1.5f, 0.0f);
  rig->cam = eye->AddComponent<platform::Camera>();
  std::vector<float> facing(kRivals, -1.0f);  // best cosine between the body and the camera
  const double first = Now();
  rivals->PerformSignal();  // the camera has arrived
  auto watch = [&] {
    for (int i = 0; i < kRivals; ++i) {
      Walk& w = walks[static_cast<size_t>(i)];
      const bool now = rival(i).catwalkRunning();
      // A rising edge of the flag is the start and a falling edge the end; the stored flag is
      // updated last in the loop so both lines still see the old value.
      if (now && !running[static_cast<size_t>(i)]) w.start = Now();
      if (!now && running[static_cast<size_t>(i)]) w.end = Now();
      if (now) w.nearestSpot = std::min(w.nearestSpot, FloorDistance(rival(i).gameObject().WorldPosition(), kPerform));
      const std::string& state = rival(i).anim->currentState();
      if (now && std::find(platform::kCelebrationStates.begin(), platform::kCelebrationStates.end(), state) !=
                     platform::kCelebrationStates.end()) {
        w.celebration = state;
        const platform::SceneObject& body = *rival(i).model;
        glm::vec3 toward = rig->cam->gameObject().WorldPosition() - body.WorldPosition();
        glm::vec3 ahead = body.Forward();
        // Height is dropped so that only the turn about the vertical counts. The camera is 5 to
        // the side and 1.5 up, so with height kept even a perfectly turned body at the spot would
        // reach only 5 / 5.22, about 0.96, and miss the 0.99 limit.
        toward.y = ahead.y = 0.0f;
        facing[static_cast<size_t>(i)] =
            std::max(facing[static_cast<size_t>(i)], glm::dot(glm::normalize(ahead), glm::normalize(toward)));
      }
      running[static_cast<size_t>(i)] = now;
    }
  };
  // Sampled before any frame runs, so the first rival's start is stamped with the same clock value
  // as the signal; the exact comparison with `first` depends on it.
  watch();
  ASSERT_TRUE(RunUntil(
      [&] {
        watch();
        return player->catwalkDone();
      },
      150.0));

  std::vector<std::string> expected;
  for (int i = 0; i < kRivals; ++i) expected.push_back("Next up is " + rival(i).candidateName);
  EXPECT_EQ(screens->Messages(), expected);
  EXPECT_EQ(walks[0].start, first);
  for (int i = 0; i < kRivals; ++i) {
    const Walk& w = walks[static_cast<size_t>(i)];
    // Fatal, because the next rival's start is compared with this end and would otherwise be held
    // against -1.
    ASSERT_GE(w.end, 0) << "rival " << i << " never finished";
    EXPECT_LT(w.nearestSpot, 0.2f) << "rival " << i << " passed the performing spot";
    EXPECT_GT(w.end - w.start, 2.67) << "rival " << i << " posed";
    EXPECT_FALSE(w.celebration.empty()) << "rival " << i << " celebrated at the spot";
    EXPECT_GT(facing[static_cast<size_t>(i)], 0.99f) << "rival " << i << " posed facing the camera";
    const glm::quat body = rival(i).model->transform.localRotation;
    // A quaternion and its negative are the same rotation, so the sign of the product is ignored;
    // a value near 1 means no turn is left.
    EXPECT_GT(std::abs(glm::dot(body, glm::quat(1.0f, 0.0f, 0.0f, 0.0f))), 0.9999f)
        << "rival " << i << "'s body turned back to its walk";
    EXPECT_LT(FloorDistance(rival(i).gameObject().WorldPosition(), kEnd), 0.2f);
    // Exact equality holds because the end of one walk and the start of the next are seen in the
    // same pass of `watch`, under one clock value.
    if (i > 0) EXPECT_EQ(w.start, walks[static_cast<size_t>(i - 1)].end) << "rival " << i << " follows at once";
    // The voting panel comes up 2 s into each walk and goes at 7.5 s (the walk before's
    // may go in between: walks here take about 7 s).
    EXPECT_NEAR(screens->FirstAfter("rate table on", w.start - 1e-9) - w.start, 2.0, 1.5 * kFrame) << "rival " << i;
    // The search begins 7 s in so as not to find the entry of the walk before. If that walk took 7
    // s, its own 7.5 s entry falls 0.5 s into this one.
    EXPECT_NEAR(screens->FirstAfter("rate table off", w.start + 7.0) - w.start, 7.5, 1.5 * kFrame) << "rival " << i;
    EXPECT_NEAR(screens->FirstAfter("flashes off", w.start + 7.0) - w.start, 7.5, 1.5 * kFrame) << "rival " << i;
  }
  // One reset and one panel for each rival and none beyond: the player's walk brings up no voting.
  EXPECT_EQ(screens->Count("reset voting"), kRivals);
  EXPECT_EQ(screens->Count("rate table on"), kRivals);
  const std::vector<std::string> flashes = {"Rival 0", "Rival 1", "Rival 2", "Rival 3", "Rival 4", "Player"};
  EXPECT_EQ(screens->flashOwners, flashes);
  EXPECT_EQ(screens->Count(kCurtain), 1);
  for (int i = 0; i < kRivals; ++i) EXPECT_FALSE(rival(i).catwalkRunning());
}

TEST_F(EnemyManagerTest, ARivalGoneFromTheSceneGivesUpItsTurn) {
  ShopThenStage();
  const std::string third = rival(2).candidateName;
  engine.Destroy(&rival(1).gameObject());
  engine.Step(kFrame);
  rivals->PerformSignal();
  rivals->PerformSignal();
  ASSERT_EQ(screens->Messages().size(), 2u);
  EXPECT_EQ(screens->Messages()[1], "Next up is " + third);
  // The first signal calls index 0 and leaves 1; the second passes over the missing index 1, calls
  // index 2 and leaves 3.
  EXPECT_EQ(rivals->curCandidate, 3);
}

TEST_F(EnemyManagerTest, TheStageGathersTheRivalsAtTheStartAndANewShowLetsThePlayerWalkAgain) {
  ShopThenStage();
  // The loop includes kRivals itself, so it sends six signals: five for the rivals and one for the
  // player.
  for (int call = 0; call <= kRivals; ++call) rivals->PerformSignal();
  ASSERT_TRUE(rivals->playerCatwalkStarted());
  RunSeconds(3.0);

  rivals->MoveEnemyToStage();
  EXPECT_EQ(rivals->curCandidate, 0);
  EXPECT_FALSE(rivals->playerCatwalkStarted());
  for (int i = 0; i < kRivals; ++i) {
    EXPECT_EQ(rival(i).curState, EnemyState::Idle);
    EXPECT_LT(FloorDistance(rival(i).gameObject().WorldPosition(), kStart), 0.05f);
  }
  // The skip moves the turn past all the rivals, so the single signal after it goes straight to
  // the player.
  rivals->SkipAllCatwalk();
  rivals->PerformSignal();
  EXPECT_TRUE(rivals->playerCatwalkStarted());
  RunSeconds(3.0);
  // One flash entry is from the first show and one from this one, as the recording spans both.
  EXPECT_EQ(screens->FlashesBy("Player"), 2);
}

// ---------------------------------------------------------------- skipping

enum class SkipMoment {
  // Skipped at 0.5 s, before the camera's signal at 1.5 s, so no rival has been called and that
  // signal still comes after the skip.
  DuringTheFlight,
  // Half a second in, before the voting panel that is due 2 s into a walk.
  EarlyInTheSecondWalk,
  LateInTheSecondWalk,
  // No rival is left to call, so the walk being cut short is the one that would have called the
  // player.
  DuringTheLastRival,
  // The player is already walking, so neither the skip nor its signal may start the walk again.
  DuringThePlayersWalk,
};

// Gives each case a readable name; the test framework accepts only letters, digits and underscores
// here, and the names must differ.
std::string MomentName(const ::testing::TestParamInfo<SkipMoment>& info) {
  switch (info.param) {
    case SkipMoment::DuringTheFlight: return "DuringTheFlight";
    case SkipMoment::EarlyInTheSecondWalk: return "EarlyInTheSecondWalk";
    case SkipMoment::LateInTheSecondWalk: return "LateInTheSecondWalk";
    case SkipMoment::DuringTheLastRival: return "DuringTheLastRival";
    case SkipMoment::DuringThePlayersWalk: return "DuringThePlayersWalk";
  }
  return "Unknown";
}

class SkipTest : public EnemyManagerTest, public ::testing::WithParamInterface<SkipMoment> {};

// The skip button's calls into the rivals, made whatever the button's own guard would say.
TEST_P(SkipTest, ExactlyOnePlayerWalkAndNoVotingAfterTheSkip) {
  ShopThenStage();
  const SkipMoment moment = GetParam();
  const double flight = 1.5;
  const double stageAt = Now();
  bool cameraArrived = false;
  // Plays the camera's part: it signals once, 1.5 s after the stage move. It is called again after
  // the skip too, so in the flight case its late signal really arrives and must not start a second
  // player walk.
  auto camera = [&] {
    if (!cameraArrived && Now() - stageAt >= flight) {
      cameraArrived = true;
      rivals->PerformSignal();
    }
  };
  double walkStart = -1;
  auto due = [&]() -> bool {
    camera();
    switch (moment) {
      case SkipMoment::DuringTheFlight: return Now() - stageAt >= 0.5;
      case SkipMoment::EarlyInTheSecondWalk:
        // curCandidate is already one past the rival on the catwalk, so 2 means that rival 1 is
        // walking. The time is noted once, and the skip comes half a second later.
        if (rivals->curCandidate == 2 && walkStart < 0) walkStart = Now();
        return walkStart >= 0 && Now() - walkStart >= 0.5;
      case SkipMoment::LateInTheSecondWalk:
        // On the way to the end, after the pose.
        return rivals->curCandidate == 2 && rival(1).catwalkRunning() &&
               FloorDistance(rival(1).gameObject().WorldPosition(), kEnd) < 2.0f;
      case SkipMoment::DuringTheLastRival:
        if (rivals->curCandidate == kRivals && rival(kRivals - 1).catwalkRunning() && walkStart < 0) walkStart = Now();
        return walkStart >= 0 && Now() - walkStart >= 1.0;
      case SkipMoment::DuringThePlayersWalk:
        if (rivals->playerCatwalkStarted() && walkStart < 0) walkStart = Now();
        return walkStart >= 0 && Now() - walkStart >= 1.0;
    }
    return false;
  };
  ASSERT_TRUE(RunUntil(due, 120.0));
  // Confirms the setup: only the flight case may reach the skip with the camera's signal still to
  // come.
  ASSERT_EQ(moment == SkipMoment::DuringTheFlight, !cameraArrived);

  std::vector<bool> started;
  // Taken before the skip, since it decides whether a rival must be found at the catwalk's end or
  // still at the start.
  for (int i = 0; i < kRivals; ++i) started.push_back(rival(i).curState == EnemyState::Performance);
  const size_t messagesBefore = screens->Messages().size();
  const double skippedAt = Now();
  rivals->SkipAllCatwalk();
  rivals->PerformSignal();

  EXPECT_EQ(rivals->curCandidate, kRivals);
  EXPECT_TRUE(rivals->playerCatwalkStarted()) << "the player's walk starts at once";
  for (int i = 0; i < kRivals; ++i) {
    EXPECT_FALSE(rival(i).catwalkRunning()) << "rival " << i;
    const glm::vec3 at = rival(i).gameObject().WorldPosition();
    if (started[static_cast<size_t>(i)]) {
      EXPECT_LT(FloorDistance(at, kEnd), 0.2f) << "rival " << i << " walked: it ends at the catwalk's end";
    } else {
      EXPECT_LT(FloorDistance(at, kStart), 0.05f) << "rival " << i << " never walked: it stays at the start";
    }
  }

  ASSERT_TRUE(RunUntil(
      [&] {
        camera();
        return player->catwalkDone();
      },
      60.0));
  // Waits well past the 2 s and 7.5 s marks of a walk, so a voting step still pending from a
  // cut-short walk would be recorded.
  RunSeconds(10.0);
  camera();
  EXPECT_EQ(screens->FlashesBy("Player"), 1) << "exactly one player walk";
  EXPECT_EQ(screens->Count(kCurtain), 1);
  // A negative result means no such entry exists after the given time.
  EXPECT_LT(screens->FirstAfter("rate table on", skippedAt), 0) << "no voting panel after the skip";
  EXPECT_LT(screens->FirstAfter("reset voting", skippedAt), 0);
  EXPECT_EQ(screens->Messages().size(), messagesBefore) << "nobody is announced after the skip";
  for (int i = 0; i < kRivals; ++i)
    if (!started[static_cast<size_t>(i)]) EXPECT_EQ(rival(i).curState, EnemyState::Idle) << "rival " << i;
}

INSTANTIATE_TEST_SUITE_P(Moments, SkipTest,
                         ::testing::Values(SkipMoment::DuringTheFlight, SkipMoment::EarlyInTheSecondWalk,
                                           SkipMoment::LateInTheSecondWalk, SkipMoment::DuringTheLastRival,
                                           SkipMoment::DuringThePlayersWalk),
                         MomentName);

// ---------------------------------------------------------------- names, pause, reset

TEST_F(EnemyManagerTest, EveryShowGivesTheRivalsDistinctNamesFromTheTable) {
  const std::set<std::string> table(game::NameUtility::NAME_LIST.begin(), game::NameUtility::NAME_LIST.end());
  // Holds whole line-ups in order, so the same five names in another order count as a different
  // one.
  std::set<std::vector<std::string>> lineUps;
  for (int show = 0; show < 10; ++show) {
    // The first show is set up and the later ones are resets, so both ways of giving names are
    // covered.
    if (show == 0) {
      rivals->SetupEnemy();
    } else {
      rivals->ResetAllEnemy();
    }
    std::vector<std::string> names;
    for (int i = 0; i < kRivals; ++i) {
      EXPECT_EQ(rival(i).nameTxt->text, rival(i).candidateName);
      EXPECT_EQ(table.count(rival(i).candidateName), 1u) << rival(i).candidateName;
      EXPECT_NE(rival(i).candidateName, "You");
      names.push_back(rival(i).candidateName);
    }
    // A set drops repeats, so its size equals the number of rivals only if no two share a name.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), static_cast<size_t>(kRivals))
        << "show " << show;
    lineUps.insert(names);
    RunSeconds(0.5);
  }
  // The draw is random and may repeat a line-up, so more than half of the ten differing is enough.
  EXPECT_GT(lineUps.size(), 5u) << "the names change from show to show";
}

TEST_F(EnemyManagerTest, MoreRivalsThanNamesLeavesTheRestAsTheyAreWithOneLine) {
  testsupport::LogCapture logs;
  while (rivals->enemyList.size() < 25) rivals->enemyList.emplace_back(&rival(0));
  // The added entries all point to rival 0, so it is named again at each of them and keeps the
  // last name given, the one at index 23. Index 24 finds the table used up and logs the single
  // error.
  rivals->SetupEnemy();
  EXPECT_EQ(logs.Count(platform::log::Level::Error, "rival 24 has no name"), 1);
  EXPECT_EQ(rival(0).candidateName, game::NameUtility::NAME_LIST[23]);
}

TEST_F(EnemyManagerTest, AHeldRivalGoesOnWhenToldAndEveryNewShowStartsItWalking) {
  rivals->SetupEnemy();
  RunSeconds(1.0);
  rivals->ActivateEnemy();
  RunSeconds(1.0);
  // Held as a cabin once held them: animation off, behaviour off, agent stopped.
  const auto holdAll = [&] {
    // Three separate switches hold a rival, and each has to be released; expectRunning checks the
    // same three.
    for (int i = 0; i < kRivals; ++i) {
      game::Enemy& r = rival(i);
      r.anim->SetEnabled(false);
      r.isActive = false;
      r.agent->Stop();
    }
  };
  const auto expectRunning = [&](const char* when) {
    for (int i = 0; i < kRivals; ++i) {
      EXPECT_TRUE(rival(i).isActive) << when << ", rival " << i;
      EXPECT_TRUE(rival(i).anim->enabled()) << when << ", rival " << i;
      EXPECT_FALSE(rival(i).agent->isStopped()) << when << ", rival " << i;
    }
  };
  holdAll();
  rivals->ContinueAllenemy();
  expectRunning("told to go on");

  // A hold the last show left behind does not reach into the next one.
  holdAll();
  // Nothing calls ContinueAllenemy this time, so the reset has to release the hold itself.
  rivals->ResetAllEnemy();
  expectRunning("reset for the next show");
  RunSeconds(1.0);
  holdAll();
  rivals->ActivateEnemy();
  expectRunning("released into the shop");
  // Counts finished changes of clothes over 30 s by looking for the step from wearing back to
  // shopping. Two or more show that a released rival goes round the whole loop again, not just
  // that its flags are set.
  std::vector<int> wears(kRivals, 0);
  std::vector<EnemyState> last(kRivals, EnemyState::Shopping);
  for (int frame = 0; frame < 30 * 60; ++frame) {
    engine.Step(kFrame);
    for (int i = 0; i < kRivals; ++i) {
      if (last[static_cast<size_t>(i)] == EnemyState::WearingClothes && rival(i).curState == EnemyState::Shopping)
        ++wears[static_cast<size_t>(i)];
      last[static_cast<size_t>(i)] = rival(i).curState;
    }
  }
  for (int i = 0; i < kRivals; ++i) EXPECT_GE(wears[static_cast<size_t>(i)], 2) << "rival " << i << " shops on";
}

}  // namespace
