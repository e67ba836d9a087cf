/*
 * Runs the end screen from the podium ceremony to the start of the next show. The fixture builds
 * the zones, curtains and podium, ranks four candidates and leaves the opening to each test. After
 * opening, the curtains swing, the reward panel comes up with a moving arrow that sets the bonus
 * multiplier, and the no-thanks button follows later. Either button may collect the reward, but
 * only once, and the switch to the next show comes a fixed time after that. Tests travel along
 * this timetable from the moment kept in opened, and a counter stands in for loading the next
 * show.
 */
#include "screens/canvas_end.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/notification_center.h"
#include "platform/animation/body_clips.h"
#include "services/ads_manager.h"
#include "services/partner_event.h"
#include "show/camera_controller.h"
#include "tests/screens/screen_show_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using game::CanvasEnd;
using game::CanvasID;
using platform::PressOutcome;
using platform::SceneObject;

class EndTest : public testsupport::ScreenShowFixture {
 protected:
  static constexpr int kReward = 75;
  static constexpr int kStartGold = 500;
  // The panel comes up when the curtains have finished, so its time is the wait before they move
  // plus the time they take.
  static constexpr double kPanelAt = CanvasEnd::kCurtainDelay + CanvasEnd::kCurtainTime;

  EndTest() {
    // The second callback of the level flow only counts, so a test can see how often the next show
    // was asked for without one being loaded.
    manager->SetLevelFlow({nullptr, [this] { ++reloads; }});
    camera = engine.CreateObject("CameraRig")->AddComponent<game::CameraController>();
    map->shopZone = engine.CreateObject("Shop");
    map->stageZone = engine.CreateObject("Stage");
    SceneObject* ceremony = engine.CreateObject("Ceremony");
    map->ceremonyZone = ceremony;
    // Switched off here so that finding it active after the opening proves that the screen turned
    // it on.
    ceremony->SetActive(false);
    // One hinge deeper than the other: the screen looks through the whole zone.
    left = engine.CreateObject("CurtainLeft", engine.CreateObject("Curtains", ceremony));
    right = engine.CreateObject("CurtainRight", ceremony);
    for (int i = 0; i < CanvasEnd::kPodiumPlaces; ++i) {
      SceneObject* spot = engine.CreateObject("Podium" + std::to_string(i), ceremony);
      // The places get clearly different positions: (-3, 1, 9), (0, 0.7, 9) and (3, 0.4, 9). A
      // character standing on the wrong one therefore fails the distance checks.
      spot->transform.localPosition = {3.0f * static_cast<float>(i) - 3.0f, 1.0f - 0.3f * static_cast<float>(i), 9.0f};
      map->podiumPlaces.emplace_back(spot);
    }
    end = CanvasEnd::Build();
    // 75 is a useful amount because at x1.5 it gives 112.5, which shows whether the bonus is
    // rounded up.
    player->reward = kReward;
    data->playerData.coin = kStartGold;
    // The player comes last here, so unless a test ranks anew, the player is fourth with 7 stars
    // and stays off the podium.
    Rank({"Mia", "Ava", "Zoe", game::Candidate::kPlayerName});
  }

  // Names are given best first, and the scores fall from 10 by one each, so four names get 10, 9,
  // 8 and 7.
  void Rank(const std::vector<std::string>& names) {
    map->candidateList.clear();
    for (size_t i = 0; i < names.size(); ++i) map->candidateList.emplace_back(names[i], 10 - static_cast<int>(i));
  }
  // Returns null when no rival has the name. Most callers use the result unchecked, so they must
  // pass names the fixture's rivals have.
  game::Enemy* Rival(const std::string& name) {
    for (int i = 0; i < kRivals; ++i)
      if (rival(i).candidateName == name) return &rival(i);
    return nullptr;
  }
  glm::vec3 Spot(int i) const { return map->podiumPlaces[static_cast<size_t>(i)]->WorldPosition(); }

