/*
 * Checks the screen shown during the catwalk, where the player gives the walking rival one to five
 * stars, may skip ahead to their own walk, and picks a pose, while a white panel flashes like
 * press photos. VoteTest opens the screen and sets by hand the state a walk would bring; the other
 * fixtures build on it. The shared state is the rivals' curCandidate, which counts from 1 and is
 * read when a star is pressed. RivalWalkTest instead lets a real walk open and close the vote,
 * through a ShowUi that forwards to the screen.
 */
#include "screens/canvas_rate_performance.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "services/partner_event.h"
#include "tests/screens/screen_show_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using game::CanvasRatePerformance;
using platform::PressOutcome;

class VoteTest : public testsupport::ScreenShowFixture {
 protected:
  VoteTest() {
    BuildAds(false);
    vote = CanvasRatePerformance::Build();
  }

  // The screen opened for a show the player has started `playTime` times, with rival
  // `walking` (0-based) on the catwalk and its vote open.
  void OpenWith(int playTime, int walking) {
    // Set before the screen opens, because whether the skip button shows depends on it.
    data->playerData.playTime = playTime;
    screens->OpenCanvas(game::CanvasID::CanvasRatePerformance);
    // curCandidate counts from 1 while `walking` and rival() count from 0, so rival(0) walks when
    // curCandidate is 1.
    rivals->curCandidate = walking + 1;
    vote->SetRateTableShown(true);
    vote->ResetVoting();
    engine.Step(kFrame);
  }

  std::vector<bool> LitStars() const {
    std::vector<bool> lit;
    for (const auto& on : vote->starOns) lit.push_back(on->activeSelf());
    return lit;
  }

  // The faces the feedback has put out so far: how many happy and how many sad.
  std::pair<int, int> Faces() const {
    // The children of the effects holder are told apart by how their sprite names begin: rfind
    // with position 0 matches only at the start, and the bool it yields adds 0 or 1. Children
    // without an image are passed over, and with no holder both counts stay zero.
    std::pair<int, int> count{0, 0};
    const platform::SceneObject* holder = feeling->efxHolder.get();
    if (!holder) return count;
    for (size_t i = 0; i < holder->childCount(); ++i) {
      const auto* image = holder->GetChild(i)->GetComponent<platform::Image>();
      if (!image) continue;
      count.first += image->sprite.rfind("Face_Fun", 0) == 0;
      count.second += image->sprite.rfind("Face_Sad", 0) == 0;
    }
    return count;
  }

  CanvasRatePerformance* vote = nullptr;
};

TEST_F(VoteTest, ASecondStarPressForTheSameRivalChangesNothing) {
  OpenWith(1, 1);
  // The paths are indexed from 0, so index 3 is the fourth star: it lights stars 0 to 3 and stores
  // a rating of 4.
  EXPECT_EQ(Press(CanvasRatePerformance::kStarPaths[3]), PressOutcome::Pressed);
  EXPECT_EQ(LitStars(), (std::vector<bool>{true, true, true, true, false}));
  EXPECT_EQ(rival(1).playerRated, 4);

  // One press below the given vote and one above it, so neither lowering nor raising gets through.
  // The buttons still take the press; it is the vote that ignores it.
  EXPECT_EQ(Press(CanvasRatePerformance::kStarPaths[0]), PressOutcome::Pressed);
  EXPECT_EQ(Press(CanvasRatePerformance::kStarPaths[4]), PressOutcome::Pressed);
  EXPECT_EQ(LitStars(), (std::vector<bool>{true, true, true, true, false})) << "not even the lit stars change";
  EXPECT_EQ(rival(1).playerRated, 4);
  EXPECT_EQ(Sounds(feeling->voteSound), 1);

  // The next rival's walk resets the vote.
  rivals->curCandidate = 3;
  // Clears the stars and the rated flag so that a new vote is accepted. With curCandidate at 3 the
  // next press goes to rival(2).
  vote->ResetVoting();
  EXPECT_EQ(LitStars(), std::vector<bool>(5, false));
  EXPECT_EQ(Press(CanvasRatePerformance::kStarPaths[0]), PressOutcome::Pressed);
  EXPECT_EQ(rival(2).playerRated, 1);
  EXPECT_EQ(rival(1).playerRated, 4) << "the earlier vote stays with its rival";
}

