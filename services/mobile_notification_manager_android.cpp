/*
 * Schedules the game's local notifications once per start, by a routine that waits, looks up the
 * notification service and registers the channel before anything is sent. Two setups then run in
 * turn, one for players with no show played and one for the reminder ladder. Both read the
 * player's profile through the game manager and skip their work when it or the service is not
 * there. The ladder's identifiers live in the profile, which is how one launch can withdraw what
 * an earlier one scheduled.
 */
#include "services/mobile_notification_manager_android.h"

#include <string>

#include "core/time_support.h"
#include "platform/engine/engine.h"
#include "platform/system/log.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"

namespace game {
namespace {

// Null until the game manager and its data exist. The pointer leads into the manager's data, so
// callers look it up afresh and do not keep it.
PlayerData* Profile() {
  return GameManager::ins && GameManager::ins->data ? &GameManager::ins->data->playerData : nullptr;
}

}  // namespace

// The order is the schedule: entry i fires i + 1 days after launch, so the first comes after 86400
// seconds and the sixth after 518400.
const std::array<MobileNotificationManagerAndroid::Teaser, 6> MobileNotificationManagerAndroid::kDailyTeasers{{
    {"Are you a FASHIONISTA?", "Prepare for the coming fashion show now"},
    {"Aww, So attractive", "Open now or you\u2019re gonna miss this reward"},
    {"Heyy hot hot hot", "Claim new items and become a queen"},
    {"Oh, a fashion queen", "Did you claim rewards today? Do it now"},
    {"Wonderful", "Let\u2019s play to get more rewards"},
    {"Woww Greattt", "Many beautiful items. Open to claim now"},
}};

// Days count from the launch, not from the entry before: the reminder of day 12 comes two days
// after that of day 10.
const std::array<MobileNotificationManagerAndroid::Reminder, 12> MobileNotificationManagerAndroid::kReminders{{
    {1, "Victory is yours!", "Let\u2019s play and increase your winnings"},
    {2, "Are you a FASHIONISTA? ", "Prepare for the coming fashion show now"},
    {4, "I know you\u2019re a fashion queen", "Show us your gorgeous outfit"},
    {6, "Do you wanna be famous?", "Open app  and become a celebrity in this game"},
    {8, "Hey, YOU. Don\u2019t give up", "I know you\u2019re a potential fashion icon. Prove yourself now!"},
    {10, "You\u2019re so close!", "Time\u2019s running out! Finish your dream of being a fashion icon"},
    {12, "A winner never stops trying", "Open app and beat other players. Ready?"},
    {15, "Your friends are playing now", "Open app and beat them all to become the first fashion queen."},
    {18, "You\u2019ve received challenges from other users", "Play now and become the Fashion champion"},
    {22, "Enjoy your day with perfect outfits", "Are you ready to become a Fashion pro?"},
    {26, "OMG, you have good fashion sense", "Show us your favorite outfits now"},
    {30, "Hey Long time no see", "Let\u2019s play and show us your upgraded skills."},
}};

platform::NotificationChannel MobileNotificationManagerAndroid::DefaultChannel() {
  platform::NotificationChannel channel;
  channel.id = "default_channel";
  channel.name = "Default Channel";
  channel.description = "For Generic notifications";
  channel.importance = platform::NotificationImportance::Default;
  return channel;
}

platform::NotificationService* MobileNotificationManagerAndroid::Service() const {
  return engine() ? engine()->Get<platform::NotificationService>() : nullptr;
}

void MobileNotificationManagerAndroid::Start() { StartRoutine(ie_Start()); }

platform::Routine MobileNotificationManagerAndroid::ie_Start() {
  co_await platform::WaitSeconds(kStartDelay);
  platform::NotificationService* service = Service();
  if (!service) {
    platform::log::Warning("MobileNotificationManagerAndroid - no notification service; nothing is scheduled");
    co_return;
  }
  // Must precede both setups, because Send takes the channel's id from this member.
  defaultNotificationChannel = DefaultChannel();
  service->RegisterChannel(defaultNotificationChannel);
  SetupDailyNoti();
  SetupRemindNoti();
}

// The service is used unchecked here, so a caller tests Service() first, as both setups do.
// fireTime is an absolute time in seconds, not a delay; the result is the identifier that can
// later cancel the notification.
int MobileNotificationManagerAndroid::Send(std::string_view title, std::string_view text, int64_t fireTime) {
  platform::LocalNotification notification;
  notification.title = std::string(title);
  notification.text = std::string(text);
  notification.smallIcon = "default";
  notification.largeIcon = "default";
  notification.fireTime = fireTime;
  return Service()->SendNotification(notification, defaultNotificationChannel.id);
}

void MobileNotificationManagerAndroid::SetupDailyNoti() {
  const PlayerData* profile = Profile();
  if (!Service() || !profile || profile->playTime != 0) return;
  const int64_t now = TimeSupport::CurrentTimeInSecond();
  for (size_t i = 0; i < kDailyTeasers.size(); ++i)
    Send(kDailyTeasers[i].title, kDailyTeasers[i].text, now + static_cast<int64_t>(i + 1) * kDaySeconds);
}

void MobileNotificationManagerAndroid::SetupRemindNoti() {
  PlayerData* profile = Profile();
  platform::NotificationService* service = Service();
  if (!service || !profile) return;
  // Cancelling needs the stored identifiers, so it comes before the list is cleared; otherwise the
  // old ladder would still fire beside the new one.
  for (int32_t id : profile->listRemindNoti) service->CancelNotification(id);
  profile->listRemindNoti.clear();
  // Read once for the whole ladder, which keeps the steps whole days apart.
  const int64_t now = TimeSupport::CurrentTimeInSecond();
  for (const Reminder& reminder : kReminders)
    profile->listRemindNoti.push_back(Send(reminder.title, reminder.text, now + reminder.days * kDaySeconds));
}

}  // namespace game