  void Open() {
    // Taken before the screen opens, because every delay in the timetable is measured from this
    // moment.
    opened = Now();
    screens->OpenCanvas(CanvasID::CanvasEnd);
  }
  // Open, with the reward panel up.
  void ToChoosing() {
    Open();
    // The extra frame carries the clock past the due moment, so the panel is up when this returns.
    RunTo(opened + kPanelAt + kFrame);
  }
  // Open, with both buttons on the screen.
  void ToBothButtons() {
    ToChoosing();
    RunSeconds(CanvasEnd::kNoThanksDelay + kFrame);
  }
  int Earned() const { return static_cast<int>(analytics->Named("earn_virtual_currency").size()); }

  game::CameraController* camera = nullptr;
  SceneObject* left = nullptr;
  SceneObject* right = nullptr;
  CanvasEnd* end = nullptr;
  double opened = 0;
  int reloads = 0;
};

// ---------------------------------------------------------------- the arrow

struct ArrowCase {
  float x;
  float multiplier;
};
// GoogleTest prints a parameter through this operator, so a failing case names its arrow position.
std::ostream& operator<<(std::ostream& out, const ArrowCase& c) { return out << "x " << c.x; }

class ArrowTest : public EndTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowTest, TheMultiplierChangesAtTheFifthsOfTheSwing) {
  // The arrow is placed by hand and no frame is stepped, so the multiplier depends on the given
  // position alone and the swing cannot move it.
  end->arrow->transform.localPosition.x = GetParam().x;
  EXPECT_EQ(end->GetXRewardCount(), GetParam().multiplier);
}

// The swing runs from -350 to 350, so a fifth is 140 wide and the borders lie at 70 and 210 on
// both sides. The border itself belongs to the outer zone: 69 still gives x3, 70 gives x2, 209
// still x2, and 210 gives x1.5.
INSTANTIATE_TEST_SUITE_P(Boundaries, ArrowTest,
                         ::testing::Values(ArrowCase{0.0f, 3.0f}, ArrowCase{69.0f, 3.0f}, ArrowCase{-69.0f, 3.0f},
                                           ArrowCase{70.0f, 2.0f}, ArrowCase{-70.0f, 2.0f}, ArrowCase{209.0f, 2.0f},
                                           ArrowCase{-209.0f, 2.0f}, ArrowCase{210.0f, 1.5f},
                                           ArrowCase{-210.0f, 1.5f}, ArrowCase{350.0f, 1.5f}));

TEST_F(EndTest, TheArrowSwingsOnTheGameClockAndTheBonusShownIsRoundedUp) {
  ToChoosing();
  // Inside this test the name hides the fixture's Shown function, so visibility cannot be asked
  // for by that name here.
  struct Shown {
    float multiplier;
    const char* text;
    const char* sum;  // what the bonus is made of, beside it
  };
  // x1.5 is waited for twice, so the texts must also change back after the highest multiplier. 75
  // x 1.5 is 112.5 and must read 113.
  for (const Shown& s : {Shown{1.5f, "113", "75 x1.5 ="}, Shown{2.0f, "150", "75 x2 ="}, Shown{3.0f, "225", "75 x3 ="},
                         Shown{1.5f, "113", "75 x1.5 ="}}) {
    // Comparing floats exactly works here because 1.5, 2 and 3 have exact float values and the
    // multiplier takes no values between them.
    ASSERT_TRUE(engine.RunUntil([&] { return end->multiTime == s.multiplier; }, 120, kFrame)) << s.multiplier;
    EXPECT_EQ(end->bonusRwTxt->text, s.text) << s.multiplier;
    EXPECT_EQ(end->bonusSumTxt->text, s.sum) << s.multiplier;
    // The position follows the game clock itself, not the time since the panel appeared, so the
    // arrow need not start from the middle.
    EXPECT_NEAR(end->arrow->transform.localPosition.x, 350.0 * std::sin(3.0 * Now()), 1e-2);
  }
  EXPECT_EQ(end->rwTxt->text, "75");
}