// `temp` is the index of the pressed star, `stored` the rating kept, always one more, and `happy`
// the kind of face expected. Index 1 stores 2 with sad faces, index 2 stores 3 with happy ones, so
// the mood turns at three stars.
struct VoteCase {
  int temp;
  int stored;
  bool happy;
};
// GoogleTest prints a parameter through this operator; without it a failing case would be listed
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const VoteCase& c) { return out << "star " << c.temp; }

// WithParamInterface adds the parameter to a fixture that plain TEST_F tests also use, so both
// kinds share VoteTest's setup.
class VoteFacesTest : public VoteTest, public ::testing::WithParamInterface<VoteCase> {};

TEST_P(VoteFacesTest, TheVoteIsStoredOnTheWalkingRivalWithFacesToMatch) {
  const VoteCase& c = GetParam();
  OpenWith(1, 0);
  ASSERT_EQ(Press(CanvasRatePerformance::kStarPaths[static_cast<size_t>(c.temp)]), PressOutcome::Pressed);
  EXPECT_EQ(rival(0).playerRated, c.stored);
  EXPECT_EQ(rival(1).playerRated, 0);
  EXPECT_EQ(rival(2).playerRated, 0);
  for (int i = 0; i < CanvasRatePerformance::kStarCount; ++i)
    EXPECT_EQ(vote->starOns[static_cast<size_t>(i)]->activeSelf(), i <= c.temp) << "star " << i;
  RunSeconds(1.0);
  const auto [happy, sad] = Faces();
  EXPECT_GT(happy + sad, 0) << "the faces come out";
  // Together with the check below, this demands that only one kind of face comes out, not merely
  // that the right kind is among them.
  EXPECT_EQ(happy > 0, c.happy);
  EXPECT_EQ(sad > 0, !c.happy);
}

INSTANTIATE_TEST_SUITE_P(Stars, VoteFacesTest,
                         ::testing::Values(VoteCase{3, 4, true}, VoteCase{1, 2, false}, VoteCase{2, 3, true},
                                           VoteCase{0, 1, false}, VoteCase{4, 5, true}));

TEST_F(VoteTest, AVoteWithNoRivalOnTheCatwalkIsKeptByNobody) {
  testsupport::LogCapture logs;
  // 0 stands before the first rival, 4 is one past the third, and -2 is below the range; none of
  // them may be used as an index into the rivals.
  for (int curCandidate : {0, 4, -2}) {
    OpenWith(1, 0);
    rivals->curCandidate = curCandidate;
    EXPECT_EQ(Press(CanvasRatePerformance::kStarPaths[2]), PressOutcome::Pressed) << curCandidate;
    // The vote counts as given even though no rival receives it, so the screen does not wait for
    // another press.
    EXPECT_TRUE(vote->isRated);
  }
  for (int i = 0; i < kRivals; ++i) EXPECT_EQ(rival(i).playerRated, 0);
  EXPECT_EQ(logs.Count(platform::log::Level::Warning, "no rival is walking"), 3);
}

TEST_F(VoteTest, TheSkipButtonShowsFromTheSecondShowOn) {
  // 1 and 2 are the two sides of the limit: hidden at 1, shown at 2.
  for (int playTime : {0, 1, 2, 7}) {
    OpenWith(playTime, 0);
    EXPECT_EQ(Shown(CanvasRatePerformance::kSkipPath), playTime > 1) << playTime;
  }
  OpenWith(1, 0);
  EXPECT_EQ(Press(CanvasRatePerformance::kSkipPath), PressOutcome::Inactive);
  EXPECT_EQ(rivals->curCandidate, 1);
}

