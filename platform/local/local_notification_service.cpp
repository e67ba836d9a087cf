/*
 * Keeps a schedule of notifications in memory, mirrors it in a JSON file and "shows" what is due
 * by logging it. The constructor loads the file and shows what came due while the program was not
 * running. Once attached, a frame handler looks for due entries about once a second and saves when
 * something has changed. Methods that change state only set dirty_, and Save does the writing, so
 * several changes in a frame cost one write. Nothing here locks, so all calls belong on one
 * thread.
 */
#include "platform/local/local_notification_service.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/local/json_lines_writer.h"
#include "platform/local/stand_in_file.h"
#include "platform/system/log.h"
#include "platform/system/settings.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kPrefix = "LocalNotifications - ";
constexpr double kCheckSeconds = 1.0;
// A schedule of real use is a few kilobytes.
constexpr size_t kMaxFileBytes = 1024 * 1024;

// Used in both directions, so a name written by Save is the one Load understands.
constexpr std::array<std::pair<NotificationImportance, std::string_view>, 5> kImportance{{
    {NotificationImportance::None, "none"},
    {NotificationImportance::Min, "min"},
    {NotificationImportance::Low, "low"},
    {NotificationImportance::Default, "default"},
    {NotificationImportance::High, "high"},
}};

std::string_view ImportanceName(NotificationImportance importance) {
  for (const auto& [value, name] : kImportance)
    if (value == importance) return name;
  return "default";
}

NotificationImportance ImportanceNamed(std::string_view text) {
  for (const auto& [value, name] : kImportance)
    if (name == text) return value;
  // Missing, unknown or differently cased names, such as "High", fall back to the default
  // importance.
  return NotificationImportance::Default;
}

// "2026-12-24 07:30:04": the local date and time, to the second.
std::string DateTime(int64_t seconds) {
  std::string text = LocalDateTimeText({seconds, 0});
  // If the text has no fraction, find gives npos and substr keeps all of it.
  return text.substr(0, text.find('.'));
}