TEST_F(EndTest, TheArrowStandsStillUntilThePanelComesUp) {
  Open();
  RunTo(opened + kPanelAt - 2 * kFrame);
  EXPECT_FALSE(Shown(CanvasEnd::kMainPath));
  EXPECT_EQ(end->arrow->transform.localPosition.x, 0.0f);
  // The margin of a few frames gives the arrow time to leave the middle once the panel is up.
  RunTo(opened + kPanelAt + 3 * kFrame);
  EXPECT_TRUE(Shown(CanvasEnd::kMainPath));
  EXPECT_NE(end->arrow->transform.localPosition.x, 0.0f);
}

TEST_F(EndTest, ThePanelSaysThePlayersOwnPlaceAndStars) {
  ToChoosing();
  // Fourth place in the fixture's ranking carries 10 - 3 = 7 stars.
  EXPECT_EQ(end->resultTxt->text, "You: 4th \u2014 7 stars");
  EXPECT_EQ(engine.FindObject(CanvasEnd::kResultPath), &end->resultTxt->gameObject());
  // On the podium too, and one star is one.
  screens->CloseCanvas(CanvasID::CanvasEnd);
  Rank({game::Candidate::kPlayerName, "Mia"});
  // Mia still has 9 points, yet the player is expected first, so the place comes from the position
  // in the list and not from the score.
  map->candidateList[0].score = 1;
  ToChoosing();
  EXPECT_EQ(end->resultTxt->text, "You: 1st \u2014 1 star");
}

// ---------------------------------------------------------------- the ceremony

TEST_F(EndTest, TheBestThreeStandOnThePodiumAndTheCurtainsSwingOpen) {
  // With the player second, Mia belongs on place 0 and Ava on place 2, so the podium holds both
  // rivals and the player.
  Rank({"Mia", game::Candidate::kPlayerName, "Ava", "Zoe"});
  const glm::vec3 zoeWasAt = Rival("Zoe")->gameObject().WorldPosition();
  Open();
  EXPECT_FALSE(map->shopZone->activeSelf());
  EXPECT_FALSE(map->stageZone->activeSelf());
  EXPECT_TRUE(map->ceremonyZone->activeSelf());
  EXPECT_EQ(camera->view(), game::CameraController::View::Ceremony);
  EXPECT_EQ(Sounds(feeling->clapSoundWin), 1);
  EXPECT_EQ(end->goldTxt->text, "500");

  // Any of the platform's celebration states will do, so the check asks for membership and not for
  // one particular state.
  const auto celebrating = [](const game::Character& c) {
    const std::string& state = c.anim->currentState();
    return std::find(platform::kCelebrationStates.begin(), platform::kCelebrationStates.end(), state) !=
           platform::kCelebrationStates.end();
  };
  RunSeconds(0.1);  // a frame for the agents to have their say
  for (const auto& [name, place] : {std::pair<std::string, int>{"Mia", 0}, {"Ava", 2}}) {
    game::Enemy* r = Rival(name);
    EXPECT_LT(glm::distance(r->gameObject().WorldPosition(), Spot(place)), 1e-4f) << name;
    EXPECT_NEAR(r->gameObject().EulerAngles().y, 180.0f, 1e-3f) << name;
    // The agent has to be off, or it could still move the rival away from the spot it was just put
    // on.
    EXPECT_FALSE(r->agent->enabled()) << name;
    EXPECT_TRUE(celebrating(*r)) << name << " " << r->anim->currentState();
  }
  EXPECT_LT(glm::distance(player->gameObject().WorldPosition(), Spot(1)), 1e-4f);
  // The player is turned through its model, whereas a rival is turned as a whole object, so the
  // two are read differently.
  EXPECT_NEAR(player->model->EulerAngles().y, 180.0f, 1e-3f);
  EXPECT_FALSE(player->agent->enabled());
  EXPECT_TRUE(celebrating(*player)) << player->anim->currentState();
  EXPECT_LT(glm::distance(Rival("Zoe")->gameObject().WorldPosition(), zoeWasAt), 1e-4f) << "fourth stays off";

  RunTo(opened + CanvasEnd::kCurtainDelay - kFrame);
  EXPECT_NEAR(left->LocalEulerAngles().y, 0.0f, 1e-3f);
  EXPECT_NEAR(right->LocalEulerAngles().y, 0.0f, 1e-3f);
  // Half a second is half the swing only while kCurtainTime is one second. An even swing would
  // stand at 15 degrees here, so an ease-out must be above that and below the final 30.
  RunTo(opened + CanvasEnd::kCurtainDelay + 0.5);
  const float halfway = left->LocalEulerAngles().y;
  EXPECT_GT(halfway, 15.0f) << "an ease-out is past halfway at half time";
  EXPECT_LT(halfway, 30.0f);
  RunTo(opened + kPanelAt + kFrame);
  EXPECT_NEAR(left->LocalEulerAngles().y, 30.0f, 1e-3f);
  // The right curtain turns the other way: -30 degrees reads as 330.
  EXPECT_NEAR(right->LocalEulerAngles().y, 330.0f, 1e-3f);
  EXPECT_TRUE(Shown(CanvasEnd::kMainPath));
}

