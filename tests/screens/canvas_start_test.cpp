// The start screen: what each open shows, the roll and the count on the game clock, the
// re-roll bought with a rewarded ad, the start of the show and the gold count-up.
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/ui_key_targets.h"

#include "services/ad_controller.h"
#include "tests/screens/start_screen_fixture.h"

namespace {

using game::CanvasStart;

// Stands in for the shopping screen, counting how often it is opened.
class OpenCounter : public game::UICanvas {
 public:
  int opens = 0;
  void OnOpen() override {
    UICanvas::OnOpen();
    ++opens;
  }
};

// Adds a counted gameplay screen to the start-screen fixture, along with helpers to wait for the
// roll and read events. The tests follow one path: a press on start rolls a theme for 2.5 s, the
// switch button then becomes clickable and a count of 4 s runs, and at its end the screen closes,
// the show is counted and the gameplay screen opens. A rewarded ad during the count leads back to
// a new roll.
class CanvasStartTest : public testsupport::StartScreenFixture {
 protected:
  CanvasStartTest() {
    platform::SceneObject* object = engine.CreateObject("CanvasGameplay");
    // Switched off before the component is added, so the gameplay screen begins closed and an open
    // is a real change.
    object->SetActive(false);
    gameplay = object->AddComponent<OpenCounter>();
    uiManager->Register(game::CanvasID::CanvasGameplay, gameplay);
  }

  // Runs the roll out; the game time it ended at.
  double RollEnds() { return TimeWhen([this] { return SwitchClickable(); }, 3.0); }

  float Interval() const { return game::AdController::ins->interInterval; }

  // Returns the first parameter of that name. The bracketed replies for a missing or non-text
  // parameter match no expected value and make the cause readable in a failure.
  std::string Param(const testsupport::RecordedEvent& event, std::string_view name) const {
    for (const auto& p : event.params)
      if (p.name == name) return p.type() == platform::AnalyticsParameter::Type::Text ? p.text() : "<not text>";
    return "<none>";
  }

