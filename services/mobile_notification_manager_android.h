#pragma once
// The game's local notifications: 4 seconds after start it registers the channel, adds a
// week of daily teasers for a player who has not started a show yet (another set at every
// such launch: their identifiers are not kept) and replaces the ladder of twelve reminders
// over the next 30 days, so the ladder always counts from the last launch. The ladder's
// identifiers are kept in the profile (listRemindNoti) and reach storage with its next save.
#include <array>
#include <string_view>

#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/services/notification_service.h"

namespace game {

class MobileNotificationManagerAndroid : public platform::Component {
 public:
  static constexpr double kStartDelay = 4;
  static constexpr int64_t kDaySeconds = 86400;

  struct Teaser {
    std::string_view title;
    std::string_view text;
  };
  struct Reminder {
    int days;
    std::string_view title;
    std::string_view text;
  };
  // The texts as they stand: typographic apostrophes (U+2019), the second reminder's title
  // ends with a space, the fourth reminder's text has two spaces after "app".
  static const std::array<Teaser, 6> kDailyTeasers;
  static const std::array<Reminder, 12> kReminders;

  platform::NotificationChannel defaultNotificationChannel;

  void Start() override;
  void SetupDailyNoti();
  void SetupRemindNoti();

  // The channel every notification goes on.
  static platform::NotificationChannel DefaultChannel();

 private:
  platform::Routine ie_Start();
  platform::NotificationService* Service() const;
  int Send(std::string_view title, std::string_view text, int64_t fireTime);
};

}  // namespace game