// Like Number and Flag below, this gives a neutral value when the key is missing or has the wrong
// type, so an odd entry in the file does not throw.
std::string Text(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int64_t Number(const Json& object, const char* key) {
  const auto it = object.find(key);
  // Only integers count: 5.0 in the file is a floating-point number and reads as 0.
  return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

bool Flag(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

Json EntryJson(const LocalNotificationService::Entry& e, bool shown) {
  Json j;
  j["id"] = e.id;
  j["channel"] = e.channel;
  j["title"] = e.notification.title;
  j["text"] = e.notification.text;
  j["small_icon"] = e.notification.smallIcon;
  j["large_icon"] = e.notification.largeIcon;
  // For people reading the file; Load takes the time from fire_seconds alone.
  j["fire_time"] = DateTime(e.notification.fireTime);
  j["fire_seconds"] = e.notification.fireTime;
  if (e.notification.repeatSeconds > 0) j["repeat_seconds"] = e.notification.repeatSeconds;
  if (shown) j["shown_at"] = DateTime(e.shownAt);
  return j;
}

LocalNotificationService::Entry EntryFrom(const Json& j) {
  LocalNotificationService::Entry e;
  // Clamped before the cast, so -3 becomes 0 and a value too large for an int becomes INT32_MAX.
  e.id = static_cast<int>(std::clamp<int64_t>(Number(j, "id"), 0, INT32_MAX));
  e.channel = Text(j, "channel");
  e.notification.title = Text(j, "title");
  e.notification.text = Text(j, "text");
  e.notification.smallIcon = Text(j, "small_icon");
  e.notification.largeIcon = Text(j, "large_icon");
  e.notification.fireTime = Number(j, "fire_seconds");
  // A negative interval becomes 0, a one-time notification; ShowDue can only step forward by a
  // positive one.
  e.notification.repeatSeconds = std::max<int64_t>(0, Number(j, "repeat_seconds"));
  return e;
}

}  // namespace

LocalNotificationService::LocalNotificationService(std::filesystem::path dataFolder,
                                                   std::shared_ptr<const WallClock> clock, PermissionAnswer answer)
    : file_(std::move(dataFolder) / kFileName),
      clock_(clock ? std::move(clock) : std::make_shared<SystemWallClock>()),
      answer_(answer) {
  // Loading has to come first, since saving before it would replace the stored schedule with an
  // empty one. The single save at the end covers both a fresh file and what was just shown.
  Load();
  ShowDue();
  Save();
}

std::shared_ptr<LocalNotificationService> LocalNotificationService::Install(Engine& engine, const Settings& settings,
                                                                            const std::filesystem::path& dataFolder,
                                                                            std::shared_ptr<const WallClock> clock) {
  const std::string setting = settings.GetString("notifications.permission", "ask");
  PermissionAnswer answer = PermissionAnswer::Ask;
  if (setting == "granted") {
    answer = PermissionAnswer::Granted;
  } else if (setting == "denied") {
    answer = PermissionAnswer::Denied;
  } else if (setting != "ask") {
    log::Warning(std::string(kPrefix) + "setting notifications.permission = \"" + setting +
                 "\" is not one of ask, granted, denied; the player is asked");
  }
  auto service = std::make_shared<LocalNotificationService>(dataFolder, std::move(clock), answer);
  service->Attach(engine);
  engine.Provide<NotificationService>(service);
  return service;
}

LocalNotificationService::~LocalNotificationService() {
  // Detached first so that no frame handler is left pointing at this object; the save then keeps
  // changes made since the last frame.
  Detach();
  Save();
}

void LocalNotificationService::Attach(Engine& engine) {
  Detach();
  engine_ = &engine;
  // The constructor has already looked for due entries, so the first check can wait a full
  // interval.
  nextCheck_ = engine.time().unscaledTime + kCheckSeconds;
  phaseHandler_ = engine.AddPhaseHandler(Phase::Loads, [this] {
    if (engine_->time().unscaledTime + 1e-9 >= nextCheck_) {
      // Counted from the current time rather than from the missed check, so a stall of five
      // seconds leads to one check, not five in a row.
      nextCheck_ = engine_->time().unscaledTime + kCheckSeconds;
      ShowDue();
    }
    // Runs every frame but returns at once when nothing has changed.
    Save();
  });
}

void LocalNotificationService::Detach() {
  if (!engine_) return;
  // The handler is removed only from an engine that is still the current one; otherwise the
  // pointer is compared and not followed.
  if (Engine::HasCurrent() && &Engine::Current() == engine_) engine_->RemovePhaseHandler(phaseHandler_);
  engine_ = nullptr;
  phaseHandler_ = 0;
}

// Local time, not UTC: fire times are compared with this directly and must be given in the same
// form.
int64_t LocalNotificationService::Now() const { return clock_->Now().secondsSince1970Local; }

// ---------------------------------------------------------------- the file

void LocalNotificationService::Load() {
  Json root;
  if (!ReadStandInFile(file_, kMaxFileBytes, kPrefix, "a new schedule starts", root)) {
    dirty_ = true;  // a fresh file takes the place of a missing or damaged one
    return;
  }
  if (const auto it = root.find("permissions"); it != root.end() && it->is_object())
    permission_ = Text(*it, std::string(kPostNotificationsPermission).c_str());
  if (const auto it = root.find("channels"); it != root.end() && it->is_array())
    for (const Json& c : *it) {
      if (!c.is_object()) continue;
      NotificationChannel channel;
      channel.id = Text(c, "id");
      channel.name = Text(c, "name");
      channel.description = Text(c, "description");
      channel.importance = ImportanceNamed(Text(c, "importance"));
      channel.canBypassDnd = Flag(c, "can_bypass_dnd");
      channel.canShowBadge = Flag(c, "can_show_badge");
      channel.enableLights = Flag(c, "enable_lights");
      channel.enableVibration = Flag(c, "enable_vibration");
      // A channel without an id could not be matched by SendNotification, so it is skipped.
      if (!channel.id.empty()) channels_.push_back(std::move(channel));
    }
  for (auto [key, list] : {std::pair{"scheduled", &scheduled_}, std::pair{"shown", &shown_}}) {
    const auto it = root.find(key);
    if (it == root.end() || !it->is_array()) continue;
    for (const Json& j : *it) {
      if (!j.is_object()) continue;
      Entry e = EntryFrom(j);
      // The file's shown_at is text for readers and is not parsed; the fire time stands in for it,
      // as in ShowDue.
      if (list == &shown_) e.shownAt = e.notification.fireTime;
      list->push_back(std::move(e));
    }
  }
  // The next id must lie above those in use, or cancelling one notification could remove another.
  // With next_id 5 and an entry 8, it becomes 9. The sum is made in 64 bits, so an id of INT32_MAX
  // does not overflow, and a missing next_id starts at 1.
  int64_t next = Number(root, "next_id");
  for (const auto* list : {&scheduled_, &shown_})
    for (const Entry& e : *list) next = std::max<int64_t>(next, int64_t{e.id} + 1);
  nextId_ = static_cast<int>(std::clamp<int64_t>(next, 1, INT32_MAX));
}

void LocalNotificationService::Save() {
  if (!dirty_) return;
  Json root;
  Json permissions = Json::object();
  // Left out until there is an answer, which Load then reads back as empty, meaning not granted.
  if (!permission_.empty()) permissions[std::string(kPostNotificationsPermission)] = permission_;
  root["permissions"] = std::move(permissions);
  Json channels = Json::array();
  for (const NotificationChannel& c : channels_) {
    Json j;
    j["id"] = c.id;
    j["name"] = c.name;
    j["description"] = c.description;
    j["importance"] = ImportanceName(c.importance);
    j["can_bypass_dnd"] = c.canBypassDnd;
    j["can_show_badge"] = c.canShowBadge;
    j["enable_lights"] = c.enableLights;
    j["enable_vibration"] = c.enableVibration;
    channels.push_back(std::move(j));
  }
  root["channels"] = std::move(channels);
  root["next_id"] = nextId_;
  Json scheduled = Json::array();
  for (const Entry& e : scheduled_) scheduled.push_back(EntryJson(e, false));
  root["scheduled"] = std::move(scheduled);
  Json shown = Json::array();
  for (const Entry& e : shown_) shown.push_back(EntryJson(e, true));
  root["shown"] = std::move(shown);
  if (WriteStandInFile(file_, root)) {
    dirty_ = false;
    saidWriteFailed_ = false;
    return;
  }
  // Said once for a run of failures; a successful write arms the warning again. Clearing dirty_
  // below also keeps the frame handler from retrying on every frame.
  if (!saidWriteFailed_) log::Warning(std::string(kPrefix) + "cannot write " + file_.string() + "; the schedule is kept in memory");
  saidWriteFailed_ = true;
  dirty_ = false;  // tried again at the next change
}

// ---------------------------------------------------------------- showing

int LocalNotificationService::ShowDue() {
  // Read once, so every entry in this pass is judged against the same moment.
  const int64_t now = Now();
  // In time order, as a phone shows them.
  std::vector<Entry> due;
  for (auto it = scheduled_.begin(); it != scheduled_.end();) {
    if (it->notification.fireTime > now) {
      ++it;
      continue;
    }
    // Copied before a repeating entry is moved on, so the copy keeps the time it was due.
    due.push_back(*it);
    // Missed repeats are shown once, not one by one. Due at 100 with an interval of 60 and now
    // 250, the entry is shown for 100 and moves over 160 and 220 to 280. The test for a positive
    // interval is also what lets the loop end.
    if (it->notification.repeatSeconds > 0) {
      while (it->notification.fireTime <= now) it->notification.fireTime += it->notification.repeatSeconds;
      ++it;
    } else {
      it = scheduled_.erase(it);
    }
  }
  // Stable, so entries due at the same second keep the order they have in the schedule.
  std::stable_sort(due.begin(), due.end(),
                   [](const Entry& a, const Entry& b) { return a.notification.fireTime < b.notification.fireTime; });
  for (Entry& e : due) {
    log::Info(std::string(kPrefix) + "shown on " + e.channel + " at " + DateTime(e.notification.fireTime) + ": \"" +
              e.notification.title + "\" - \"" + e.notification.text + "\"");
    // The time it was due, not the time of this check, which may be much later after a restart.
    e.shownAt = std::max(e.notification.fireTime, int64_t{0});
    shown_.push_back(std::move(e));
  }
  // New entries are appended, so the surplus is cut from the front, where the earliest additions
  // are.
  if (shown_.size() > kShownKept) shown_.erase(shown_.begin(), shown_.end() - static_cast<std::ptrdiff_t>(kShownKept));
  if (!due.empty()) dirty_ = true;
  return static_cast<int>(due.size());
}

// ---------------------------------------------------------------- the service

void LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
  if (channel.id.empty()) {
    log::Warning(std::string(kPrefix) + "a channel without an id is not registered");
    return;
  }
  auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
  // A known id is overwritten in place, so registering at every start updates the channel and adds
  // no duplicate.
  if (it == channels_.end()) {
    channels_.push_back(channel);
  } else {
    *it = channel;
  }
  dirty_ = true;
}

int LocalNotificationService::SendNotification(const LocalNotification& notification, std::string_view channelId) {
  // An id is used up even if the notification is dropped below; cancelling it later simply finds
  // nothing.
  const int id = nextId_;
  // Stops at INT32_MAX instead of overflowing; from there on the same id is handed out again.
  if (nextId_ < INT32_MAX) ++nextId_;
  dirty_ = true;
  const bool known =
      std::any_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channelId; });
  // Channel and permission are tested only when sending. An entry already scheduled is still shown
  // if the permission changes afterwards.
  if (!known || !Granted()) {
    // The system drops it, as a phone does; said once a run.
    if (!saidDropped_)
      log::Info(std::string(kPrefix) + (known ? "no permission to post notifications"
                                              : "no channel \"" + std::string(channelId) + "\"") +
                "; what is sent is dropped");
    // One flag serves both reasons, so after a missing channel is logged, a missing permission is
    // not.
    saidDropped_ = true;
    return id;
  }
  // A fire time already past is not shown here but at the next check.
  scheduled_.push_back(Entry{id, std::string(channelId), notification, 0});
  return id;
}

