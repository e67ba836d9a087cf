// The daily and online gifts over the start screen, on the fixture's calendar clock: a week
// of days and the ten online gifts, each claimed once for an ad and paid once; what the
// cards show when; a wait that a restart sends back to its start; no claim past the tenth
// gift; a gift claimed while the start screen is away still pays; no claim offline.
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalog/content_rules.h"
#include "screens/canvas_daily_reward.h"
#include "screens/canvas_loading.h"
#include "screens/canvas_online_rw.h"
#include "screens/day_item.h"
#include "screens/gift_clock.h"
#include "screens/reward_manager.h"
#include "tests/screens/start_screen_fixture.h"

namespace {

using game::CanvasDailyReward;
using game::CanvasID;
using game::CanvasOnlineRw;
using game::CanvasStart;
namespace content = game::content;

class GiftScreensTest : public testsupport::StartScreenFixture {
 protected:
  GiftScreensTest() {
    daily = CanvasDailyReward::Build();
    online = CanvasOnlineRw::Build();
    game::CanvasLoading::Build();
    engine.CreateObject("RewardManager")->AddComponent<game::RewardManager>();
    data->playerData.playTime = 3;
    coinAtStart = data->playerData.coin;
    Open();  // the start screen, which pays the gifts' gold
  }

  // Plays the rewarded ad a claim asked for to its end, its reward earned, and lets the
  // reward and the gold count-up run; the next ad is ready again.
  void WatchAd() {
    ASSERT_TRUE(engine.RunUntil([&] { return ads->Count("Show rewarded") > adsShown; }, 10)) << "no ad was asked for";
    adsShown = ads->Count("Show rewarded");
    ads->FireDisplayed(platform::AdKind::Rewarded, kRewarded);
    ads->FireReward(platform::AdKind::Rewarded, kRewarded);
    ads->FireHidden(platform::AdKind::Rewarded, kRewarded);
    ads->FireLoaded(platform::AdKind::Rewarded, kRewarded);
    RunFor(2.0);
  }

  void OpenScreen(CanvasID id) {
    uiManager->OpenCanvas(id);
    engine.Step(kFrame);
  }
  game::DayItem& Day(int i) { return *daily->listDayItem[static_cast<size_t>(i)].get(); }
  static bool On(const platform::Ref<platform::SceneObject>& look) { return look && look->activeSelf(); }
  // The one look a day's card shows.
  std::string LookOf(int i) {
    game::DayItem& d = Day(i);
    std::string looks;
    if (On(d.bgRed) && On(d.check)) looks += "claimed ";
    if (On(d.rwBtn)) looks += "claimable ";
    if (On(d.claimin)) looks += "soon ";
    if (On(d.blur)) looks += "locked ";
    if (!looks.empty()) looks.pop_back();
    return looks;
  }
  int Saves() const { return store->saves; }
  const game::PlayerData& Profile() const { return data->playerData; }