TEST_F(EndTest, APlayerInFourthPlaceStaysOffThePodium) {
  Rank({"Mia", "Ava", "Zoe", game::Candidate::kPlayerName});
  // Noted before the opening, so that any move caused by the ceremony shows up in the distance.
  const glm::vec3 was = player->gameObject().WorldPosition();
  Open();
  RunSeconds(0.1);
  EXPECT_LT(glm::distance(player->gameObject().WorldPosition(), was), 1e-4f);
  EXPECT_TRUE(player->agent->enabled());
  const std::vector<std::string> podium = {"Mia", "Ava", "Zoe"};
  for (int place = 0; place < 3; ++place)
    EXPECT_LT(glm::distance(Rival(podium[static_cast<size_t>(place)])->gameObject().WorldPosition(), Spot(place)),
              1e-4f)
        << place;
}

TEST_F(EndTest, ACandidateWithNoRivalOfThatNameIsLeftOut) {
  // The capture has to exist before the screen opens, as the warning comes while the podium is
  // being filled.
  testsupport::LogCapture logs;
  // The unknown name holds first place. The others must keep places 1 and 2 and not move up into
  // the gap.
  Rank({"Nobody", game::Candidate::kPlayerName, "Zoe"});
  Open();
  EXPECT_EQ(logs.Count(platform::log::Level::Warning, "no rival named 'Nobody'"), 1);
  EXPECT_LT(glm::distance(player->gameObject().WorldPosition(), Spot(1)), 1e-4f);
  EXPECT_LT(glm::distance(Rival("Zoe")->gameObject().WorldPosition(), Spot(2)), 1e-4f);
  RunTo(opened + kPanelAt + kFrame);
  EXPECT_TRUE(Shown(CanvasEnd::kMainPath)) << "the show goes on";
}

TEST_F(EndTest, TheNoThanksButtonComesThreeSecondsAfterThePanel) {
  ToChoosing();
  const double panel = Now();
  EXPECT_TRUE(Shown(CanvasEnd::kBonusPath));
  EXPECT_FALSE(Shown(CanvasEnd::kNoThanksPath));
  // The start was read up to a frame after the panel appeared, so the check before the due time
  // leaves two frames of room.
  RunTo(panel + CanvasEnd::kNoThanksDelay - 2 * kFrame);
  EXPECT_FALSE(Shown(CanvasEnd::kNoThanksPath));
  RunTo(panel + CanvasEnd::kNoThanksDelay + kFrame);
  EXPECT_TRUE(Shown(CanvasEnd::kNoThanksPath));
}

// ---------------------------------------------------------------- collecting

