// The game's notifications over the local notification service, launch after launch: four
// seconds after each start the channel, a week of teasers while no show was started (one
// set more at every such launch) and the ladder of twelve reminders counted from that
// launch, replacing the last one's as far as its identifiers were saved. The schedule file
// after three launches a day apart, and the texts exactly as they are sent.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/time_support.h"
#include "platform/local/local_notification_service.h"
#include "platform/system/prefs.h"
#include "platform/system/wall_clock.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "services/mobile_notification_manager_android.h"
#include "tests/support/json_lines.h"
#include "tests/support/log_capture.h"

namespace {

using game::MobileNotificationManagerAndroid;
using Entry = platform::LocalNotificationService::Entry;

constexpr int64_t kFirstLaunch = 1798011000;  // 12/23/2026 07:30:00 local
constexpr int64_t kDay = 86400;

class NotificationLaunches : public ::testing::Test {
 protected:
  // One start of the game at `at`: the service over the data folder, the profile from the
  // store, the manager's start routine run; the app then closes, saving the profile as the
  // time stamp on closing does when `saveOnClose`.
  void Launch(int64_t at, int playTime = 0, bool saveOnClose = true) {
    clock->Set(at);
    platform::Engine engine;
    engine.Provide<platform::PreferenceStore>(store);
    engine.Provide<platform::WallClock>(clock);
    auto service = std::make_shared<platform::LocalNotificationService>(
        folder.path(), clock, platform::LocalNotificationService::PermissionAnswer::Granted);
    engine.Provide<platform::NotificationService>(service);
    platform::SceneObject* gm = engine.CreateObject("GameManager");
    auto* data = engine.CreateObject("DataManager", gm)->AddComponent<game::DataManager>();
    data->LoadData(100);
    data->playerData.playTime = playTime;
    gm->AddComponent<game::GameManager>()->data = data;
    engine.CreateObject("Notifications")->AddComponent<MobileNotificationManagerAndroid>();
    engine.RunFrames(static_cast<int>(MobileNotificationManagerAndroid::kStartDelay * 60) - 2);
    EXPECT_TRUE(service->scheduled().empty() || launches > 0) << "nothing before 4 s";
    clock->Set(at + 4);  // the calendar moved on with the frames
    engine.RunFrames(4);
    if (saveOnClose) data->SaveData();
    ++launches;
    scheduled = service->scheduled();
  }
  std::vector<Entry> Titled(std::string_view title) const {
    std::vector<Entry> out;
    for (const Entry& e : scheduled)
      if (e.notification.title == title) out.push_back(e);
    return out;
  }

  testsupport::LogCapture logs;
  testsupport::ScratchFolder folder;
  std::shared_ptr<platform::ManualWallClock> clock = std::make_shared<platform::ManualWallClock>(kFirstLaunch);
  std::shared_ptr<platform::MemoryPreferenceStore> store = std::make_shared<platform::MemoryPreferenceStore>();
  std::vector<Entry> scheduled;
  int launches = 0;
};

TEST_F(NotificationLaunches, ThreeLaunchesADayApartPileUpTeasersAndKeepOneLadderFromTheLast) {
  Launch(kFirstLaunch);
  Launch(kFirstLaunch + kDay + 600);
  const int64_t last = kFirstLaunch + 2 * kDay + 1200;
  Launch(last);

  // The ladder: twelve, counted from the last launch (4 s into it).
  const int64_t made = last + 4;
  size_t ladder = 0;
  for (const auto& reminder : MobileNotificationManagerAndroid::kReminders) {
    const std::vector<Entry> found = Titled(reminder.title);
    ASSERT_FALSE(found.empty()) << reminder.title;
    // Its title may be a teaser's too ("Are you a FASHIONISTA?" nearly is): the latest one.
    const Entry& e = found.back();
    EXPECT_EQ(e.notification.text, reminder.text);
    EXPECT_EQ(e.notification.fireTime, made + reminder.days * kDay);
    EXPECT_EQ(e.channel, "default_channel");
    EXPECT_EQ(e.notification.smallIcon, "default");
    EXPECT_EQ(e.notification.largeIcon, "default");
    ++ladder;
  }
  EXPECT_EQ(ladder, 12u);
  // The teasers: six a launch, none cancelled; those of the first launch whose day has come
  // were shown at the later launches.
  size_t teasers = 0;
  for (const auto& teaser : MobileNotificationManagerAndroid::kDailyTeasers) {
    for (const Entry& e : Titled(teaser.title))
      if (e.notification.text == teaser.text) ++teasers;
  }
  const size_t shownTeasers = 2 + 1;  // day 1 and 2 of the first launch, day 1 of the second
  EXPECT_EQ(teasers, 18u - shownTeasers);
  EXPECT_EQ(scheduled.size(), 12u + 18u - shownTeasers) << "no reminder of an earlier ladder is left";
  EXPECT_TRUE(logs.Contains("\"Are you a FASHIONISTA?\" - \"Prepare for the coming fashion show now\""));
}

TEST_F(NotificationLaunches, TheTextsAreExactlyAsTheyStand) {
  const auto& t = MobileNotificationManagerAndroid::kDailyTeasers;
  const auto& r = MobileNotificationManagerAndroid::kReminders;
  EXPECT_EQ(t[1].text, "Open now or you\xE2\x80\x99re gonna miss this reward");
  EXPECT_EQ(t[4].text, "Let\xE2\x80\x99s play to get more rewards");
  EXPECT_EQ(r[1].title, "Are you a FASHIONISTA? ") << "the space at its end";
  EXPECT_EQ(r[3].text, "Open app  and become a celebrity in this game") << "two spaces";
  EXPECT_EQ(r[4].title, "Hey, YOU. Don\xE2\x80\x99t give up");
  EXPECT_EQ(r[8].title, "You\xE2\x80\x99ve received challenges from other users");
  const std::vector<int> days = {1, 2, 4, 6, 8, 10, 12, 15, 18, 22, 26, 30};
  for (size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].days, days[i]) << i;
  const auto channel = MobileNotificationManagerAndroid::DefaultChannel();
  EXPECT_EQ(channel.id, "default_channel");
  EXPECT_EQ(channel.name, "Default Channel");
  EXPECT_EQ(channel.description, "For Generic notifications");
  EXPECT_EQ(channel.importance, platform::NotificationImportance::Default);
  EXPECT_FALSE(channel.canBypassDnd || channel.canShowBadge || channel.enableLights || channel.enableVibration);
}

TEST_F(NotificationLaunches, APlayerWhoStartedAShowGetsNoTeasersAndAnUnsavedLadderIsNotCancelled) {
  Launch(kFirstLaunch, 1);
  EXPECT_EQ(scheduled.size(), 12u) << "only the ladder";
  // The same day again, the profile saved in between: still one ladder.
  Launch(kFirstLaunch + 3600, 1);
  EXPECT_EQ(scheduled.size(), 12u);
  // A launch whose profile never reached storage leaves its ladder behind it.
  Launch(kFirstLaunch + 7200, 1, false);
  Launch(kFirstLaunch + 10800, 1);
  EXPECT_EQ(scheduled.size(), 24u);
}

}  // namespace
