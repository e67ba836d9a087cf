#pragma once
// The engine: owns the scene, the clocks, timed routines, delayed actions and the services
// the game is given, and runs one frame at a time.
//
// One frame, always in this order (nothing may invent its own):
//  1. Clocks advance: real time by the frame time; game time by frame time x time scale.
//     Then finished asset loads call back (Phase::Loads).
//  2. Trigger contacts on game time (Phase::Triggers): begin, stay, end, in a stable order.
//  3. Input (Phase::Input): the window's events or the autopilot's presses reach the
//     widgets; button handlers run.
//  4. Start hooks of components made since the last frame, before their first tick.
//  5. Tick (Update) of every active, enabled component, in creation order.
//  6. Routines whose waits are over resume, in the order they were started; then due
//     delayed actions run, in the order they were scheduled. Work either creates here
//     waits for the next frame.
//  7. Tweens advance and complete (Phase::Tweens); then animation controllers advance and
//     body rigs put the new poses on their bones (Phase::Animation).
//  8. Late tick (LateUpdate), in creation order.
//  9. Objects destroyed during the frame go away, with their hooks, routines and delayed
//     actions; then a requested scene load replaces the scene.
// 10. The window draws (Phase::Draw).
// Deactivating or destroying an object ends its routines and delayed actions; scheduling
// either on an inactive object does nothing.
//
// The app paused (the window out of focus, a full-screen ad over the game; headless too):
// frames still come, as a phone's ad still plays, but the game stands still. Real time runs
// on; game time does not; no trigger, start, tick, routine, delayed action, tween or
// animation runs, and input to the game is held (the ad's close button still works). Only
// the phase handlers registered to run while paused run (the front end's clocks, the
// service stand-ins, the input queue, drawing). OnApplicationPause(true) runs when the
// first reason to pause comes, OnApplicationPause(false) when the last one goes; whether
// a frame's game time moves is decided once its Loads step has run, where an ad begins and
// ends.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/system/random.h"

namespace platform {

struct FrameTime {
  double time = 0;               // game time, seconds; scaled
  double deltaTime = 0;          // game time of the last frame
  double unscaledTime = 0;       // real time since start, seconds
  double unscaledDeltaTime = 0;  // real time of the last frame
  double timeScale = 1;
  long long frameCount = 0;
};

// Hook points inside a frame for facilities that live outside the engine core.
enum class Phase { Loads, Triggers, Input, Tweens, Animation, Draw, Count };

// Why the app is paused; it stays paused while any of them holds.
enum class PauseReason { Focus, FullScreenAd, Count };

// Keeps the routines of every component, resumed in start order.
class Routines {
 public:
  RoutineHandle Start(Component* owner, Routine routine, const FrameTime& time);
  void Stop(const RoutineHandle& handle);
  void StopAllOf(const Component* owner);
  void Step(const FrameTime& time);
  size_t running() const;
  // The routine whose code is running now, if any.
  static RoutineState* Current();
  static const FrameTime* CurrentTime();

 private:
  void Run(RoutineState& state, const FrameTime& time);
  void Finish(RoutineState& state);
  std::vector<std::shared_ptr<RoutineState>> list_;
  long long sequence_ = 0;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process; game code reaches the scene through it.
  static Engine& Current();
  static bool HasCurrent();

  // ---- frames ----
  // Runs one frame of `realDeltaSeconds` of real time (1/60 headless).
  void Step(double realDeltaSeconds);
  void RunFrames(int frames, double realDeltaSeconds = 1.0 / 60.0);
  // Steps until `done` holds or `maxFrames` pass; returns whether it held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames, double realDeltaSeconds = 1.0 / 60.0);
  const FrameTime& time() const { return time_; }
  void SetTimeScale(double scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  int targetFrameRate = 60;
  bool runInBackground = true;
  // Asks the front end to stop after this frame.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // The player asks to leave (the back key where the screen lets it leave the game): the
  // game's question runs, which quits or not; with none set the game quits at once.
  void AskToQuit();
  void SetQuitQuestion(std::function<void()> question) { quitQuestion_ = std::move(question); }

  // Pausing the app for one reason, or ending that reason (see the top of this file).
  void SetApplicationPaused(PauseReason reason, bool paused);
  bool applicationPaused() const { return paused_; }
  // The app is closing: tells every active component, once. The front ends call it when
  // their loop ends, while the scene is still whole.
  void NotifyApplicationQuit();

  // A handler that is not `whilePaused` is skipped while the app is paused.
  int AddPhaseHandler(Phase phase, std::function<void()> handler, bool whilePaused = false);
  void RemovePhaseHandler(int id);

  // ---- scene ----
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  // Copies a template (or a live object) into the scene with its hooks.
  SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  // Marks an object (with its subtree) or a component for destruction at the end of the
  // frame; until then it is still there. Outside a frame it goes at the end of the next one,
  // or at FlushDestroyed.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  void FlushDestroyed();
  void DontDestroyOnLoad(SceneObject* object);
  // Root objects of the scene, in creation order.
  std::vector<SceneObject*> Roots() const;
  SceneObject* FindObject(std::string_view path) const;
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    for (auto& root : roots_)
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  // Scenes are built by code registered per index; LoadScene takes effect at the end of
  // the frame (or at once when called outside a frame).
  using SceneBuilder = std::function<void(Engine&)>;
  void RegisterScene(int index, SceneBuilder builder);
  void LoadScene(int index);
  int activeScene() const { return activeScene_; }

  // ---- facilities ----
  Routines& routines() { return routines_; }
  Random& random() { return random_; }

  // Services the front end hands to the game, looked up by type.
  template <class T>
  void Provide(std::shared_ptr<T> service) {
    services_[std::type_index(typeid(T))] = std::static_pointer_cast<void>(std::move(service));
  }
  // The service of type T, made with `make` and provided on first use.
  template <class T, class Make>
  T& GetOrProvide(Make make) {
    if (T* existing = Get<T>()) return *existing;
    std::shared_ptr<T> made = make();
    T& result = *made;
    Provide<T>(std::move(made));
    return result;
  }
  // The same, shared: for a front end or test that wraps a service in its own.
  template <class T>
  std::shared_ptr<T> Share() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
  }
  template <class T>
  T* Get() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Counts for diagnostics and benchmarks.
  size_t objectCount() const;
  size_t componentCount() const { return components_.size(); }