TEST_F(EndTest, NoThanksPaysThePlainRewardAndTheNextShowFollowsBehindTheSwitch) {
  BuildAds(false);
  ToBothButtons();
  game::AdController::ins->interInterval = -1;
  const int saves = store->saves;
  ASSERT_EQ(Press(CanvasEnd::kNoThanksPath), PressOutcome::Pressed);
  // From here on the times count from collecting, as the switch depends on that and not on when
  // the screen opened.
  const double collected = Now();
  EXPECT_EQ(data->playerData.coin, kStartGold + kReward) << "paid at once";
  EXPECT_GT(store->saves, saves);
  ASSERT_EQ(Earned(), 1);
  EXPECT_EQ(analytics->Named("earn_virtual_currency")[0].params.back().text(), "End_Reward");
  EXPECT_FALSE(end->noTksBtn->interactable);
  EXPECT_FALSE(end->bonusBtn->interactable);
  EXPECT_TRUE(end->isStop);
  const float x = end->arrow->transform.localPosition.x;
  engine.Step(kFrame);
  EXPECT_EQ(partner->Count(game::PartnerEvent::inter_call), 1) << "the interstitial is asked for at once";
  RunSeconds(0.5);
  EXPECT_EQ(end->arrow->transform.localPosition.x, x) << "the arrow froze";
  // The coins are already in the player data, but the text runs behind: 500 at first, strictly
  // between 500 and 575 at 1.1 s, and 575 just before the switch at 2 s.
  EXPECT_EQ(end->goldTxt->text, "500") << "the count waits a second";
  RunTo(collected + 1.1);
  EXPECT_GT(std::stoi(end->goldTxt->text), kStartGold);
  EXPECT_LT(std::stoi(end->goldTxt->text), kStartGold + kReward);

  RunTo(collected + CanvasEnd::kSwitchDelay - kFrame);
  EXPECT_EQ(end->goldTxt->text, "575");
  EXPECT_FALSE(fade->doBlock);
  RunTo(collected + CanvasEnd::kSwitchDelay + kFrame);
  EXPECT_TRUE(fade->doBlock) << "the switch starts two seconds after collecting";
  EXPECT_EQ(reloads, 0);
  RunSeconds(0.6);
  EXPECT_EQ(reloads, 1) << "the next show is prepared under the covered screen";
  // Three more seconds would reveal a second reload or a late second payment.
  RunSeconds(3.0);
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(data->playerData.coin, kStartGold + kReward);
}

enum class Taps {
  NoThanksTwice,
  NoThanksThenLateAd,
  AdThenBothButtons,
  NoAdThenNoThanks,
  AdFailsToShowThenNoThanks,
};
// The names are looked up by the enum's numeric value, so both lists must keep the same order and
// length.
std::ostream& operator<<(std::ostream& out, Taps taps) {
  constexpr const char* kNames[] = {"no-thanks twice", "no-thanks then a late ad", "the ad then both buttons",
                                    "no ad then no-thanks", "the ad fails to show then no-thanks"};
  return out << kNames[static_cast<int>(taps)];
}

// Each parameter is one order of taps and ad answers. Whatever the order, the end of the test
// expects one payment and one switch.
class PayOnceTest : public EndTest, public ::testing::WithParamInterface<Taps> {
 protected:
  // Plays an ad from start to finish, reward before closing, then runs briefly so the answer can
  // reach the screen.
  void Reward() {
    ads->FireDisplayed(platform::AdKind::Rewarded, kRewarded);
    ads->FireReward(platform::AdKind::Rewarded, kRewarded);
    ads->FireHidden(platform::AdKind::Rewarded, kRewarded);
    RunSeconds(0.1);
  }
};