TEST_F(VoteTest, SkipDuringTheLastRivalsWalkDoesNothing) {
  OpenWith(2, kRivals - 1);
  // With the interval run out an interstitial could come, so the zero calls below mean that the
  // skip did not ask for one, not that it was too early.
  game::AdController::ins->interInterval = -1;
  EXPECT_EQ(Press(CanvasRatePerformance::kSkipPath), PressOutcome::Pressed);
  RunSeconds(0.5);
  EXPECT_TRUE(vote->skipBtn->interactable);
  EXPECT_TRUE(Shown(CanvasRatePerformance::kRateTablePath));
  EXPECT_EQ(rivals->curCandidate, kRivals);
  EXPECT_FALSE(rivals->playerCatwalkStarted());
  EXPECT_EQ(Events("skip_click"), 0);
  EXPECT_EQ(partner->Count(game::PartnerEvent::inter_call), 0);
}

TEST_F(VoteTest, SkipJumpsToThePlayersWalkOnceKeepingTheVotesGiven) {
  OpenWith(3, 0);
  // OpenWith left curCandidate at 1. Back at 0, PerformSignal itself moves it to 1 and starts a
  // real walk, which the skip then has to stop.
  rivals->curCandidate = 0;
  rivals->PerformSignal();  // the first rival walks
  ASSERT_EQ(rivals->curCandidate, 1);
  ASSERT_EQ(Press(CanvasRatePerformance::kStarPaths[1]), PressOutcome::Pressed);
  vote->StartPhotoFlashes(rival(0));
  // The first flash comes at the third step, 0.10 s after the start, so the panel is lit at this
  // moment and the skip has something to put out.
  RunSeconds(0.1);
  ASSERT_TRUE(vote->whitePanel->activeSelf()) << "a flash is on as the player skips";
  game::AdController::ins->interInterval = -1;  // an interstitial may come

  ASSERT_EQ(Press(CanvasRatePerformance::kSkipPath), PressOutcome::Pressed);
  const double skipped = Now();
  // The skip jumps straight to the last rival's number, as if all had walked. Rival 0 keeps the
  // two stars already given, and those passed over stay at 0.
  EXPECT_EQ(rivals->curCandidate, kRivals);
  EXPECT_TRUE(rivals->playerCatwalkStarted());
  EXPECT_FALSE(rival(0).catwalkRunning());
  EXPECT_FALSE(Shown(CanvasRatePerformance::kRateTablePath));
  EXPECT_FALSE(vote->whitePanel->activeSelf());
  EXPECT_FALSE(vote->photoCou.running());
  EXPECT_FALSE(vote->skipBtn->interactable);
  EXPECT_EQ(Events("skip_click"), 1);
  EXPECT_EQ(rival(0).playerRated, 2);
  EXPECT_EQ(rival(1).playerRated, 0);

  // The interstitial is asked for a tenth of a second later.
  RunTo(skipped + 0.1 - kFrame);
  EXPECT_EQ(partner->Count(game::PartnerEvent::inter_call), 0);
  RunTo(skipped + 0.1 + kFrame);
  EXPECT_EQ(partner->Count(game::PartnerEvent::inter_call), 1);

  // The button locked itself at the first press, so a second one can neither log another skip nor
  // start the player's walk again.
  EXPECT_EQ(Press(CanvasRatePerformance::kSkipPath), PressOutcome::NotInteractable);
  EXPECT_EQ(Events("skip_click"), 1);
  RunSeconds(0.5);
  EXPECT_FALSE(vote->whitePanel->activeSelf()) << "no flash routine of the skipped walk is left";
}