  OpenCounter* gameplay = nullptr;
};

TEST_F(CanvasStartTest, AFirstStartHidesStylesAndCustomizeAndStartsTheFirstInterstitialDelay) {
  // A daily gift is due, but a player who has never played sees no popup yet.
  data->playerData.firstTimeLogin = Now() - 2 * 86400;
  Open();
  EXPECT_FALSE(Shown(CanvasStart::kStylishButtonPath));
  EXPECT_FALSE(Shown(CanvasStart::kCustomButtonPath));
  EXPECT_TRUE(Shown(CanvasStart::kDailyButtonPath));
  EXPECT_EQ(TextAt(CanvasStart::kThemeTextPath), "THEME");
  EXPECT_EQ(screen->themeIcon->sprite, "theme_random");
  EXPECT_EQ(TextAt(CanvasStart::kGoldTextPath), "500");
  EXPECT_TRUE(Shown(CanvasStart::kStartButtonPath));
  EXPECT_FALSE(Shown(CanvasStart::kSwitchThemeButtonPath));
  EXPECT_FALSE(Shown(CanvasStart::kCountDownTextPath));
  EXPECT_EQ(screen->countDown, CanvasStart::kIdleCountDown);
  // This line is logged when the popup's day is looked at, so its absence shows that a player with
  // no show behind them never gets that far.
  EXPECT_FALSE(logs.Contains("curruur: "));

  PressStart();
  EXPECT_EQ(Events("checkpoint_02"), 1);
  EXPECT_NEAR(Interval(), kFirstInterDelay, 0.05);
  EXPECT_FALSE(Shown(CanvasStart::kStartButtonPath));
  EXPECT_TRUE(Shown(CanvasStart::kSwitchThemeButtonPath));
  EXPECT_FALSE(SwitchClickable());
  // The button is visible but locked while the theme rolls, which gives a different outcome from
  // pressing a hidden one.
  EXPECT_EQ(Press(CanvasStart::kSwitchThemeButtonPath), platform::PressOutcome::NotInteractable);
}

TEST_F(CanvasStartTest, LaterStartsOnlyLowerTheInterstitialCountdown) {
  data->playerData.playTime = 3;
  struct Case {
    float before, after;
  };
  // The start takes the smaller of the running interval and kLongInter: 100000 comes down to it,
  // 10 stays 10, and -3 stays negative, so an interstitial already due is not put off.
  for (const Case c : {Case{100000.0f, kLongInter}, Case{kLongInter, kLongInter}, Case{10.0f, 10.0f},
                       Case{-3.0f, -3.0f}}) {
    SCOPED_TRACE(c.before);
    Open();
    game::AdController::ins->interInterval = c.before;
    PressStart();
    EXPECT_NEAR(Interval(), c.after, 0.05);
  }
  EXPECT_EQ(Events("checkpoint_02"), 0);
}

TEST_F(CanvasStartTest, EntryButtonsShowByTheProfile) {
  struct Case {
    int playTime, dailyRwCount, onlineRwCount;
    bool styles, daily, online;
  };
  // The values sit on both sides of each limit: styles show from a playTime of 1, the daily button
  // up to a count of 6 and not at 7, the online button up to 20 and not at 21.
  for (const Case c : {Case{0, 0, 2, false, true, true}, Case{1, 6, 20, true, true, true},
                       Case{4, 7, 21, true, false, false}, Case{9, 8, 40, true, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.playTime << " " << c.dailyRwCount << " " << c.onlineRwCount);
    data->playerData.playTime = c.playTime;
    data->playerData.dailyRwCount = c.dailyRwCount;
    data->playerData.onlineRwCount = c.onlineRwCount;
    Open();
    EXPECT_EQ(Shown(CanvasStart::kStylishButtonPath), c.styles);
    EXPECT_EQ(Shown(CanvasStart::kCustomButtonPath), c.styles);
    EXPECT_EQ(Shown(CanvasStart::kDailyButtonPath), c.daily);
    EXPECT_EQ(Shown(CanvasStart::kOnlineButtonPath), c.online);
    EXPECT_TRUE(Shown(CanvasStart::kSettingButtonPath));
    EXPECT_TRUE(Shown(CanvasStart::kInventoryButtonPath));
  }
}

TEST_F(CanvasStartTest, TheDailyPopupDayIsTakenOncePerDayCountedFromTheFirstLogin) {
  game::PlayerData& profile = data->playerData;
  profile.playTime = 2;
  profile.dailyRwCount = 1;  // day 1's gift opened 50 s ago
  // 86450 s since the first login are one full day and 50 s, which makes this day 1. One gift has
  // been claimed, so the second, open from day 1, is due.
  profile.firstTimeLogin = Now() - 86400 - 50;
  const int savesBefore = store->saves;
  Open();
  EXPECT_EQ(logs.Count(platform::log::Level::Info, "curruur: 1"), 1);
  // The second log line carries the day stored before this one and is written only when a day is
  // taken: 0 here, 1 on the following day.
  EXPECT_EQ(logs.Count(platform::log::Level::Info, "fuuture: 0"), 1);
  EXPECT_EQ(profile.loginDay, 1);
  EXPECT_EQ(store->saves, savesBefore + 1);

  // The same day: the day is read again, but taken no more; the dot stays while unclaimed.
  clock->Advance(3600);
  // An hour later it is still day 1 and equal to the stored loginDay, so there is no second save
  // and no second "fuuture" line.
  Open();
  EXPECT_EQ(logs.Count(platform::log::Level::Info, "curruur: 1"), 2);
  EXPECT_EQ(logs.Count(platform::log::Level::Info, "fuuture: "), 1);
  EXPECT_EQ(store->saves, savesBefore + 1);
  EXPECT_TRUE(Shown(CanvasStart::kDailyDotPath));

  // The next day it is taken again.
  clock->Advance(86400);
  // 86450 + 3600 + 86400 = 176450 s, a little over two days, so the day is now 2 and differs from
  // the stored 1.
  Open();
  EXPECT_EQ(logs.Count(platform::log::Level::Info, "curruur: 2"), 1);
  EXPECT_EQ(logs.Count(platform::log::Level::Info, "fuuture: 1"), 1);
  EXPECT_EQ(profile.loginDay, 2);
}

TEST_F(CanvasStartTest, NoDailyPopupDayWhileTheNextGiftIsNotOpen) {
  game::PlayerData& profile = data->playerData;
  profile.playTime = 2;
  profile.dailyRwCount = 2;  // day 2 opens tomorrow
  // Day 1 again, but with two gifts claimed the next one needs day 2, still 86350 s away.
  profile.firstTimeLogin = Now() - 86400 - 50;
  Open();
  EXPECT_FALSE(logs.Contains("curruur: "));
  EXPECT_EQ(profile.loginDay, 0);
  EXPECT_FALSE(Shown(CanvasStart::kDailyDotPath));
}

TEST_F(CanvasStartTest, TheGiftRemindersFollowTheClockEveryFrame) {
  game::PlayerData& profile = data->playerData;
  profile.firstTimeLogin = Now() - 100;
  profile.dailyRwCount = 0;
  profile.onlineRwTrack = Now();
  // With two online gifts taken the wait for the next is two minutes, counted from onlineRwTrack.
  profile.onlineRwCount = 2;
  Open();
  EXPECT_TRUE(Shown(CanvasStart::kDailyDotPath));
  EXPECT_FALSE(Shown(CanvasStart::kOnlineDotPath));
  EXPECT_EQ(TextAt(CanvasStart::kOnlineCountDownPath), "02:00");

  profile.dailyRwCount = 1;  // claimed: the next one opens a day after the first login
  // 120 - 13 = 107 s left, shown as 01:47. The screen is not opened again; a single frame has to
  // bring the labels up to date.
  clock->Advance(13);
  engine.Step(kFrame);
  EXPECT_FALSE(Shown(CanvasStart::kDailyDotPath));
  EXPECT_EQ(TextAt(CanvasStart::kOnlineCountDownPath), "01:47");

  // 13 + 107 = 120 s, the full wait. The gift opens only once more than that has passed, so the
  // label reads 00:00 for this moment and the dot waits for the next second.
  clock->Advance(107);  // exactly due is not yet due
  engine.Step(kFrame);
  EXPECT_TRUE(Shown(CanvasStart::kOnlineCountDownPath));
  EXPECT_EQ(TextAt(CanvasStart::kOnlineCountDownPath), "00:00");
  EXPECT_FALSE(Shown(CanvasStart::kOnlineDotPath));

  clock->Advance(1);
  engine.Step(kFrame);
  EXPECT_TRUE(Shown(CanvasStart::kOnlineDotPath));
  EXPECT_FALSE(Shown(CanvasStart::kOnlineCountDownPath));
}

// The 1000 stars would be reason enough for a dot if there were a style to spend them on; with no
// list the screen must cope and keep it hidden.
TEST_F(CanvasStartTest, TheStylishDotStaysHiddenWithoutAStyleList) {
  data->playerData.playTime = 5;
  data->playerData.starEarn = 1000;
  Open();
  EXPECT_TRUE(Shown(CanvasStart::kStylishButtonPath));
  EXPECT_FALSE(Shown(CanvasStart::kStylishDotPath));
}

TEST_F(CanvasStartTest, TheOfflineIndicatorShowsOnlyWhenSwitchedOnAndOffline) {
  struct Case {
    bool switchedOn, reachable, shown;
  };
  // All four combinations are tried, because the indicator needs both the remote switch and a lost
  // connection.
  for (const Case c : {Case{false, false, false}, Case{false, true, false}, Case{true, true, false},
                       Case{true, false, true}}) {
    SCOPED_TRACE(testing::Message() << c.switchedOn << c.reachable);
    remote.offline_play_on_off = c.switchedOn;
    network->SetReachable(c.reachable);
    Open();
    EXPECT_EQ(Shown(CanvasStart::kWifiPath), c.shown);
  }
}

TEST_F(CanvasStartTest, TheRollTakesTwoAndAHalfSecondsThenTheCountFourOnTheGameClock) {
  Open();
  const double rollStart = PressStart();
  std::set<std::string> seen;
  // The condition is asked again as the frames go by, so it doubles as a recorder: every name seen
  // on the way goes into the set, and the roll is over when the switch button can be clicked.
  const double rollEnd = TimeWhen(
      [&] {
        seen.insert(TextAt(CanvasStart::kThemeTextPath));
        return SwitchClickable();
      },
      3.0);
  ASSERT_GT(rollEnd, 0);
  // The roll may not end early and may run over by less than one frame; the 1e-9 only absorbs
  // rounding in the summed frame times.
  EXPECT_GE(rollEnd - rollStart, 2.5 - 1e-9);
  EXPECT_LT(rollEnd - rollStart, 2.5 + kFrame + 1e-9);
  EXPECT_GT(seen.size(), 3u) << "the names flicker through the themes";
  EXPECT_EQ(seen.count("THEME"), 0u) << "the first name shows as the roll starts";

  const game::ThemePool chosen = map->currentTheme.theme;
  EXPECT_EQ(TextAt(CanvasStart::kThemeTextPath), CanvasStart::ThemeDisplayName(chosen));
  // The icon goes by the plain enum name, whereas the label uses the display name, which may have
  // spaces added.
  EXPECT_EQ(screen->themeIcon->sprite, "theme_" + std::string(game::EnumName(chosen)));
  EXPECT_TRUE(screen->isChoseTheme);
  EXPECT_FLOAT_EQ(screen->countDown, 4.0f);
  EXPECT_TRUE(screen->anim->enabled());
  EXPECT_EQ(screen->anim->currentState(), CanvasStart::kCountDownState);
  EXPECT_TRUE(Shown(CanvasStart::kCountDownTextPath));
  EXPECT_EQ(TextAt(CanvasStart::kCountDownTextPath), "3");

  struct Beat {
    double at;
    const char* text;
  };
  // The text changes 0.9, 1.9, 2.9 and 3.9 s after the roll, and each pair looks 0.05 s before and
  // after one change. The last tenth of a second has no text, while the screen is still open.
  for (const Beat b : {Beat{0.85, "3"}, Beat{0.95, "2"}, Beat{1.85, "2"}, Beat{1.95, "1"}, Beat{2.85, "1"},
                       Beat{2.95, "GO"}, Beat{3.85, "GO"}, Beat{3.95, ""}}) {
    RunTo(rollEnd + b.at);
    EXPECT_EQ(TextAt(CanvasStart::kCountDownTextPath), b.text) << "at " << b.at;
    EXPECT_TRUE(screen->isOpen()) << "at " << b.at;
  }
  EXPECT_FALSE(screen->anim->enabled());
  const double showStart = TimeWhen([this] { return !screen->isOpen(); }, 1.0);
  ASSERT_GT(showStart, 0);
  EXPECT_NEAR(showStart - rollEnd, 4.0, kFrame + 1e-6);
  EXPECT_EQ(map->currentTheme.theme, chosen);
}

TEST_F(CanvasStartTest, TheRollAndTheCountKeepTheirTimesAtAFrameRateThatDoesNotDivideThem) {
  constexpr double kSlowFrame = 1.0 / 45.0;  // 0.05 s is 2.25 of these frames
  // The fixture's TimeWhen steps by the usual frame, so this test needs its own loop at the slow
  // one. It gives up after 1000 frames, about 22 s, and then returns the time reached, which the
  // bounds below reject.
  auto timeWhen = [this](const std::function<bool()>& done) {
    for (int i = 0; i < 1000 && !done(); ++i) engine.Step(kSlowFrame);
    return engine.time().time;
  };
  Open();
  const double rollStart = PressStart();
  const double rollEnd = timeWhen([this] { return SwitchClickable(); });
  EXPECT_GE(rollEnd - rollStart, 2.5 - 1e-9);
  // Rounding each 0.05 s wait up to three whole frames would stretch 2.5 s to 3.33 s. Allowing one
  // frame for the whole roll means the remainders have to be carried over from wait to wait.
  EXPECT_LT(rollEnd - rollStart, 2.5 + kSlowFrame + 1e-9);
  const double go = timeWhen([this] { return TextAt(CanvasStart::kCountDownTextPath) == "GO"; });
  EXPECT_GE(go - rollEnd, 2.9 - 1e-9);
  EXPECT_LT(go - rollEnd, 2.9 + kSlowFrame + 1e-9);
  const double showStart = timeWhen([this] { return !screen->isOpen(); });
  EXPECT_GE(showStart - rollEnd, 4.0 - 1e-6);
  EXPECT_LT(showStart - rollEnd, 4.0 + kSlowFrame + 1e-6);
}

TEST_F(CanvasStartTest, StartPutsThePlayerAtTheStartAndTheCameraBehindIt) {
  Open();
  platform::SceneObject& body = player->gameObject();
  // The body is moved and turned, and the model inside it is given a turn of its own, so that the
  // start must reset both and not just the outer object.
  body.SetWorldPosition({-6.0f, 0.0f, 5.0f});
  body.SetEulerAngles({0.0f, 120.0f, 0.0f});
  player->model->SetEulerAngles({0.0f, 40.0f, 0.0f});
  engine.Step(kFrame);
  PressStart();

  const glm::vec3 at = body.WorldPosition();
  EXPECT_NEAR(at.x, 3.0f, 0.01f);
  EXPECT_NEAR(at.z, -2.0f, 0.01f);
  // glm's constructor takes w first, so (1, 0, 0, 0) is no rotation at all and the angle to it is
  // how far the body is still turned.
  EXPECT_LT(platform::AngleBetween(body.WorldRotation(), glm::quat(1, 0, 0, 0)), 0.01f);
  EXPECT_LT(platform::AngleBetween(player->model->WorldRotation(), glm::quat(1, 0, 0, 0)), 0.01f);
  EXPECT_FALSE(uiManager->moveJoystick->activeSelf());
  EXPECT_FALSE(uiManager->rotJoystick->activeSelf());
  EXPECT_EQ(rig->view(), game::CameraController::View::Shopping);
  EXPECT_EQ(rig->camHolder->parent(), &body);
  EXPECT_FALSE(screen->startCou.empty()) << "the shop is stocked while the theme rolls";
}

TEST_F(CanvasStartTest, WhenTheCountEndsTheShowBeginsAndTheDoorOpensOnTheShop) {
  data->playerData.coin = 730;
  Open();
  PressStart();
  // Roll and count take 6.5 s together; the limit of 8 s leaves some room, and a value of zero or
  // less means the show never began.
  const double begun = TimeWhen([this] { return !screen->isOpen(); }, 8.0);
  ASSERT_GT(begun, 0);
  EXPECT_TRUE(uiManager->moveJoystick->activeSelf());
  EXPECT_TRUE(uiManager->rotJoystick->activeSelf());
  EXPECT_EQ(gameplay->opens, 1);
  EXPECT_EQ(data->playerData.playTime, 1);
  const auto starts = analytics->Named("level_start");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(Param(starts[0], "curent_gold"), "730");
  EXPECT_EQ(Events("checkpoint_12"), 0) << "checkpoint 12 closes the second start, not the first";
  EXPECT_FALSE(rival->isActive);

  // The rivals are held back for one second after the show begins, so the player gets into the
  // shop first.
  const double released = TimeWhen([this] { return rival->isActive; }, 1.5);
  ASSERT_GT(released, 0);
  EXPECT_NEAR(released - begun, 1.0, kFrame + 1e-6);
  // Opening lifts the door to a height of 4 and leaves it otherwise where it was, as the unchanged
  // x shows.
  EXPECT_FLOAT_EQ(door->transform.localPosition.y, 4.0f);
  EXPECT_FLOAT_EQ(door->transform.localPosition.x, game::MapManager::kDoorClosed.x);
}

TEST_F(CanvasStartTest, AShowCountAtItsLimitStaysThere) {
  // One more show would overflow the signed counter, so the closing must leave it where it is. The
  // gold stands at its limit too, and has to reach the event as text with all its digits.
  data->playerData.playTime = std::numeric_limits<int32_t>::max();
  data->playerData.coin = std::numeric_limits<int32_t>::max();
  Open();
  PressStart();
  ASSERT_GT(TimeWhen([this] { return !screen->isOpen(); }, 8.0), 0);
  EXPECT_EQ(data->playerData.playTime, std::numeric_limits<int32_t>::max());
  const auto starts = analytics->Named("level_start");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(Param(starts[0], "curent_gold"), std::to_string(std::numeric_limits<int32_t>::max()));
}

TEST_F(CanvasStartTest, ARerollDuringTheCountStopsItAndTheShowStartsFourSecondsAfterTheNewRoll) {
  Open();
  PressStart();
  const double firstRollEnd = RollEnds();
  // One second into the count the label reads 2, since it changes at 0.9 s; the re-roll therefore
  // breaks into a count that is visibly running.
  RunTo(firstRollEnd + 1.0);
  ASSERT_EQ(TextAt(CanvasStart::kCountDownTextPath), "2");
  EXPECT_EQ(Press(CanvasStart::kSwitchThemeButtonPath), platform::PressOutcome::Pressed);
  EXPECT_EQ(Events("switch_theme"), 1);
  // The ad is not shown within the press itself, so a few frames are allowed for it to come up.
  ASSERT_TRUE(engine.RunUntil([this] { return ads->Count("Show rewarded") == 1; }, 10));

  // Set halfway by hand, because the door is shut at this point and closing it again would leave
  // nothing to see.
  door->transform.localPosition.y = 2.0f;  // a new stocking closes the door again
  EarnReward();
  // The partner event is sent in the frame that handles the reward, which makes it the starting
  // time of the new roll.
  const double reroll = TimeWhen([this] { return partner->Count("af_rewarded_ad_completed") == 1; }, 1.0);
  ASSERT_GT(reroll, 0);
  EXPECT_EQ(TextAt(CanvasStart::kCountDownTextPath), "");
  EXPECT_FALSE(screen->isChoseTheme);
  EXPECT_FALSE(SwitchClickable());
  EXPECT_FALSE(screen->anim->enabled());
  EXPECT_TRUE(logs.Contains("Send completed event 1"));
  EXPECT_TRUE(logs.Contains("Send completed event 2"));
  EXPECT_FLOAT_EQ(door->transform.localPosition.y, 0.0f);

  const double secondRollEnd = RollEnds();
  ASSERT_GT(secondRollEnd, 0);
  EXPECT_NEAR(secondRollEnd - reroll, 2.5, kFrame + 1e-6);
  EXPECT_EQ(TextAt(CanvasStart::kCountDownTextPath), "3");
  // The old count would have ended at firstRollEnd + 4; only the new one counts.
  RunTo(firstRollEnd + 4.2);
  // The new roll ends about 3.5 s after the first one did and its count about 7.5 s after, so at
  // 4.2 s only a leftover of the old count could have closed the screen.
  EXPECT_TRUE(screen->isOpen());
  const double showStart = TimeWhen([this] { return !screen->isOpen(); }, 5.0);
  ASSERT_GT(showStart, 0);
  EXPECT_NEAR(showStart - secondRollEnd, 4.0, kFrame + 1e-6);
  EXPECT_EQ(data->playerData.playTime, 1);
  EXPECT_EQ(gameplay->opens, 1);
}

TEST_F(CanvasStartTest, ARerollEarnedAfterTheShowBeganChangesNothing) {
  Open();
  PressStart();
  // Two seconds of the count remain at the press, and nothing pauses the game here, so the show
  // begins before the reward arrives.
  RunTo(RollEnds() + 2.0);
  EXPECT_EQ(Press(CanvasStart::kSwitchThemeButtonPath), platform::PressOutcome::Pressed);
  ASSERT_GT(TimeWhen([this] { return !screen->isOpen(); }, 3.0), 0) << "the count runs on while the ad shows";
  // Theme and label are noted after the show has begun, to be compared once the late reward has
  // had its chance.
  const game::ThemePool theme = map->currentTheme.theme;
  const std::string shown = TextAt(CanvasStart::kThemeTextPath);

  EarnReward();
  // Longer than a whole roll, so a re-roll wrongly started would have finished by now and shown in
  // the theme, the door or the partner events.
  RunFor(4.0);
  EXPECT_EQ(partner->Count("af_rewarded_ad_completed"), 0);
  EXPECT_FALSE(logs.Contains("Send completed event"));
  EXPECT_FALSE(screen->isOpen());
  EXPECT_FALSE(map->setupRunning());
  EXPECT_FLOAT_EQ(door->transform.localPosition.y, 4.0f) << "no new stocking closed the door";
  EXPECT_EQ(map->currentTheme.theme, theme);
  EXPECT_EQ(TextAt(CanvasStart::kThemeTextPath), shown);
  EXPECT_EQ(data->playerData.playTime, 1);
  EXPECT_EQ(gameplay->opens, 1);
}

TEST_F(CanvasStartTest, ARerollWhoseAdPausesTheGameIsEarnedBeforeTheCountEnds) {
  Open();
  PressStart();
  const double rollEnd = RollEnds();
  // Half a second of the count is left, and the ad takes a quarter of it to come up. Only the
  // pause keeps the show from starting under the ad.
  RunTo(rollEnd + 3.5);
  ASSERT_EQ(Press(CanvasStart::kSwitchThemeButtonPath), platform::PressOutcome::Pressed);
  RunFor(0.25);  // the ad comes up, and holds the game until it closes
  engine.SetApplicationPaused(platform::PauseReason::FullScreenAd, true);
  ads->FireDisplayed(platform::AdKind::Rewarded, kRewarded);
  // These frames pass without game time moving on; five seconds would otherwise run the remaining
  // count out many times over.
  engine.RunFrames(300, kFrame);  // five seconds of the ad
  EXPECT_TRUE(screen->isOpen()) << "the count stood still under the ad";
  // The reward arrives while the ad still covers the game and is acted on after the pause ends,
  // when the count has not yet run out.
  EarnReward();
  ads->FireHidden(platform::AdKind::Rewarded, kRewarded);
  engine.SetApplicationPaused(platform::PauseReason::FullScreenAd, false);
  const double reroll = TimeWhen([this] { return partner->Count("af_rewarded_ad_completed") == 1; }, 1.0);
  ASSERT_GT(reroll, 0) << "the re-roll was earned";
  EXPECT_TRUE(screen->isOpen());
  EXPECT_FALSE(logs.Contains("earned after the show began"));
  const double secondRollEnd = RollEnds();
  EXPECT_NEAR(secondRollEnd - reroll, 2.5, kFrame + 1e-6);
}

TEST_F(CanvasStartTest, ASecondRewardDuringTheNewRollChangesNothing) {
  Open();
  PressStart();
  RunTo(RollEnds() + 1.0);
  ASSERT_EQ(Press(CanvasStart::kSwitchThemeButtonPath), platform::PressOutcome::Pressed);
  EarnReward();
  const double reroll = TimeWhen([this] { return partner->Count("af_rewarded_ad_completed") == 1; }, 1.0);
  ASSERT_GT(reroll, 0);
  // One second into the 2.5 s roll, so a roll begun afresh would end a second late and miss the
  // time checked at the end.
  RunFor(1.0);
  ASSERT_FALSE(screen->isChoseTheme) << "rolling";
  const game::ThemePool rolled = map->currentTheme.theme;
  // A second ad's reward lands while the new theme rolls (the button is not clickable now,
  // so it was asked for before).
  screen->OnClickSwitchTheme();
  // The handler was called directly because the locked button would refuse the press. Its reward
  // must be dropped: no second partner event, the same theme and the same end of the roll.
  EarnReward();
  RunFor(0.2);
  EXPECT_EQ(partner->Count("af_rewarded_ad_completed"), 1);
  EXPECT_EQ(map->currentTheme.theme, rolled);
  const double secondRollEnd = RollEnds();
  EXPECT_NEAR(secondRollEnd - reroll, 2.5, kFrame + 1e-6) << "the roll ran on, not again from its start";
}

TEST_F(CanvasStartTest, TheShowBeginsOnlyOnceTheCountHasDroppedBelowZero) {
  // At frames of exactly half a second the count stands at zero after four seconds; the
  // show begins at the frame after.
  constexpr double kHalf = 0.5;
  auto timeWhen = [this](const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); ++i) engine.Step(kHalf);
    return engine.time().time;
  };
  Open();
  PressStart();
  const double rollEnd = timeWhen([this] { return SwitchClickable(); });
  const double showStart = timeWhen([this] { return !screen->isOpen(); });
  // Eight frames of 0.5 s bring the count from 4 to exactly zero, and the ninth takes it below.
  // Multiples of a half have no rounding error in binary, so the comparison can be exact.
  EXPECT_DOUBLE_EQ(showStart - rollEnd, 4.5);
}