TEST_P(PayOnceTest, TheRewardIsCollectedExactlyOnce) {
  const Taps taps = GetParam();
  BuildAds(taps != Taps::NoAdThenNoThanks);
  ToBothButtons();
  bool bonusPaid = false;
  switch (taps) {
    case Taps::NoThanksTwice:
      ASSERT_EQ(Press(CanvasEnd::kNoThanksPath), PressOutcome::Pressed);
      EXPECT_EQ(Press(CanvasEnd::kNoThanksPath), PressOutcome::NotInteractable);
      EXPECT_EQ(Press(CanvasEnd::kBonusPath), PressOutcome::NotInteractable);
      end->OnClickNoTks();  // past the button, too
      // The disabled buttons already refuse presses. Calling the handlers directly shows that they
      // refuse a second collection themselves.
      end->OnClickBonus();
      break;
    case Taps::NoThanksThenLateAd:
      // The bonus is pressed first here: its ad is on the way when no-thanks collects, so the
      // reward arrives after the plain amount was paid and must add nothing.
      ASSERT_EQ(Press(CanvasEnd::kBonusPath), PressOutcome::Pressed);
      RunSeconds(0.1);
      ASSERT_EQ(ads->Count("Show rewarded"), 1);
      ASSERT_EQ(Press(CanvasEnd::kNoThanksPath), PressOutcome::Pressed);
      Reward();
      EXPECT_EQ(partner->Count(game::PartnerEvent::rw_completed), 1) << "the ad was watched all the same";
      break;
    case Taps::AdThenBothButtons:
      ASSERT_EQ(Press(CanvasEnd::kBonusPath), PressOutcome::Pressed);
      Reward();
      bonusPaid = true;
      EXPECT_EQ(partner->Count(game::PartnerEvent::rw_completed), 1);
      EXPECT_EQ(Press(CanvasEnd::kNoThanksPath), PressOutcome::NotInteractable);
      EXPECT_EQ(Press(CanvasEnd::kBonusPath), PressOutcome::NotInteractable);
      end->OnClickBonus();
      end->OnClickNoTks();
      EXPECT_EQ(ads->Count("Show rewarded"), 1) << "no second ad is asked for";
      break;
    case Taps::NoAdThenNoThanks:
      ASSERT_EQ(Press(CanvasEnd::kBonusPath), PressOutcome::Pressed);
      RunSeconds(0.1);
      // With no ad to show, the player gets a message and the screen stays as it was: arrow
      // moving, both buttons usable, nothing paid.
      EXPECT_EQ(screens->msg->shownText(), "No internet connection");
      EXPECT_FALSE(end->isStop) << "the arrow swings on";
      EXPECT_TRUE(end->noTksBtn->interactable);
      EXPECT_TRUE(end->bonusBtn->interactable);
      EXPECT_EQ(data->playerData.coin, kStartGold);
      ASSERT_EQ(Press(CanvasEnd::kNoThanksPath), PressOutcome::Pressed);
      break;
    case Taps::AdFailsToShowThenNoThanks:
      ASSERT_EQ(Press(CanvasEnd::kBonusPath), PressOutcome::Pressed);
      // An ad that was asked for but could not be displayed must give the bonus button back, as no
      // reward will ever come for it.
      ads->FireDisplayFailed(platform::AdKind::Rewarded, kRewarded, 5, "failed", "");
      RunSeconds(0.1);
      EXPECT_TRUE(end->bonusBtn->interactable);
      EXPECT_EQ(data->playerData.coin, kStartGold);
      ASSERT_EQ(Press(CanvasEnd::kNoThanksPath), PressOutcome::Pressed);
      break;
  }
  // Four seconds reach past the switch and the reload behind it, so a second payment or reload
  // would be counted below.
  RunSeconds(4.0);
  const int paid = data->playerData.coin - kStartGold;
  if (bonusPaid) {
    EXPECT_EQ(paid, end->BonusReward()) << "at the multiplier frozen when the reward came";
    // Where the arrow stood at the press is not fixed by the test, so each of the three multiplied
    // amounts is accepted, and the line above ties it to the frozen multiplier.
    EXPECT_TRUE(paid == 113 || paid == 150 || paid == 225) << paid;
  } else {
    EXPECT_EQ(paid, kReward);
  }
  EXPECT_EQ(Earned(), 1);
  EXPECT_EQ(reloads, 1);
}