// The flash routine, frame by frame: a step is three frames of 1/60 s.
class FlashTest : public VoteTest {
 protected:
  // Game times at which the panel went on and off; `off` stays -1 for a flash still lit when the
  // watching ends.
  struct Flash {
    double on;
    double off;
  };
  // The flashes seen over `seconds` from now.
  std::vector<Flash> Watch(double seconds) {
    std::vector<Flash> flashes;
    // Starting from the panel's present state keeps a flash that is already lit from being counted
    // as new. When that one goes out, the list is still empty and nothing is written.
    bool was = vote->whitePanel->activeSelf();
    // Adding a half rounds to the nearest whole frame; plain truncation could lose one when the
    // division lands just below a whole number.
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) {
      engine.Step(kFrame);
      const bool now = vote->whitePanel->activeSelf();
      if (now && !was) flashes.push_back({Now(), -1});
      if (!now && was && !flashes.empty()) flashes.back().off = Now();
      was = now;
    }
    return flashes;
  }
  // Rounds to the nearest step, so 0.1499 s at 0.05 s a step still counts as 3 and not 2.
  static int Steps(double seconds) { return static_cast<int>(seconds / CanvasRatePerformance::kPhotoStep + 0.5); }
};

TEST_F(FlashTest, TheFirstFlashComesAtTheThirdStepEachLastsAStepAndTheGapsAreThreeToSixSteps) {
  OpenWith(1, 0);
  const double start = Now();
  vote->StartPhotoFlashes(rival(0));
  // Even with the longest cycle, one step lit and six dark, a flash comes every 0.35 s. Twelve
  // seconds then hold over 30 of them, enough for each gap length to be expected.
  const std::vector<Flash> flashes = Watch(12.0);
  ASSERT_GT(flashes.size(), 20u);
  EXPECT_NEAR(flashes[0].on - start, 2 * CanvasRatePerformance::kPhotoStep, 1e-6) << "steps at 0, 0.05, 0.10";
  // Seven entries, so that the gap itself, at most 6, is the index. The two ASSERTs on the range
  // must stay ahead of the increment, which would otherwise write outside the vector.
  std::vector<int> gapsSeen(7, 0);
  for (size_t i = 0; i < flashes.size(); ++i) {
    if (flashes[i].off < 0) continue;  // still on at the end
    EXPECT_EQ(Steps(flashes[i].off - flashes[i].on), 1) << "flash " << i;
    EXPECT_NEAR(flashes[i].off - flashes[i].on, CanvasRatePerformance::kPhotoStep, 1e-6) << "flash " << i;
    if (i + 1 == flashes.size()) continue;
    const int gap = Steps(flashes[i + 1].on - flashes[i].off);
    ASSERT_GE(gap, 3) << "gap after flash " << i;
    ASSERT_LE(gap, 6) << "gap after flash " << i;
    ++gapsSeen[static_cast<size_t>(gap)];
  }
  for (int gap = 3; gap <= 6; ++gap) EXPECT_GT(gapsSeen[static_cast<size_t>(gap)], 0) << "a gap of " << gap;
  EXPECT_EQ(Sounds(feeling->photoSound), static_cast<int>(flashes.size())) << "a shutter with every flash";
}

TEST_F(FlashTest, StartingAgainReplacesTheRunningFlashesAndStoppingEndsThem) {
  OpenWith(1, 0);
  vote->StartPhotoFlashes(rival(0));
  RunSeconds(0.35);
  const double restart = Now();
  // The routine now belongs to the player instead of the rival. Had the old one kept running, its
  // flashes would fall between the new ones and break the two-step start or the three-step gap.
  vote->StartPhotoFlashes(*player);
  const std::vector<Flash> flashes = Watch(3.0);
  ASSERT_FALSE(flashes.empty());
  EXPECT_NEAR(flashes[0].on - restart, 2 * CanvasRatePerformance::kPhotoStep, 1e-6) << "counted from the restart";
  for (size_t i = 0; i + 1 < flashes.size(); ++i) EXPECT_GE(Steps(flashes[i + 1].on - flashes[i].off), 3);

  vote->StopPhotoFlashes();
  EXPECT_FALSE(vote->whitePanel->activeSelf());
  EXPECT_TRUE(Watch(2.0).empty());

  // A routine whose walker goes away ends with it.
  vote->StartPhotoFlashes(rival(1));
  // The routine is tied to the component it was started with, so switching that walker's object
  // off ends it before its first flash at 0.10 s.
  rival(1).gameObject().SetActive(false);
  EXPECT_TRUE(Watch(1.0).empty());
}