TEST_F(CanvasStartTest, TheBackKeyAsksBeforeTheGameIsLeft) {
  Open();
  ASSERT_TRUE(platform::BackKeyQuits(engine)) << "the start screen lets the back key leave";
  // A request to quit only opens the question; quitRequested turns true through the yes button
  // alone.
  engine.AskToQuit();
  EXPECT_FALSE(engine.quitRequested()) << "asked, not gone";
  EXPECT_TRUE(Shown(CanvasStart::kQuitPopupPath));
  // While the question is up the back key is bound to its no button, so pressing the key twice
  // brings the player back to the start screen.
  EXPECT_EQ(platform::FindKeyboardButton(engine, platform::KeyboardRole::Back),
            platform::FindWidget<platform::Button>(engine, CanvasStart::kQuitNoPath))
      << "the back key again says no";
  EXPECT_NE(Press(CanvasStart::kStartButtonPath), platform::PressOutcome::Pressed) << "the question covers the screen";
  ASSERT_EQ(Press(CanvasStart::kQuitNoPath), platform::PressOutcome::Pressed);
  EXPECT_FALSE(Shown(CanvasStart::kQuitPopupPath));
  EXPECT_FALSE(engine.quitRequested());

  engine.AskToQuit();
  ASSERT_EQ(Press(CanvasStart::kQuitYesPath), platform::PressOutcome::Pressed);
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(CanvasStartTest, WithNoAdThePlayerHearsOfItAndTheCountRunsOn) {
  // Without a loaded ad the press has to end in a message, and the theme already chosen must stay
  // as it is.
  ads->SetReady(platform::AdKind::Rewarded, kRewarded, false);
  Open();
  PressStart();
  const double rollEnd = RollEnds();
  RunTo(rollEnd + 1.5);
  EXPECT_EQ(Press(CanvasStart::kSwitchThemeButtonPath), platform::PressOutcome::Pressed);
  engine.Step(kFrame);
  EXPECT_EQ(ui->Count("msg No internet connection"), 1);
  EXPECT_TRUE(screen->isChoseTheme);
  // The press came 1.5 s into the count. The show still starts at 4 s, so the failed request
  // neither stopped the count nor set it back.
  const double showStart = TimeWhen([this] { return !screen->isOpen(); }, 3.0);
  EXPECT_NEAR(showStart - rollEnd, 4.0, kFrame + 1e-6);
}

TEST_F(CanvasStartTest, AnOpenInTheMiddleOfARollStartsIdle) {
  Open();
  PressStart();
  RunFor(1.0);
  Open();
  EXPECT_EQ(TextAt(CanvasStart::kThemeTextPath), "THEME");
  EXPECT_TRUE(Shown(CanvasStart::kStartButtonPath));
  EXPECT_FALSE(Shown(CanvasStart::kSwitchThemeButtonPath));
  // A roll and a count left running would need 6.5 s at most; after 8 s they would have closed the
  // screen and counted a show.
  RunFor(8.0);
  EXPECT_TRUE(screen->isOpen());
  EXPECT_FALSE(screen->isChoseTheme);
  EXPECT_EQ(TextAt(CanvasStart::kThemeTextPath), "THEME");
  EXPECT_EQ(data->playerData.playTime, 0);
}

TEST_F(CanvasStartTest, ClosingCountsTheShowAndMarksTheMilestones) {
  struct Case {
    int playTime;
    const char* checkpoint;  // or empty
  };
  // The milestone goes by the shows counted before this close: 1 gives checkpoint_12 as the second
  // show starts. 0, 2 and 21 are neighbours that must give none.
  const std::vector<Case> cases = {{0, ""},   {1, "checkpoint_12"}, {2, ""},  {3, "checkpoint_13"},
                                   {5, "checkpoint_14"}, {10, "checkpoint_15"}, {15, "checkpoint_16"},
                                   {20, "checkpoint_17"}, {21, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playTime);
    data->playerData.playTime = c.playTime;
    Open();
    // Events pile up over the cases, so the number so far marks where this case's own events
    // begin.
    const size_t eventsBefore = analytics->events().size();
    const int savesBefore = store->saves;
    uiManager->CloseCanvas(game::CanvasID::CanvasStart);
    EXPECT_FALSE(screen->isOpen());
    EXPECT_EQ(data->playerData.playTime, c.playTime + 1);
    EXPECT_EQ(store->saves, savesBefore + 1);
    std::vector<std::string> names;
    const auto events = analytics->events();
    for (size_t i = eventsBefore; i < events.size(); ++i) names.push_back(events[i].name);
    std::vector<std::string> expected;
    // The lists are compared in order: the checkpoint is logged first and level_start after it.
    if (*c.checkpoint) expected.push_back(c.checkpoint);
    expected.push_back("level_start");
    EXPECT_EQ(names, expected);
  }
}

TEST_F(CanvasStartTest, TheStarsOfTheLastShowFlyThreeSecondsAfterTheOpen) {
  platform::SceneObject* canvas = engine.CreateObject("Effects");
  canvas->AddComponent<platform::Canvas>();
  canvas->AddComponent<platform::RectLayout>()->Stretch();
  platform::SceneObject* holder = engine.CreateObject("Holder", canvas);
  holder->AddComponent<platform::RectLayout>()->Stretch();
  feeling->efxHolder = holder;
  // Counts only active children, because stars that have landed go back to a pool and stay under
  // the holder switched off.
  auto flying = [holder] {
    size_t n = 0;
    for (size_t i = 0; i < holder->childCount(); ++i) n += holder->GetChild(i)->activeSelf();
    return n;
  };
  data->playerData.playTime = 1;
  player->starGet = 4;

  Open();
  // 2.9 s and 3.1 s after the open lie on either side of the three-second delay; four stars then
  // match the player's starGet.
  RunFor(2.9);
  EXPECT_EQ(flying(), 0u);
  RunFor(0.2);
  EXPECT_EQ(flying(), 4u);

  // Closed before its time, the screen sends none.
  Open();
  RunFor(10.0);  // the first flight lands and goes back to the pool
  ASSERT_EQ(flying(), 0u);
  // Closed one second after opening, the screen has two seconds of the delay left. The further
  // three seconds prove that the wait ended with the screen.
  Open();
  RunFor(1.0);
  uiManager->CloseCanvas(game::CanvasID::CanvasStart);
  RunFor(3.0);
  EXPECT_EQ(flying(), 0u);
}

TEST_F(CanvasStartTest, TheSideButtonsClickAndReportTheirPresses) {
  data->playerData.playTime = 2;
  Open();
  struct Case {
    const char* path;
    const char* event;  // or empty
  };
  for (const Case c : {Case{CanvasStart::kDailyButtonPath, "dailyRW_click"},
                       Case{CanvasStart::kOnlineButtonPath, "onlineRW_click"},
                       Case{CanvasStart::kInventoryButtonPath, "inventory_click"},
                       Case{CanvasStart::kSettingButtonPath, ""}, Case{CanvasStart::kStylishButtonPath, ""},
                       Case{CanvasStart::kCustomButtonPath, ""}}) {
    SCOPED_TRACE(c.path);
    const int clicks = Sounds(feeling->clickSound);
    const size_t events = analytics->events().size();
    EXPECT_EQ(Press(c.path), platform::PressOutcome::Pressed);
    EXPECT_EQ(Sounds(feeling->clickSound), clicks + 1);
    // A button with an event must log it exactly once. For one without, the total has to stay the
    // same, so a stray event of whatever name would fail.
    if (*c.event) EXPECT_EQ(Events(c.event), 1);
    else EXPECT_EQ(analytics->events().size(), events);
  }
}

TEST_F(CanvasStartTest, GettingGoldPaysAtOnceAndCountsUpToTheTrueTotal) {
  struct Case {
    int value;
    int step;  // per counted step
  };
  // The step is a fiftieth of the value in whole numbers: 150 / 50 = 3, 100 / 50 = 2, and 7 / 50 =
  // 0. With 7 the label stands still at 500 until it goes to 507 at the end.
  for (const Case c : {Case{150, 3}, Case{100, 2}, Case{7, 0}}) {
    SCOPED_TRACE(c.value);
    data->playerData.coin = 500;
    Open();
    const int savesBefore = store->saves;
    const size_t earnedBefore = analytics->Named(platform::AnalyticsService::kEventEarnVirtualCurrency).size();
    const int chimes = Sounds(feeling->addGoldSound);
    // The routine runs up to its first wait inside this call, so gold, save and event are checked
    // before any frame passes. Only the label follows later, and a closed game would lose nothing.
    screen->StartRoutine(screen->ie_GetGold(c.value));
    EXPECT_EQ(data->playerData.coin, 500 + c.value);
    EXPECT_EQ(store->saves, savesBefore + 1);
    const auto earned = analytics->Named(platform::AnalyticsService::kEventEarnVirtualCurrency);
    ASSERT_EQ(earned.size(), earnedBefore + 1);
    EXPECT_EQ(Param(earned.back(), "source"), "End_Reward");

    RunFor(0.95);
    EXPECT_EQ(TextAt(CanvasStart::kGoldTextPath), "500") << "the count waits a second";
    std::vector<int> shown;
    const double end = TimeWhen(
        [&] {
          const int now = std::stoi(TextAt(CanvasStart::kGoldTextPath));
          // Only changes are recorded, so the list holds the distinct numbers in the order the
          // player sees them, however many frames each one stays.
          if (shown.empty() || shown.back() != now) shown.push_back(now);
          return now == 500 + c.value && c.value > 0;
        },
        2.0);
    ASSERT_GT(end, 0);
    // The last change is left out, because it sets the label to the true total and may differ from
    // the step. For 7 there are just two entries and nothing to compare.
    for (size_t i = 1; i + 1 < shown.size(); ++i) EXPECT_EQ(shown[i] - shown[i - 1], c.step) << "step " << i;
    EXPECT_EQ(shown.back(), 500 + c.value);
    // 500, fifty counted steps and a possible last correction make 52 at most.
    EXPECT_LE(shown.size(), 52u);
    EXPECT_EQ(Sounds(feeling->addGoldSound), chimes + 10);
  }
}

TEST(ThemeDisplayName, ASpaceGoesBetweenALowerAndAnUpperCaseLetter) {
  struct Case {
    const char* name;
    const char* shown;
  };
  // A space goes in only where a small letter is directly followed by a capital: "aBcDe" gets two.
  // A run of capitals gets none, and in "Sport2Go" the digit stands between the two letters.
  for (const Case c : {Case{"Modern", "Modern"}, Case{"HolidayBeach", "Holiday Beach"}, Case{"aBcDe", "a Bc De"},
                       Case{"ABC", "ABC"}, Case{"Sport2Go", "Sport2Go"}, Case{"", ""}, Case{"x", "x"}})
    EXPECT_EQ(CanvasStart::SpacedName(c.name), c.shown) << c.name;
  EXPECT_EQ(CanvasStart::ThemeDisplayName(game::ThemePool::Universe), "Universe");
}

}  // namespace