INSTANTIATE_TEST_SUITE_P(Taps, PayOnceTest,
                         ::testing::Values(Taps::NoThanksTwice, Taps::NoThanksThenLateAd, Taps::AdThenBothButtons,
                                           Taps::NoAdThenNoThanks, Taps::AdFailsToShowThenNoThanks));

TEST_F(EndTest, TheBonusLogsItsTapAndPaysTheMultipliedReward) {
  BuildAds(true);
  ToChoosing();
  ASSERT_EQ(Press(CanvasEnd::kBonusPath), PressOutcome::Pressed);
  EXPECT_EQ(Events("bonus_coin"), 1);
  ads->FireDisplayed(platform::AdKind::Rewarded, kRewarded);
  ads->FireReward(platform::AdKind::Rewarded, kRewarded);
  // No closing of the ad is reported in this test, so the reward alone has to be enough to
  // collect.
  ASSERT_TRUE(engine.RunUntil([&] { return end->collected(); }, 30, kFrame));
  // Worked out apart from the screen's own method: at x1.5 it is 112.5, rounded up to 113.
  const int bonus = static_cast<int>(std::ceil(end->multiTime * kReward));
  EXPECT_EQ(data->playerData.coin, kStartGold + bonus);
  EXPECT_TRUE(end->isStop);
  RunSeconds(CanvasEnd::kSwitchDelay + 0.6);
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(end->goldTxt->text, std::to_string(kStartGold + bonus));
}

TEST_F(EndTest, TheBonusPaysTheMultiplierItWasPressedAtThoughTheAdComesUpAMomentLater) {
  BuildAds(true);
  ToChoosing();
  // Starting from the highest multiplier makes a drift visible: if the arrow moved on while the ad
  // was loading, the payment would drop from 225 to 150 or 113.
  ASSERT_TRUE(engine.RunUntil([&] { return end->multiTime == 3.0f; }, 120, kFrame));
  ASSERT_EQ(Press(CanvasEnd::kBonusPath), PressOutcome::Pressed);
  ASSERT_EQ(end->multiTime, 3.0f);
  const float x = end->arrow->transform.localPosition.x;
  RunSeconds(0.25);  // the ad takes a moment to come up
  EXPECT_EQ(end->arrow->transform.localPosition.x, x) << "the arrow stopped where it was pressed";
  // On the phone the ad pauses the game until it closes; its answer comes after.
  engine.SetApplicationPaused(platform::PauseReason::FullScreenAd, true);
  ads->FireDisplayed(platform::AdKind::Rewarded, kRewarded);
  RunSeconds(5.0);
  // Both answers arrive while the game is still paused, so the payment has to survive until it
  // resumes.
  ads->FireReward(platform::AdKind::Rewarded, kRewarded);
  ads->FireHidden(platform::AdKind::Rewarded, kRewarded);
  engine.SetApplicationPaused(platform::PauseReason::FullScreenAd, false);
  ASSERT_TRUE(engine.RunUntil([&] { return end->collected(); }, 30, kFrame));
  EXPECT_EQ(end->collectedGold(), 225);
  EXPECT_EQ(data->playerData.coin, kStartGold + 225);
  EXPECT_EQ(Earned(), 1);
}

