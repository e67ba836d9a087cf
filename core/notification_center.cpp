/*
 * Passes named notifications to the components registered for them. Observers are kept as
 * references in one list per name, and posting sends a message, named after the notification, to
 * each live observer's game object. Observers that have died are found and dropped while posting,
 * so they need not unregister first.
 */
#include "core/notification_center.h"

#include <algorithm>

#include "platform/system/log.h"

namespace game {

NotificationCenter* NotificationCenter::DefaultCenter() {
  if (defaultCenter.empty()) {
    std::lock_guard lock(_lock);
    platform::SceneObject* object = platform::engine().CreateObject("Default Notification Center");
    defaultCenter = platform::Ref<NotificationCenter>(object->AddComponent<NotificationCenter>());
    platform::engine().DontDestroyOnLoad(object);
  }
  return defaultCenter.get();
}

// Only the default center clears the shared reference; another instance going away leaves it in
// place.
void NotificationCenter::OnDestroy() {
  // A later engine (a test, a restart) gets a fresh bus.
  if (defaultCenter.get() == this) defaultCenter.reset();
}

void NotificationCenter::AddObserver(platform::Component* observer, const std::string& name) {
  AddObserver(observer, name, nullptr);
}

void NotificationCenter::AddObserver(platform::Component* observer, const std::string& name, const void*) {
  if (name.empty()) {
    platform::log::Info("Null name specified for notification in AddObserver.");
    return;
  }
  auto& list = notifications[name];
  // Registering twice under one name keeps a single entry, so the observer is told once per post.
  if (std::none_of(list.begin(), list.end(), [observer](const auto& ref) { return ref == observer; })) {
    list.emplace_back(observer);
  }
}

void NotificationCenter::RemoveObserver(platform::Component* observer, const std::string& name) {
  auto it = notifications.find(name);
  if (it == notifications.end()) return;
  auto& list = it->second;
  list.erase(std::remove_if(list.begin(), list.end(), [observer](const auto& ref) { return ref == observer; }),
             list.end());
  // A name is dropped with its last observer, so a later post finds no list for it.
  if (list.empty()) notifications.erase(it);
}

void NotificationCenter::PostNotification(platform::Component* aSender, const std::string& aName) {
  PostNotification(Notification{platform::Ref<platform::Component>(aSender), aName, {}});
}

void NotificationCenter::PostNotification(platform::Component* aSender, const std::string& aName, std::any aData) {
  PostNotification(Notification{platform::Ref<platform::Component>(aSender), aName, std::move(aData)});
}

void NotificationCenter::PostNotification(const Notification& aNotification) {
  platform::log::Info("PostNotification: " + aNotification.name);
  if (aNotification.name.empty()) {
    platform::log::Info("Null name sent to PostNotification.");
    return;
  }
  auto it = notifications.find(aNotification.name);
  if (it == notifications.end()) {
    platform::log::Info("Notify list not found in PostNotification.");
    return;
  }
  // A copy: handlers may register or unregister listeners while we deliver.
  const std::vector<platform::Ref<platform::Component>> listeners = it->second;
  // The handler is what follows the last dot: "Shop.OnBuy" calls "OnBuy", and a name without a dot
  // is used whole.
  const auto dot = aNotification.name.rfind('.');
  const std::string handler = dot == std::string::npos ? aNotification.name : aNotification.name.substr(dot + 1);
  // Holds a `const Notification*`, the exact type a handler must any_cast to. It points at the
  // caller's object, so a handler that needs the data later must copy it.
  const std::any arg = &aNotification;
  std::vector<platform::Ref<platform::Component>> gone;
  // An observer unregistered by an earlier handler is still in the copy and gets this
  // notification.
  for (const auto& listener : listeners) {
    platform::Component* c = listener.get();
    if (!c) {
      gone.push_back(listener);
      continue;
    }
    c->gameObject().SendMessage(handler, arg);
  }
  if (gone.empty()) return;
  // Looked up again because a handler may have removed this name, which would leave the earlier
  // iterator invalid.
  it = notifications.find(aNotification.name);
  if (it == notifications.end()) return;
  auto& list = it->second;
  // Removes just the dead references noted above, so observers added during delivery stay.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&gone](const auto& ref) {
                              return std::find(gone.begin(), gone.end(), ref) != gone.end();
                            }),
             list.end());
}

size_t NotificationCenter::ObserverCount(const std::string& name) const {
  auto it = notifications.find(name);
  // Counts entries, including dead observers that no post has cleared yet.
  return it == notifications.end() ? 0 : it->second.size();
}

}  // namespace game