  CanvasDailyReward* daily = nullptr;
  CanvasOnlineRw* online = nullptr;
  int coinAtStart = 0;
  int adsShown = 0;
};

TEST_F(GiftScreensTest, AWeekOfDailyGiftsIsClaimedOnceEachAndPaidOnce) {
  const int32_t first = Profile().firstTimeLogin;
  int gold = 0;
  std::vector<int32_t> items;
  for (int day = 0; day < CanvasDailyReward::kDays; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    clock->Set(first + 86400LL * day + 30);
    OpenScreen(CanvasID::CanvasDailyReward);
    for (int i = 0; i < CanvasDailyReward::kDays; ++i)
      EXPECT_EQ(LookOf(i), i < day ? "claimed" : i == day ? "claimable" : i == day + 1 ? "soon" : "locked") << i;
    EXPECT_EQ(Day(day).rwTime, first + 86400 * day);

    ASSERT_EQ(Press(CanvasDailyReward::ClaimPath(day).c_str()), platform::PressOutcome::Pressed);
    WatchAd();
    const content::Gift& gift = content::kDailyGifts[static_cast<size_t>(day)];
    gold += gift.gold;
    items.insert(items.end(), gift.items.begin(), gift.items.end());
    EXPECT_EQ(Profile().coin, coinAtStart + gold);
    EXPECT_EQ(Profile().listItemOwned, items);
    EXPECT_EQ(Profile().dailyRwCount, day + 1);
    EXPECT_EQ(Profile().listDailyReceived.back(), day);
    EXPECT_TRUE(Shown(CanvasDailyReward::kCongratPath));
    EXPECT_FALSE(Shown(CanvasDailyReward::kMainPath));
    EXPECT_TRUE(daily->listCongratHold[static_cast<size_t>(day)]->activeSelf());
    EXPECT_EQ(Events("dailyRW_ad_click"), day + 1);
    EXPECT_EQ(partner->Count("af_rewarded_ad_completed"), day + 1);
    EXPECT_EQ(TextAt(CanvasStart::kGoldTextPath), std::to_string(coinAtStart + gold)) << "counted up on the start screen";

    // The same day once more (a second reward for it, however it came) pays nothing.
    daily->OnClickClaim(day);
    WatchAd();
    EXPECT_EQ(Profile().coin, coinAtStart + gold);
    EXPECT_EQ(Profile().dailyRwCount, day + 1);
    daily->OnClickClose();
    engine.Step(kFrame);
  }
  EXPECT_EQ(gold, 1700);
  EXPECT_EQ(Profile().listDailyReceived, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
  // The week is done: the start screen hides the daily button for good.
  Open();
  EXPECT_FALSE(Shown(CanvasStart::kDailyButtonPath));
}

TEST_F(GiftScreensTest, DaysOpenInAnyOrderAndTheCardsTellTheWaitToTheSecond) {
  const int32_t first = Profile().firstTimeLogin;
  clock->Set(first);
  OpenScreen(CanvasID::CanvasDailyReward);
  EXPECT_EQ(LookOf(0), "claimable") << "day 0 opens at the first login";
  EXPECT_EQ(LookOf(1), "locked") << "exactly a day away is still locked";
  clock->Set(first + 1);
  OpenScreen(CanvasID::CanvasDailyReward);
  EXPECT_EQ(LookOf(1), "soon");
  EXPECT_EQ(TextAt((CanvasDailyReward::DayPath(1) + "/Claimin/CountDown").c_str()), "23:59:59");
  clock->Advance(3600);
  engine.Step(kFrame);
  EXPECT_EQ(TextAt((CanvasDailyReward::DayPath(1) + "/Claimin/CountDown").c_str()), "22:59:59")
      << "the countdown is written every frame";

  // Three days on, nothing claimed: days 0 to 3 are all there; day 3 first.
  clock->Set(first + 3 * 86400 + 5);
  OpenScreen(CanvasID::CanvasDailyReward);
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(LookOf(i), "claimable") << i;
  ASSERT_EQ(Press(CanvasDailyReward::ClaimPath(3).c_str()), platform::PressOutcome::Pressed);
  WatchAd();
  EXPECT_EQ(Profile().dailyRwCount, 1);
  EXPECT_EQ(Profile().coin, coinAtStart + content::kDailyGifts[3].gold);
  OpenScreen(CanvasID::CanvasDailyReward);
  EXPECT_EQ(LookOf(3), "claimed");
  EXPECT_EQ(LookOf(0), "claimable");

  // A card's details show its gift and move the marker.
  EXPECT_EQ(Press(CanvasDailyReward::DayPath(2).c_str()), platform::PressOutcome::Pressed);
  EXPECT_TRUE(daily->listRwHold[2]->activeSelf());
  EXPECT_FALSE(daily->listRwHold[0]->activeSelf());
  EXPECT_TRUE(Day(2).pointer->activeSelf());
  EXPECT_FALSE(Day(0).pointer->activeSelf());
}

TEST_F(GiftScreensTest, TheTenOnlineGiftsWaitTwoMinutesMoreEachAndStopAfterTheTenth) {
  int gold = 0;
  std::vector<int32_t> items;
  for (int gift = 0; gift < CanvasOnlineRw::kGifts; ++gift) {
    SCOPED_TRACE("gift " + std::to_string(gift));
    const int32_t track = Profile().onlineRwTrack;
    const int wait = 120 * (gift + 1);
    clock->Set(track + wait);
    OpenScreen(CanvasID::CanvasOnlineReward);
    EXPECT_TRUE(online->rwList[static_cast<size_t>(gift)]->activeSelf());
    EXPECT_TRUE(Shown(CanvasOnlineRw::kClaimInPath)) << "at exactly its time it is not due yet";
    EXPECT_EQ(TextAt("CanvasOnlineRw/Box/ClaimIn/CountDown"), "00:00");
    clock->Advance(1);
    engine.Step(kFrame);
    EXPECT_TRUE(Shown(CanvasOnlineRw::kRewardPath)) << "due a second later, the screen open";
    EXPECT_FALSE(Shown(CanvasOnlineRw::kClaimInPath));

    ASSERT_EQ(Press(CanvasOnlineRw::kRewardPath), platform::PressOutcome::Pressed);
    WatchAd();
    const content::Gift& paid = content::kOnlineGifts[static_cast<size_t>(gift)];
    gold += paid.gold;
    items.insert(items.end(), paid.items.begin(), paid.items.end());
    EXPECT_EQ(Profile().coin, coinAtStart + gold);
    EXPECT_EQ(Profile().listItemOwned, items);
    EXPECT_EQ(Profile().onlineRwCount, 2 * (gift + 2));
    EXPECT_EQ(Profile().onlineRwTrack, track + wait + 1) << "the next wait starts at the claim";
    EXPECT_TRUE(online->checkList[static_cast<size_t>(gift)]->activeSelf());
    EXPECT_TRUE(Shown(CanvasOnlineRw::kReceivePath));
    EXPECT_EQ(Events("onlineRW_ad_click"), gift + 1);
    online->OnClickClose();
    engine.Step(kFrame);
  }
  EXPECT_EQ(gold, 1400);
  EXPECT_EQ(Profile().onlineRwCount, 22);

  // Past the tenth: however long the player waits, there is nothing to claim or to pay.
  const int savesBefore = Saves();
  clock->Advance(3 * 3600);
  OpenScreen(CanvasID::CanvasOnlineReward);
  RunFor(1.0);
  EXPECT_FALSE(Shown(CanvasOnlineRw::kRewardPath));
  EXPECT_TRUE(Shown(CanvasOnlineRw::kReceivePath));
  online->OnClickReward();
  WatchAd();
  EXPECT_EQ(Profile().coin, coinAtStart + gold);
  EXPECT_EQ(Profile().onlineRwCount, 22);
  EXPECT_EQ(Saves(), savesBefore);
  EXPECT_TRUE(logs.Contains("all ten online gifts are taken"));
  Open();
  EXPECT_FALSE(Shown(CanvasStart::kOnlineButtonPath));
}

TEST_F(GiftScreensTest, ARestartBeforeTheGiftWasDueRestartsItsWaitAndTheBackgroundDoesNot) {
  game::PlayerData& p = data->playerData;
  const int32_t t = p.onlineRwTrack;
  // Away in the background 100 s into the first wait, back 100 s later: no new start, so
  // the wait ran on meanwhile.
  clock->Set(t + 100);
  engine.SetApplicationPaused(platform::PauseReason::Focus, true);
  EXPECT_EQ(p.onlineQuitTrack, t + 100);
  clock->Set(t + 200);
  engine.SetApplicationPaused(platform::PauseReason::Focus, false);
  EXPECT_EQ(p.onlineRwTrack, t);
  EXPECT_TRUE(game::gift_clock::OnlineGiftDue(p, t + 200));

  // Closed 100 s into a new wait and started again later: the wait starts over at the start.
  p.onlineRwTrack = t + 200;
  clock->Set(t + 300);
  const int saves = Saves();
  engine.NotifyApplicationQuit();
  EXPECT_EQ(p.onlineQuitTrack, t + 300);
  EXPECT_EQ(Saves(), saves + 1) << "stamped and saved as the app closes";
  clock->Set(t + 900);
  OpenScreen(CanvasID::CanvasLoading);
  EXPECT_EQ(p.onlineRwTrack, t + 900);
  OpenScreen(CanvasID::CanvasOnlineReward);
  EXPECT_TRUE(Shown(CanvasOnlineRw::kClaimInPath));
  EXPECT_EQ(TextAt("CanvasOnlineRw/Box/ClaimIn/CountDown"), "02:00");

  // Closed once the gift was due: it stays due at the next start.
  clock->Set(t + 900 + 130);
  engine.SetApplicationPaused(platform::PauseReason::Focus, true);
  engine.SetApplicationPaused(platform::PauseReason::Focus, false);
  clock->Set(t + 5000);
  OpenScreen(CanvasID::CanvasLoading);
  EXPECT_EQ(p.onlineRwTrack, t + 900);
  OpenScreen(CanvasID::CanvasOnlineReward);
  EXPECT_TRUE(Shown(CanvasOnlineRw::kRewardPath));
}

TEST_F(GiftScreensTest, AGiftClaimedWhileTheStartScreenIsAwayStillPays) {
  clock->Set(Profile().firstTimeLogin + 200);
  OpenScreen(CanvasID::CanvasOnlineReward);
  ASSERT_TRUE(Shown(CanvasOnlineRw::kRewardPath));
  ASSERT_EQ(Press(CanvasOnlineRw::kRewardPath), platform::PressOutcome::Pressed);
  // The show began under the popup before the ad ended.
  uiManager->CloseCanvas(CanvasID::CanvasStart);
  const int saves = Saves();
  WatchAd();
  EXPECT_EQ(Profile().coin, coinAtStart + content::kOnlineGifts[0].gold);
  EXPECT_GT(Saves(), saves);
  EXPECT_EQ(analytics->Named("earn_virtual_currency").size(), 1u);
}

TEST_F(GiftScreensTest, WithoutNetworkAClaimIsRefusedAndNothingChanges) {
  network->SetReachable(false);
  OpenScreen(CanvasID::CanvasDailyReward);
  const int saves = Saves();
  const int fails = Sounds(feeling->wearFailSound);
  ASSERT_EQ(Press(CanvasDailyReward::ClaimPath(0).c_str()), platform::PressOutcome::Pressed);
  RunFor(1.0);
  EXPECT_EQ(ads->Count("Show rewarded"), 0);
  EXPECT_EQ(uiManager->msg->shownText(), "No internet connection");
  EXPECT_EQ(Sounds(feeling->wearFailSound), fails + 1);
  EXPECT_EQ(Saves(), saves);
  EXPECT_EQ(Profile().dailyRwCount, 0);

  clock->Advance(200);
  OpenScreen(CanvasID::CanvasOnlineReward);
  ASSERT_EQ(Press(CanvasOnlineRw::kRewardPath), platform::PressOutcome::Pressed);
  RunFor(1.0);
  EXPECT_EQ(ads->Count("Show rewarded"), 0);
  EXPECT_EQ(Profile().onlineRwCount, 2);
}

TEST_F(GiftScreensTest, TheStartScreenOpensTheDailyGiftsByItselfOnceOnANewDay) {
  OpenScreen(CanvasID::CanvasDailyReward);
  EXPECT_EQ(Press(CanvasDailyReward::kClosePath), platform::PressOutcome::Pressed);
  EXPECT_FALSE(daily->isOpen());
  game::PlayerData& p = data->playerData;
  p.firstTimeLogin = Now() - 86400 - 10;  // a day on, its gift unclaimed
  Open();
  EXPECT_TRUE(daily->isOpen()) << "the new day's popup opens by itself";
  daily->OnClickClose();
  Open();
  EXPECT_FALSE(daily->isOpen()) << "once a day";
}

}  // namespace