TEST_F(VoteTest, APickedPoseIsHighlightedAloneUntilThePickerIsLocked) {
  OpenWith(1, 0);
  EXPECT_FALSE(Shown(CanvasRatePerformance::kAnimTablePath));
  ASSERT_EQ(Press(CanvasRatePerformance::kAnimTabPath), PressOutcome::Pressed);
  EXPECT_TRUE(Shown(CanvasRatePerformance::kAnimTablePath));
  // Collects every highlighted pose, not just the first, so that an earlier pick left lit would
  // show up beside the new one.
  auto highlighted = [&] {
    std::vector<std::string> on;
    for (const auto& item : vote->listAnim)
      if (item->bg->activeSelf()) on.push_back(item->animState);
    return on;
  };
  EXPECT_TRUE(highlighted().empty());
  ASSERT_EQ(Press(CanvasRatePerformance::AnimItemPath("Wave")), PressOutcome::Pressed);
  EXPECT_EQ(vote->ChosenAnim(), "Wave");
  ASSERT_EQ(Press(CanvasRatePerformance::AnimItemPath("Spin")), PressOutcome::Pressed);
  EXPECT_EQ(vote->ChosenAnim(), "Spin");
  EXPECT_EQ(highlighted(), std::vector<std::string>{"Spin"});

  vote->ResetVoting();  // the next rival: the pick stays
  EXPECT_EQ(vote->ChosenAnim(), "Spin");

  // From here a press still clicks, but neither the pick nor the highlight moves. The lock holds
  // until the screen is opened anew, as the end of the test shows.
  vote->LockAnimPicker();
  const int clicks = Sounds(feeling->clickSound);
  ASSERT_EQ(Press(CanvasRatePerformance::AnimItemPath("Bow")), PressOutcome::Pressed);
  EXPECT_EQ(vote->ChosenAnim(), "Spin");
  EXPECT_EQ(highlighted(), std::vector<std::string>{"Spin"});
  EXPECT_EQ(Sounds(feeling->clickSound), clicks + 1) << "a locked pose still clicks";

  ASSERT_EQ(Press(CanvasRatePerformance::kCancelPath), PressOutcome::Pressed);
  EXPECT_FALSE(Shown(CanvasRatePerformance::kAnimTablePath));

  // The next show starts with no pose and an open picker.
  OpenWith(1, 0);
  EXPECT_EQ(vote->ChosenAnim(), "");
  EXPECT_TRUE(highlighted().empty());
  ASSERT_EQ(Press(CanvasRatePerformance::kAnimTabPath), PressOutcome::Pressed);
  ASSERT_EQ(Press(CanvasRatePerformance::AnimItemPath("Bow")), PressOutcome::Pressed);
  EXPECT_EQ(vote->ChosenAnim(), "Bow");
}

// The poses are plain strings that name animation states, so a misspelt one would compile and only
// be noticed here.
TEST_F(VoteTest, EveryPoseOfThePickerIsAStateOfThePlayersAnimationController) {
  ASSERT_TRUE(player->anim);
  ASSERT_EQ(vote->listAnim.size(), CanvasRatePerformance::kAnimStates.size());
  for (const auto& item : vote->listAnim) EXPECT_TRUE(player->anim->HasState(item->animState)) << item->animState;
}

TEST_F(VoteTest, EachRivalsVoteStartsFromTheCurrentGoldAndTheme) {
  data->playerData.coin = 1234;
  Theme(game::ThemePool::Beach);
  OpenWith(1, 0);
  EXPECT_EQ(vote->goldTxt->text, "1234");
  EXPECT_EQ(vote->themeTxt->text, "Beach");
  data->playerData.coin = 99;
  Theme(game::ThemePool::Sport);
  // Gold and theme have changed since the screen opened; the reset must read both again, as no new
  // open comes between two rivals.
  vote->ResetVoting();
  EXPECT_EQ(vote->goldTxt->text, "99");
  EXPECT_EQ(vote->themeTxt->text, "Sport");
  EXPECT_FALSE(vote->isRated);
}