 private:
  friend class SceneObject;
  friend class Component;

  struct Delayed {
    long long id;
    Component* owner;
    double due;
    bool realtime;
    std::function<void()> action;
  };

  void Register(SceneObject& object, int scene);
  void RegisterComponent(Component& component);
  void ActivateTree(SceneObject& object);
  void DeactivateTree(SceneObject& object);
  void RunEnable(Component& component);
  void RunDisable(Component& component);
  void RunStarts();
  // The components that may tick, in the order they joined the engine. One asleep (inactive
  // or disabled) leaves the list when it is passed and comes back at its place when enabled,
  // so a frame walks only the awake ones, in the same order as if it walked them all.
  struct TickList {
    std::vector<Component*> items;
    size_t cursor = 0;  // the one being ticked while `walking`
    bool walking = false;
    bool Component::*ticks;
    void (Component::*tick)();

    void Add(Component& c);     // at its place by tickOrder_, once
    void Remove(Component& c);  // wherever it is
  };
  void TickAll(TickList& list);
  void JoinTickLists(Component& component);
  void RunDelayed(long long cutoff);
  void DestroyPending();
  void DestroyNow(SceneObject& object);
  void ForgetComponent(Component& component);
  void RunPhase(Phase phase);
  void ApplySceneLoad();
  DelayedHandle Schedule(Component& owner, std::function<void()> action, double delay, bool realtime);
  void Cancel(DelayedHandle handle);
  void CancelAllOf(const Component* owner);

  FrameTime time_;
  Routines routines_;
  Random random_;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  bool quitNotified_ = false;
  std::function<void()> quitQuestion_;
  bool paused_ = false;
  bool pausedFor_[static_cast<int>(PauseReason::Count)] = {};
  bool tearingDown_ = false;

  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Component*> components_;  // creation order; nullptr once destroyed
  // The components that tick (Update, LateUpdate); one that turns out not to is dropped
  // after its first call.
  TickList tickers_{.ticks = &Component::ticks_, .tick = &Component::Update};
  TickList lateTickers_{.ticks = &Component::lateTicks_, .tick = &Component::LateUpdate};
  uint64_t nextTickOrder_ = 1;
  std::vector<Component*> pendingStart_;
  std::vector<Ref<SceneObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<Delayed> delayed_;
  long long nextDelayedId_ = 1;

  std::map<int, SceneBuilder> scenes_;
  int activeScene_ = 0;
  int pendingScene_ = -1;

  struct PhaseHandler {
    int id;
    std::function<void()> handler;
    bool whilePaused;
  };
  std::vector<PhaseHandler> phases_[static_cast<int>(Phase::Count)];
  int nextPhaseId_ = 1;

  std::map<std::type_index, std::shared_ptr<void>> services_;
};

// Shorthands for game code.
inline Engine& engine() { return Engine::Current(); }
inline const FrameTime& Time() { return Engine::Current().time(); }
inline void Destroy(SceneObject* object) { Engine::Current().Destroy(object); }

// Tells the engine's components that the app closes when it goes out of scope (a front
// end's run, however it returns).
class QuitNotice {
 public:
  explicit QuitNotice(Engine& engine) : engine_(engine) {}
  QuitNotice(const QuitNotice&) = delete;
  QuitNotice& operator=(const QuitNotice&) = delete;
  ~QuitNotice() { engine_.NotifyApplicationQuit(); }

 private:
  Engine& engine_;
};

}  // namespace platform
