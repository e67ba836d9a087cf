#pragma once
// The two singleton bases of the game's managers.
//
// SceneSingleton<T>: a manager placed in the game scene that must exist once. It registers
// itself when created (T::ins); a second one destroys its whole scene object.
//
// ServiceSingleton<T>: a service that may be created on demand (T::Instance()) and starts its
// work in its own Loader routine, begun by Instantiate(delay). Services survive scene loads.
//
// Both take the creation and destruction hooks; derived classes use OnCreated/OnDestroyed.
#include <string>

#include "platform/engine/engine.h"
#include "platform/system/log.h"
#include "platform/system/type_name.h"

namespace game {

template <class T>
class SceneSingleton : public platform::Component {
 public:
  // The registered instance; reads as absent before registration and once it is destroyed.
  static inline platform::Ref<T> ins;
  static bool Exists() { return static_cast<bool>(ins); }

  // Set per object in the scene data: the object survives scene loads.
  bool isDontDestroy = false;

  void Awake() final {
    // Any registered live instance is another one: only its own creation registers an object.
    if (ins) {
      platform::Destroy(&gameObject());
      return;
    }
    ins = platform::Ref<T>(static_cast<T*>(this));
    if (isDontDestroy) engine()->DontDestroyOnLoad(&gameObject());
    OnCreated();
  }

 protected:
  // Runs after a successful registration, in place of Awake.
  virtual void OnCreated() {}
};

template <class T>
class ServiceSingleton : public platform::Component {
 public:
  // The instance, created on first use with a scene object named after the type.
  static T* Instance() {
    if (_instance.empty()) {
      platform::SceneObject* object = platform::engine().CreateObject(platform::TypeName<T>());
      object->AddComponent<T>();
    }
    return _instance.get();
  }
  static bool HasInstance() { return static_cast<bool>(_instance); }

  bool dontDestroyOnLoad = true;

  // (Re)starts the service: after `delay` seconds of real time its Loader runs from the start.
  void Instantiate(float delay) {
    if (!_initDelayRoutine.empty()) {
      platform::log::Info(platform::TypeName<T>() + " was stopped");
      StopRoutine(_initDelayRoutine);
      _initDelayRoutine.reset();
      if (!_loaderRoutine.empty()) {
        StopRoutine(_loaderRoutine);
        _loaderRoutine.reset();
      }
    }
    _initDelayRoutine = StartRoutine(InstantiateRoutine(delay));
  }

  void Awake() final {
    if (_instance) {
      if (_instance.get() != static_cast<T*>(this)) platform::Destroy(&gameObject());
      return;
    }
    _instance = platform::Ref<T>(static_cast<T*>(this));
    if (dontDestroyOnLoad) engine()->DontDestroyOnLoad(&gameObject());
    OnCreated();
  }

  void OnDestroy() final {
    if (_instance && _instance.get() == static_cast<T*>(this)) _instance.reset();
    OnDestroyed();
  }

 protected:
  // The service's whole start-up.
  virtual platform::Routine Loader() = 0;
  virtual void OnCreated() {}
  virtual void OnDestroyed() {}

  platform::RoutineHandle _initDelayRoutine;
  platform::RoutineHandle _loaderRoutine;

 private:
  platform::Routine InstantiateRoutine(float delay) {
    const std::string& typeName = platform::TypeName<T>();
    if (delay > 0) {
      platform::log::Info(typeName + " will start in " + FormatSeconds(delay) + " seconds");
      co_await platform::WaitRealtime(delay);
    }
    platform::log::Info(typeName + " is starting...");
    _loaderRoutine = StartRoutine(Loader());
    platform::log::Info(typeName + " is started");
  }

  static std::string FormatSeconds(float seconds) {
    std::string s = std::to_string(seconds);
    // "2.500000" -> "2.5", "3.000000" -> "3"
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }

  static inline platform::Ref<T> _instance;
};

}  // namespace game