// While the start screen is open the player's body turns to face the camera and the rivals'
// labels are hidden (none pokes in cut off at the window's edge); closing it turns the body
// back the way it faced and shows the labels again.
TEST_F(CanvasStartTest, ThePlayerFacesTheCameraWhileTheScreenIsOpen) {
  platform::SceneObject* body = player->model.get();
  ASSERT_NE(body, nullptr);
  const glm::quat before = body->WorldRotation();
  // The rig stands on the player with the camera 3.5 up and 5 back, which gives a known direction
  // for the body to turn to.
  rig->camHolder->transform.localPosition = player->gameObject().WorldPosition();
  rig->cam->gameObject().transform.localPosition = {0.0f, 3.5f, -5.0f};
  Open();
  RunFor(1.0);
  EXPECT_TRUE(player->facingCamera());
  glm::vec3 toward = rig->cam->gameObject().WorldPosition() - body->WorldPosition();
  // The body turns about the upright axis only, so height has to be left out. With the camera 3.5
  // up and 5 away the dot product would be about 0.82 even for a body turned perfectly.
  toward.y = 0.0f;
  EXPECT_GT(glm::dot(glm::normalize(toward), body->Forward()), 0.99f);
  EXPECT_FALSE(rival->textHolder->activeSelf());

  uiManager->CloseCanvas(game::CanvasID::CanvasStart);
  engine.Step(kFrame);
  EXPECT_FALSE(player->facingCamera());
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped; a value near 1 means the old facing is back.
  EXPECT_GT(std::abs(glm::dot(body->WorldRotation(), before)), 0.9999f) << "back the way it faced";
  EXPECT_TRUE(rival->textHolder->activeSelf());
}
