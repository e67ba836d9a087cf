#pragma once
// The named-event bus. A service posts an event by name; every live listener registered
// for that name receives it through its handler of the same name (registered with
// Component::OnMessage). Used on the main thread only.
#include <any>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/engine.h"

namespace game {

struct Notification {
  platform::Ref<platform::Component> sender;
  std::string name;
  std::any data;  // may be empty
};

class NotificationCenter : public platform::Component {
 public:
  // The bus; created on first use on an object that survives scene loads.
  static NotificationCenter* DefaultCenter();
  // The bus if there is one, never making it: for observers leaving (their OnDisable may
  // run while the engine shuts down, where nothing new should be made).
  static NotificationCenter* Existing() { return defaultCenter.get(); }

  void AddObserver(platform::Component* observer, const std::string& name);
  // The sender is accepted and ignored: every post of the name reaches the observer.
  void AddObserver(platform::Component* observer, const std::string& name, const void* sender);
  void RemoveObserver(platform::Component* observer, const std::string& name);

  void PostNotification(platform::Component* aSender, const std::string& aName);
  void PostNotification(platform::Component* aSender, const std::string& aName, std::any aData);
  void PostNotification(const Notification& aNotification);

  // Listeners registered for a name (for diagnostics and tests).
  size_t ObserverCount(const std::string& name) const;
  bool HasName(const std::string& name) const { return notifications.count(name) != 0; }

  void OnDestroy() override;

 private:
  std::unordered_map<std::string, std::vector<platform::Ref<platform::Component>>> notifications;
  static inline platform::Ref<NotificationCenter> defaultCenter;
  static inline std::mutex _lock;
};

}  // namespace game
