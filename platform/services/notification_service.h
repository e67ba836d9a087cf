#pragma once
// The operating system's local notifications, and the permission to post them. The app
// registers its channels, then sends notifications on a channel for a fire time; each send
// is answered with an identifier the app may cancel it by (a notification already shown,
// or one the system never had, is cancelled without effect). Without the permission the
// system drops what is sent; the app is not told. Main thread.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The permission a phone asks the player for before the app may post notifications.
inline constexpr std::string_view kPostNotificationsPermission = "android.permission.POST_NOTIFICATIONS";

enum class NotificationImportance { None, Min, Low, Default, High };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::Default;
  bool canBypassDnd = false;
  bool canShowBadge = false;
  bool enableLights = false;
  bool enableVibration = false;
};

struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  // When it shows: the device's local date and time, as seconds since 1970-01-01 00:00 local.
  int64_t fireTime = 0;
  int64_t repeatSeconds = 0;  // 0: once
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual int SendNotification(const LocalNotification& notification, std::string_view channelId) = 0;
  virtual void CancelNotification(int id) = 0;

  virtual bool HasPermission(std::string_view permission) const = 0;
  // Asks the player; the answer comes later (or never), so ask HasPermission again then.
  virtual void RequestPermission(std::string_view permission) = 0;
};

}  // namespace platform