TEST_F(EndTest, ABonusAdThatEndsWithoutItsRewardLetsTheArrowSwingAgain) {
  testsupport::LogCapture logs;
  BuildAds(true);
  // Both buttons are needed, since after the failed bonus the plain reward is collected with
  // no-thanks.
  ToBothButtons();
  ASSERT_EQ(Press(CanvasEnd::kBonusPath), PressOutcome::Pressed);
  const float x = end->arrow->transform.localPosition.x;
  ads->FireDisplayed(platform::AdKind::Rewarded, kRewarded);
  ads->FireHidden(platform::AdKind::Rewarded, kRewarded);  // closed early
  // The arrow must hold still right up to the end of the waiting time, because a reward may yet
  // come. The 0.2 s below then carry the clock 0.1 s past it.
  RunSeconds(CanvasEnd::kBonusAnswerSeconds - 0.1);
  EXPECT_EQ(end->arrow->transform.localPosition.x, x);
  RunSeconds(0.2);
  EXPECT_FALSE(end->isStop);
  EXPECT_NE(end->arrow->transform.localPosition.x, x);
  EXPECT_TRUE(logs.Contains("the bonus ad paid nothing"));
  ASSERT_EQ(Press(CanvasEnd::kNoThanksPath), PressOutcome::Pressed);
  EXPECT_EQ(end->collectedGold(), kReward);
}

TEST_F(EndTest, TheBonusShowsWhatItPaysFromThePanelsFirstFrame) {
  Open();
  // Stops at the very first frame that shows the panel, so a bonus text filled in one frame late
  // would be caught.
  ASSERT_TRUE(engine.RunUntil([&] { return Shown(CanvasEnd::kMainPath); }, 120, kFrame));
  // Computed from where the arrow stands at this moment, so the text has to agree with its visible
  // position.
  const int shown = static_cast<int>(std::ceil(end->GetXRewardCount() * kReward));
  EXPECT_EQ(end->bonusRwTxt->text, std::to_string(shown));
}

// ---------------------------------------------------------------- while open

TEST_F(EndTest, TheMissingAdIsHeardOnlyWhileTheScreenIsOpen) {
  game::NotificationCenter* bus = game::NotificationCenter::DefaultCenter();
  const std::string name = game::AdsManager::OnRewardedAdNotAvailable;
  // The notification center is shared and may hold other observers, so the test compares with this
  // count and not with zero.
  const size_t before = bus->ObserverCount(name);
  Open();
  EXPECT_EQ(bus->ObserverCount(name), before + 1);
  // The message is expected without a frame in between, so the notification must reach the screen
  // during the post itself.
  bus->PostNotification(nullptr, name);
  EXPECT_EQ(screens->msg->shownText(), "No internet connection");

  screens->CloseCanvas(CanvasID::CanvasEnd);
  EXPECT_EQ(bus->ObserverCount(name), before);
  // The first message needs time to disappear; otherwise its text would still be there and the
  // check after the second post would mean nothing.
  RunSeconds(2.0);
  ASSERT_EQ(screens->msg->shownText(), "");
  bus->PostNotification(nullptr, name);
  EXPECT_EQ(screens->msg->shownText(), "") << "a closed end screen says nothing";

  Open();
  EXPECT_EQ(bus->ObserverCount(name), before + 1) << "registered once again, not twice";
}

struct TimeCase {
  float seconds;
  const char* text;
};
std::ostream& operator<<(std::ostream& out, const TimeCase& c) { return out << c.text << " s"; }

class LevelCompleteTest : public EndTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(LevelCompleteTest, TheTimePlayedIsWrittenAsGeneralDecimalText) {
  // Set before opening, because the event is logged while the screen opens.
  end->timePlayed = GetParam().seconds;
  Open();
  const auto events = analytics->Named("level_complete");
  ASSERT_EQ(events.size(), 1u);
  ASSERT_EQ(events[0].params.size(), 1u);
  EXPECT_EQ(events[0].params[0].name, "timeplayed");
  EXPECT_EQ(events[0].params[0].text(), GetParam().text);
}

// Whole seconds must come without a decimal point, as 60 and 0. The float nearest to 90.1 is not
// exactly 90.1, so that case fails if too many digits are written.
INSTANTIATE_TEST_SUITE_P(Seconds, LevelCompleteTest,
                         ::testing::Values(TimeCase{60.0f, "60"}, TimeCase{25.5f, "25.5"}, TimeCase{0.0f, "0"},
                                           TimeCase{12.25f, "12.25"}, TimeCase{90.1f, "90.1"}));

}  // namespace