// The show's calls reach the screen as the screen manager forwards them.
class ForwardingShowUi : public testsupport::RecordingShowUi {
 public:
  // Must be set before any call arrives, since the forwarding methods use it unchecked;
  // RivalWalkTest does so in its constructor.
  CanvasRatePerformance* vote = nullptr;
  void StartPhotoFlashes(platform::Component& owner) override { vote->StartPhotoFlashes(owner); }
  void StopPhotoFlashes() override { vote->StopPhotoFlashes(); }
  void SetRateTableShown(bool shown) override { vote->SetRateTableShown(shown); }
  void ResetVoting() override { vote->ResetVoting(); }
  std::string ChosenAnim() const override { return vote->ChosenAnim(); }
  void LockAnimPicker() override { vote->LockAnimPicker(); }
};

class RivalWalkTest : public VoteTest {
 protected:
  RivalWalkTest() {
    // The base constructor has built `vote` and the member initializer has made `forward` by the
    // time this body runs, so the link is complete before the service is provided.
    forward->vote = vote;
    engine.Provide<game::ShowUi>(forward);
    // Long enough that a walk outlasts its vote.
    map->startCatwalkPos = {-6.0f, 0.0f, -10.0f};
    map->performPos = {-6.0f, 0.0f, -2.0f};
    map->endCatwalkPos = {-6.0f, 0.0f, 9.0f};
  }
  std::shared_ptr<ForwardingShowUi> forward = std::make_shared<ForwardingShowUi>();
};

TEST_F(RivalWalkTest, ARivalsWalkOpensItsVoteAndFlashesAndTheNextRivalGetsAFreshOne) {
  OpenWith(1, 0);
  // OpenWith showed the vote by hand. Hiding it again means that only the walk itself can bring it
  // up below.
  vote->SetRateTableShown(false);
  rivals->MoveEnemyToStage();
  const double walk = Now();
  rivals->PerformSignal();
  // The vote opens 2 s into the walk and is closed by 7.5 s; the star in between has to land
  // inside that window.
  RunTo(walk + 2.0 - kFrame);
  EXPECT_FALSE(Shown(CanvasRatePerformance::kRateTablePath));
  RunTo(walk + 2.0 + kFrame);
  ASSERT_TRUE(Shown(CanvasRatePerformance::kRateTablePath));
  EXPECT_TRUE(vote->photoCou.running());
  ASSERT_EQ(Press(CanvasRatePerformance::kStarPaths[4]), PressOutcome::Pressed);
  EXPECT_EQ(rival(0).playerRated, 5);

  RunTo(walk + 7.5 + kFrame);
  EXPECT_FALSE(Shown(CanvasRatePerformance::kRateTablePath)) << "the vote closes before the walk ends";
  EXPECT_FALSE(vote->whitePanel->activeSelf());
  EXPECT_FALSE(vote->photoCou.running());

  // The first rival's walk ends and the next one's vote opens clean.
  ASSERT_TRUE(engine.RunUntil([&] { return rivals->curCandidate == 2; }, 60 * 40, kFrame));
  // Taken in the frame where the second walk was first seen, so the same 2 s delay can be counted
  // from here.
  const double second = Now();
  RunTo(second + 2.0 + kFrame);
  EXPECT_TRUE(Shown(CanvasRatePerformance::kRateTablePath));
  EXPECT_EQ(LitStars(), std::vector<bool>(5, false));
  ASSERT_EQ(Press(CanvasRatePerformance::kStarPaths[0]), PressOutcome::Pressed);
  EXPECT_EQ(rival(1).playerRated, 1);
  EXPECT_EQ(rival(0).playerRated, 5);
}

}  // namespace
