/*
 * Drives the scene one frame at a time and runs the life of its objects and components, from Awake
 * through ticks to OnDestroy. Step calls the phases in a fixed order, and most changes asked for
 * during a frame are queued: starts, destruction, delayed actions and scene loads wait for their
 * own step. Hooks may change the very lists being walked, so the loops go by index, entries are
 * emptied first and erased later, and queues are moved out before use. The inFrame_ flag decides
 * whether a flush or scene load acts at once or is left to the frame.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/system/log.h"

namespace platform {
namespace {
Engine* current_ = nullptr;
}  // namespace

Engine::Engine() {
  if (current_) log::Error("Engine - a second engine replaces the current one");
  current_ = this;
}

Engine::~Engine() {
  tearingDown_ = true;
  // Everything goes, survivors of scene loads included, with its hooks.
  inFrame_ = true;
  // Roots leaves out objects already marked, which are in the destroy queue by then.
  for (SceneObject* root : Roots()) Destroy(root);
  inFrame_ = false;
  DestroyPending();
  roots_.clear();
  // A later engine may have taken the place; its pointer must stay.
  if (current_ == this) current_ = nullptr;
}

Engine& Engine::Current() {
  assert(current_ && "no engine is running");
  return *current_;
}

bool Engine::HasCurrent() { return current_ != nullptr; }

// ---------------------------------------------------------------- frame

void Engine::TickList::Add(Component& c) {
  if (!(c.*ticks)) return;  // it said it has nothing to tick
  auto at = std::lower_bound(items.begin(), items.end(), c.tickOrder_,
                             [](const Component* a, uint64_t order) { return a->tickOrder_ < order; });
  if (at != items.end() && *at == &c) return;
  // With orders 1, 3, 5 and the cursor at index 1 (order 3), adding order 2 lands at index 1 and
  // moves the cursor to 2, so order 3 is not ticked twice.
  const size_t index = static_cast<size_t>(at - items.begin());
  items.insert(at, &c);
  // Joining before the one being ticked: it was passed this frame, as it would have been.
  if (walking && index <= cursor) ++cursor;
}

void Engine::TickList::Remove(Component& c) {
  auto at = std::lower_bound(items.begin(), items.end(), c.tickOrder_,
                             [](const Component* a, uint64_t order) { return a->tickOrder_ < order; });
  if (at == items.end() || *at != &c) return;
  const size_t index = static_cast<size_t>(at - items.begin());
  // With A, B, C and the cursor on B, removing B sets the cursor to 0, and the loop's step brings
  // it to 1, where C now is.
  items.erase(at);
  // Leaving at or before the one being ticked: the walk goes on with the one after it
  // (from 0 the cursor wraps round and the walk's step brings it back).
  if (walking && index <= cursor) --cursor;
}

void Engine::TickAll(TickList& list) {
  list.walking = true;
  // By index: a tick may make or wake components, which join at their place.
  for (list.cursor = 0; list.cursor < list.items.size(); ++list.cursor) {
    Component* c = list.items[list.cursor];
    if (!c->isActiveAndEnabled()) {
      list.Remove(*c);  // asleep: back when it is enabled again
      continue;
    }
    // Awake but not started yet: it keeps its place and is ticked once RunStarts has run its
    // Start.
    if (!c->started_) continue;
    (c->*list.tick)();
    if (!(c->*list.ticks)) list.Remove(*c);  // it does not tick: never asked again
  }
  list.walking = false;
}

void Engine::JoinTickLists(Component& c) {
  // Zero means no number yet. The number is given once and kept, so a component that left a list
  // while asleep returns to its old place.
  if (c.tickOrder_ == 0) c.tickOrder_ = nextTickOrder_++;
  tickers_.Add(c);
  lateTickers_.Add(c);
}

void Engine::Step(double realDeltaSeconds) {
  if (realDeltaSeconds < 0) realDeltaSeconds = 0;
  inFrame_ = true;
  // 1. clocks; game time as the pause stands once the loads step has run
  time_.frameCount++;
  time_.unscaledDeltaTime = realDeltaSeconds;
  time_.unscaledTime += realDeltaSeconds;
  // A Loads handler may pause or resume the app, so the state before it is kept to tell whether
  // the game time added below still holds.
  const bool pausedBefore = paused_;
  time_.deltaTime = paused_ ? 0.0 : realDeltaSeconds * time_.timeScale;
  time_.time += time_.deltaTime;
  RunPhase(Phase::Loads);
  if (paused_ != pausedBefore) {
    // Takes back this frame's share before adding the right one: if an ad pauses the app after
    // 0.02 s was added, time drops by 0.02 and deltaTime becomes 0.
    time_.time -= time_.deltaTime;
    time_.deltaTime = paused_ ? 0.0 : realDeltaSeconds * time_.timeScale;
    time_.time += time_.deltaTime;
  }
  if (!paused_) {
    // 2. triggers (they step on game time, so nothing fires while it stands still)
    if (time_.deltaTime > 0) RunPhase(Phase::Triggers);
  }
  // 3. input (held by the input queue itself while paused, but for the ad's close)
  RunPhase(Phase::Input);
  // Read again here, as an input handler may have paused the app in this same frame.
  if (!paused_) {
    // 4. starts
    RunStarts();
    // 5. ticks
    TickAll(tickers_);
    // 6. routines, then delayed actions scheduled before this step
    const long long cutoff = nextDelayedId_;
    // The cutoff is taken before this call, so an action scheduled by a resumed routine has an id
    // at or past it and waits for a later frame.
    routines_.Step(time_);
    RunDelayed(cutoff);
    // 7. tweens, then animation
    RunPhase(Phase::Tweens);
    RunPhase(Phase::Animation);
    // 8. late ticks
    TickAll(lateTickers_);
  }
  // 9. destruction, then a scene load
  DestroyPending();
  ApplySceneLoad();
  // Cleared before drawing, so a LoadScene call from a Draw handler takes effect at once.
  inFrame_ = false;
  // 10. draw
  RunPhase(Phase::Draw);
}

void Engine::AskToQuit() {
  if (quitQuestion_) {
    quitQuestion_();
  } else {
    Quit();
  }
}

void Engine::RunFrames(int frames, double realDeltaSeconds) {
  // Quit is looked at between frames only, so the frame that asks for it still runs to its end.
  for (int i = 0; i < frames && !quitRequested_; ++i) Step(realDeltaSeconds);
}

// The condition is tested before each step and once after the last, so if it holds at the start no
// frame runs. A quit request does not end the loop.
bool Engine::RunUntil(const std::function<bool()>& done, int maxFrames, double realDeltaSeconds) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Step(realDeltaSeconds);
  }
  return done();
}

void Engine::RunStarts() {
  // A Start may create components; those start next frame.
  std::vector<Component*> batch;
  batch.swap(pendingStart_);
  // One not active yet is queued again when it is enabled (RunEnable).
  for (Component* c : batch) {
    // A component disabled and enabled again before its Start is in the queue twice; started_ lets
    // only the first entry through.
    if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
}

void Engine::RunDelayed(long long cutoff) {
  // By index: an action may schedule more, which wait for a later frame.
  for (size_t i = 0; i < delayed_.size(); ++i) {
    Delayed& d = delayed_[i];
    if (d.id >= cutoff || !d.action) continue;
    const double now = d.realtime ? time_.unscaledTime : time_.time;
    // Summed frame times can fall just short: ten steps of 0.1 add up to slightly less than 1.0.
    // The small margin keeps an action due at 1.0 from slipping a frame.
    if (now + 1e-9 < d.due) continue;
    // Moved out before the call, because the action may schedule another and make delayed_
    // reallocate, which would leave d dangling.
    auto action = std::move(d.action);
    d.action = nullptr;
    action();
  }
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const Delayed& d) { return !d.action; }),
                 delayed_.end());
}

int Engine::AddPhaseHandler(Phase phase, std::function<void()> handler, bool whilePaused) {
  const int id = nextPhaseId_++;
  phases_[static_cast<int>(phase)].push_back({id, std::move(handler), whilePaused});
  return id;
}

// Ids are shared by all phases, so every list is searched. The handler is only emptied, since the
// call may come from inside RunPhase; RunPhase erases it after its walk.
void Engine::RemovePhaseHandler(int id) {
  for (auto& list : phases_) {
    for (auto& h : list)
      if (h.id == id) h.handler = nullptr;
  }
}

void Engine::RunPhase(Phase phase) {
  auto& list = phases_[static_cast<int>(phase)];
  for (size_t i = 0; i < list.size(); ++i) {
    // Judged at each handler: one may pause or resume the app for those after it.
    if (paused_ && !list[i].whilePaused) continue;
    if (list[i].handler) {
      // Runs a copy: the handler may remove itself or add another, which would destroy or move the
      // stored function while it runs.
      auto handler = list[i].handler;
      handler();
    }
  }
  list.erase(std::remove_if(list.begin(), list.end(), [](const PhaseHandler& h) { return !h.handler; }),
             list.end());
}

void Engine::SetApplicationPaused(PauseReason reason, bool paused) {
  pausedFor_[static_cast<int>(reason)] = paused;
  bool any = false;
  for (bool held : pausedFor_) any = any || held;
  // Hooks run only when the overall state flips. If focus is lost during an ad, the second reason
  // changes nothing, and ending one of the two leaves the app paused.
  if (paused_ == any) return;
  paused_ = any;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    // A hook may add components or leave null entries, hence the index loop and the null check.
    if (c && c->isActiveAndEnabled()) c->OnApplicationPause(any);
  }
}

void Engine::NotifyApplicationQuit() {
  if (quitNotified_) return;
  // Set before the hooks, so a hook that leads back here does not start a second round.
  quitNotified_ = true;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->isActiveAndEnabled()) c->OnApplicationQuit();
  }
}

// ---------------------------------------------------------------- scene

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(std::move(name));
  SceneObject* raw = object.get();
  Register(*raw, activeScene_);
  if (parent) {
    parent->AddChild(std::move(object));
  } else {
    roots_.push_back(std::move(object));
  }
  return raw;
}

void Engine::Register(SceneObject& object, int scene) {
  object.engine_ = this;
  object.sceneIndex_ = scene;
  for (auto& child : object.children_) Register(*child, scene);
}

// On an inactive object the component is only listed; Awake and OnEnable wait until ActivateTree
// reaches it.
void Engine::RegisterComponent(Component& component) {
  components_.push_back(&component);
  JoinTickLists(component);
  if (component.object_->activeInHierarchy()) {
    component.awoken_ = true;
    component.Awake();
    // Awake may have destroyed the component or deactivated its object, so both are checked again
    // before OnEnable.
    if (!component.destroyPending_ && component.object_->activeInHierarchy()) RunEnable(component);
  }
}

SceneObject* Engine::Instantiate(const SceneObject& original, SceneObject* parent) {
  CloneMap map;
  std::unique_ptr<SceneObject> copy = original.CloneTree(map);
  for (auto& [from, to] : map.copies) {
    // Done after the whole tree is cloned, since a component may refer to an object or component
    // copied later than itself.
    if (auto* c = dynamic_cast<Component*>(to)) c->RemapReferences(map);
  }
  SceneObject* raw = copy.get();
  // Attach while inactive so no hook runs before the whole tree is in place.
  const bool active = raw->active_;
  raw->active_ = false;
  raw->RefreshHierarchy();
  Register(*raw, activeScene_);
  if (parent) {
    parent->AddChild(std::move(copy));
  } else {
    roots_.push_back(std::move(copy));
  }
  raw->ForEachInTree([this](SceneObject& o) {
    for (auto& c : o.components_) {
      // Lists the component without waking it, unlike RegisterComponent; the hooks are left to the
      // activation below.
      components_.push_back(c.get());
      JoinTickLists(*c);
    }
  });
  // A copy that is itself inactive stays so, and its components are not woken here.
  if (active) raw->SetActive(true);
  return raw;
}

void Engine::ActivateTree(SceneObject& object) {
  // An object switched off itself keeps its whole subtree asleep, even when its parent wakes.
  if (!object.active_) return;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.destroyPending_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
    // Checked for each component, because a hook of an earlier one may have deactivated the
    // object.
    if (object.activeInHierarchy()) RunEnable(c);
  }
  for (size_t i = 0; i < object.children_.size(); ++i) {
    if (object.activeInHierarchy()) ActivateTree(*object.children_[i]);
  }
}

void Engine::DeactivateTree(SceneObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    RunDisable(c);
    // Comes after OnDisable, so whatever that hook started or scheduled for this component ends
    // too.
    routines_.StopAllOf(&c);
    CancelAllOf(&c);
  }
  for (size_t i = 0; i < object.children_.size(); ++i) {
    // A child switched off itself was already asleep and has nothing to undo.
    if (object.children_[i]->active_) DeactivateTree(*object.children_[i]);
  }
}

void Engine::RunEnable(Component& c) {
  // enabledHookRan_ pairs the hooks: OnEnable does not run twice without an OnDisable between, and
  // RunDisable does nothing unless OnEnable ran.
  if (c.enabledHookRan_ || !c.enabled_ || c.destroyPending_ || c.object_->destroyPending_) return;
  c.enabledHookRan_ = true;
  // TickAll drops sleeping components, so they must be put back here; Add ignores one that is
  // still listed.
  tickers_.Add(c);
  lateTickers_.Add(c);
  c.OnEnable();
  if (!c.started_) pendingStart_.push_back(&c);
}

void Engine::RunDisable(Component& c) {
  if (!c.enabledHookRan_) return;
  c.enabledHookRan_ = false;
  c.OnDisable();
}

void Engine::Destroy(SceneObject* object) {
  if (!object) return;
  if (object->isTemplate()) {
    log::Error("Engine - a template cannot be destroyed from the scene");
    return;
  }
  if (object->destroyPending_) return;
  // The whole subtree is marked at once, but only its top is queued, as freeing that frees the
  // rest.
  object->ForEachInTree([](SceneObject& o) {
    o.destroyPending_ = true;
  });
  destroyQueue_.emplace_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroyPending_ || !component->engine()) return;
  componentDestroyQueue_.emplace_back(component);
  component->destroyPending_ = true;
}

void Engine::FlushDestroyed() {
  if (inFrame_) return;  // the frame's own step 9 will do it
  DestroyPending();
}

void Engine::DontDestroyOnLoad(SceneObject* object) {
  if (!object) return;
  SceneObject* root = object;
  while (root->parent_) root = root->parent_;
  root->dontDestroyOnLoad_ = true;
}

void Engine::ForgetComponent(Component& c) {
  RunDisable(c);
  // OnDestroy is kept for components that had their Awake; one that was never active goes
  // silently.
  if (c.awoken_) c.OnDestroy();
  routines_.StopAllOf(&c);
  CancelAllOf(&c);
  auto it = std::find(components_.begin(), components_.end(), &c);
  // Emptied, not erased, so that positions in components_ stay put; DestroyPending closes the
  // gaps.
  if (it != components_.end()) *it = nullptr;
  tickers_.Remove(c);
  lateTickers_.Remove(c);
  std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
}

void Engine::DestroyNow(SceneObject& object) {
  // Hooks run top-down while the whole tree still exists; then memory goes bottom-up.
  object.ForEachInTree([this](SceneObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) ForgetComponent(*o.components_[i]);
  });
  if (object.parent_) {
    object.parent_->DetachChild(&object);  // frees the tree
  } else {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &object; });
    if (it != roots_.end()) roots_.erase(it);
  }
}

void Engine::DestroyPending() {
  if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;  // most frames
  // Hooks may destroy more; keep going until nothing is left.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Moved out, so that hooks can queue more while this batch is walked; the outer loop picks
    // those up.
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c) continue;
      ForgetComponent(*c);
      auto& list = c->object_->components_;
      // Frees the component, so it must come after ForgetComponent has cleared the raw pointers to
      // it, and c must not be used afterwards.
      list.erase(std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }));
    }
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : objects) {
      // The reference may be empty by now: a child queued on its own goes with its parent if the
      // parent is freed first.
      if (SceneObject* o = ref.get()) DestroyNow(*o);
    }
  }
  components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
  pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), nullptr), pendingStart_.end());
}

std::vector<SceneObject*> Engine::Roots() const {
  std::vector<SceneObject*> out;
  for (auto& r : roots_)
    if (!r->destroyPending_) out.push_back(r.get());
  return out;
}

SceneObject* Engine::FindObject(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (auto& r : roots_) {
    if (r->name != first || r->destroyPending_) continue;
    if (slash == std::string_view::npos) return r.get();
    // For "A/B/C" the root must be named A, and "B/C" is looked up below it. When that fails, the
    // search goes on to the next root named A.
    if (SceneObject* found = r->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

size_t Engine::objectCount() const {
  size_t n = 0;
  for (auto& r : roots_) r->ForEachInTree([&n](SceneObject&) { ++n; });
  return n;
}

void Engine::RegisterScene(int index, SceneBuilder builder) { scenes_[index] = std::move(builder); }

void Engine::LoadScene(int index) {
  if (!scenes_.count(index)) {
    log::Error("Engine - no scene " + std::to_string(index));
    return;
  }
  // Within a frame the last request wins. An unknown index returns above and leaves an earlier
  // request standing.
  pendingScene_ = index;
  if (!inFrame_) ApplySceneLoad();
}

void Engine::ApplySceneLoad() {
  if (pendingScene_ < 0) return;
  const int index = pendingScene_;
  // The request is spent before any hook or builder runs, as those may make a new one.
  pendingScene_ = -1;
  const bool wasInFrame = inFrame_;
  inFrame_ = true;
  for (SceneObject* root : Roots()) {
    if (!root->dontDestroyOnLoad_) Destroy(root);
  }
  inFrame_ = false;
  DestroyPending();
  // Set before the builder runs, because CreateObject stamps new objects with the active scene.
  // Surviving roots keep their old index.
  activeScene_ = index;
  scenes_[index](*this);
  inFrame_ = wasInFrame;
}

// ---------------------------------------------------------------- delayed actions

DelayedHandle Engine::Schedule(Component& owner, std::function<void()> action, double delay, bool realtime) {
  // Ids only grow, so delayed_ stays in scheduling order and RunDelayed can tell new entries by
  // their id alone.
  const long long id = nextDelayedId_++;
  const double now = realtime ? time_.unscaledTime : time_.time;
  // At game time 2.0 a delay of 0.5 is due at 2.5; a negative delay counts as 0.
  delayed_.push_back({id, &owner, now + std::max(0.0, delay), realtime, std::move(action)});
  return DelayedHandle{id};
}

void Engine::Cancel(DelayedHandle handle) {
  for (auto& d : delayed_)
    if (d.id == handle.id) d.action = nullptr;
}

// Entries hold a raw owner pointer, so this must run before a component is freed, as
// ForgetComponent does.
void Engine::CancelAllOf(const Component* owner) {
  for (auto& d : delayed_)
    if (d.owner == owner) d.action = nullptr;
}

}  // namespace platform