void LocalNotificationService::CancelNotification(int id) {
  const size_t before = scheduled_.size();
  // Removes only what is still waiting, which also ends a repeating notification; the list of
  // shown ones is left alone.
  std::erase_if(scheduled_, [id](const Entry& e) { return e.id == id; });
  if (scheduled_.size() != before) dirty_ = true;
}

bool LocalNotificationService::Granted() const {
  // A fixed setting wins over the stored answer, which counts only in the "ask" mode.
  if (answer_ == PermissionAnswer::Granted) return true;
  if (answer_ == PermissionAnswer::Denied) return false;
  return permission_ == "granted";
}

bool LocalNotificationService::HasPermission(std::string_view permission) const {
  return permission == kPostNotificationsPermission && Granted();
}

void LocalNotificationService::RequestPermission(std::string_view permission) {
  if (permission != kPostNotificationsPermission) {
    log::Warning(std::string(kPrefix) + "no such permission: " + std::string(permission));
    return;
  }
  // In the "ask" mode the player is taken to agree. The answer is stored even when the setting is
  // fixed, so a "denied" kept in the file still holds in a later "ask" run until permission is
  // requested again.
  const std::string answer = answer_ == PermissionAnswer::Denied ? "denied" : "granted";
  log::Info(std::string(kPrefix) + "the player was asked to allow notifications: " + answer);
  permission_ = answer;
  dirty_ = true;
}

}  // namespace platform
