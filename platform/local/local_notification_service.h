#pragma once
// The phone's local notifications on this machine. The schedule is notifications.json in the
// data folder, a file a person can read: the permission's answer, the channels, every
// notification still to come (with its fire time as a local date and time) and the last
// ones shown. A notification whose time has come is "shown": one line in the log, and it
// moves to the shown list. That happens when the service starts (those due while the game
// was closed) and every second while it runs, on the calendar clock the game reads, so a
// test that moves that clock sees them come.
//
// The file is outside input: read through the guarded JSON reader; one that cannot be used
// is kept beside it as notifications.json.corrupt, with one warning, and a new schedule
// starts. It is written whole (beside it, then renamed over it) after each frame that
// changed it; a write that fails is reported once and tried again at the next change.
//
// Settings (optional):
//   notifications.permission  "ask" (default: the player allows when asked), "granted"
//                             (allowed before the game asked) or "denied" (refused)
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/notification_service.h"
#include "platform/system/wall_clock.h"

namespace platform {

class Engine;
class Settings;

class LocalNotificationService : public NotificationService {
 public:
  static constexpr const char* kFileName = "notifications.json";
  static constexpr size_t kShownKept = 100;  // the shown list keeps the latest this many

  enum class PermissionAnswer { Ask, Granted, Denied };

  struct Entry {
    int id = 0;
    std::string channel;
    LocalNotification notification;
    int64_t shownAt = 0;  // the shown list: when it was shown
  };

  LocalNotificationService(std::filesystem::path dataFolder, std::shared_ptr<const WallClock> clock,
                           PermissionAnswer answer = PermissionAnswer::Ask);
  // Configured from the settings, attached to the engine and provided on it.
  static std::shared_ptr<LocalNotificationService> Install(Engine& engine, const Settings& settings,
                                                           const std::filesystem::path& dataFolder,
                                                           std::shared_ptr<const WallClock> clock);
  ~LocalNotificationService() override;
  LocalNotificationService(const LocalNotificationService&) = delete;
  LocalNotificationService& operator=(const LocalNotificationService&) = delete;

  // Each second of the engine's frames: shows what is due, then writes the file if it changed.
  void Attach(Engine& engine);
  void Detach();

  // Shows every notification whose time has come; how many it showed.
  int ShowDue();
  // Writes the file now if it changed.
  void Save();

  const std::vector<Entry>& scheduled() const { return scheduled_; }
  const std::vector<Entry>& shown() const { return shown_; }
  const std::filesystem::path& path() const { return file_; }

  // ---- NotificationService ----
  void RegisterChannel(const NotificationChannel& channel) override;
  int SendNotification(const LocalNotification& notification, std::string_view channelId) override;
  void CancelNotification(int id) override;
  bool HasPermission(std::string_view permission) const override;
  void RequestPermission(std::string_view permission) override;

 private:
  void Load();
  int64_t Now() const;
  bool Granted() const;

  std::filesystem::path file_;
  std::shared_ptr<const WallClock> clock_;
  PermissionAnswer answer_;
  std::string permission_;  // "granted", "denied" or empty (never asked), as stored
  std::vector<NotificationChannel> channels_;
  std::vector<Entry> scheduled_;
  std::vector<Entry> shown_;
  int nextId_ = 1;
  bool dirty_ = false;
  bool saidWriteFailed_ = false;
  bool saidDropped_ = false;

  Engine* engine_ = nullptr;
  int phaseHandler_ = 0;
  double nextCheck_ = 0;
};

}  // namespace platform
