#pragma once
// Scene objects, their transforms and the components attached to them.
//
// A scene object is a node in a tree: a name, an active flag, a transform and components.
// Objects made by the engine live in a scene and get the lifecycle hooks; objects made
// outside an engine are templates (asset data) that the engine copies with Instantiate.
// The order in which the engine runs the hooks within a frame is written in engine.h.
//
// Axes and angles, everywhere in the engine and the game: y is up; an object's forward is
// its local +z, its right +x and its up +y (the renderer shows +x on the right when looking
// along +z). Euler angles are in degrees and turn about z first, then x, then y
// (q = qy * qx * qz); read back they come in that same convention, each in [0, 360).
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace platform {

class Engine;
class SceneObject;
class Component;

// Old object -> its copy, for the objects and components of one Instantiate.
struct CloneMap {
  std::unordered_map<const Object*, Object*> copies;
  template <class T>
  T* Find(const T* original) const {
    auto it = copies.find(original);
    return it == copies.end() ? nullptr : static_cast<T*>(it->second);
  }
  // A reference into the copied tree follows the copy; one to anything else is kept.
  template <class T>
  void Remap(Ref<T>& ref) const {
    if (T* original = ref.get()) {
      if (T* copy = Find<T>(original)) ref = Ref<T>(copy);
    }
  }
};

class Collider;

// The frame a Translate or Rotate is expressed in: the world's axes or the object's own.
enum class Space { World, Self };

// Euler angles (degrees, the convention above) to a rotation and back.
glm::quat RotationFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromRotation(const glm::quat& rotation);
// The rotation whose forward is `forward` and whose up leans to `up`; with `forward` along
// `up` it picks a right of its own; with no `forward` at all it is the identity.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));
// The angle between two rotations, in degrees (0..180).
float AngleBetween(const glm::quat& a, const glm::quat& b);
// From `from` towards `to` the shorter way, by at most `maxDegrees`.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);

struct Transform {
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  glm::mat4 LocalMatrix() const;
};

// Cancels a delayed action scheduled with Component::Invoke.
struct DelayedHandle {
  long long id = 0;
  bool empty() const { return id == 0; }
};

class Component : public Object {
 public:
  Component() = default;
  // A copy carries the fields of the derived class and none of the engine's bookkeeping.
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  SceneObject& gameObject() const { return *object_; }
  SceneObject* owner() const { return object_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // Marked for destruction at the end of the frame.
  bool destroyPending() const { return destroyPending_; }

  // Lifecycle hooks, in the order the engine calls them.
  virtual void Awake() {}       // when first active: inside AddComponent or Instantiate
  virtual void OnEnable() {}    // each time it becomes active and enabled
  virtual void Start() {}       // before its first tick
  // Every frame while active and enabled. The base versions do nothing and tell the engine
  // not to call them again, so components that do not tick cost nothing per frame; an
  // override that finds it will never have anything to do calls the base to say so.
  virtual void Update() { ticks_ = false; }
  virtual void LateUpdate() { lateTicks_ = false; }  // after tweens and animation
  virtual void OnDisable() {}   // each time it stops being active and enabled
  virtual void OnDestroy() {}   // when destroyed, if Awake ran
  virtual void OnApplicationPause(bool /*paused*/) {}
  // The app is closing (Engine::NotifyApplicationQuit), before the scene is torn down.
  virtual void OnApplicationQuit() {}
  // Trigger contacts of this object's colliders with `other` (physics.h): the first step
  // of an overlap, every later step while it lasts, and the step it ends.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  // Copying from a template; a component that can be copied derives from Cloneable.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // After a copy: point references into the copied tree at the copies.
  virtual void RemapReferences(const CloneMap& /*map*/) {}

  // Timed routines and delayed actions owned by this component; both end when its object
  // is deactivated or destroyed, and neither starts on an inactive object.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();
  DelayedHandle Invoke(std::function<void()> action, double delaySeconds);
  DelayedHandle InvokeRealtime(std::function<void()> action, double delaySeconds);
  void CancelInvoke(DelayedHandle handle);

  // Named message handlers: SceneObject::SendMessage calls the handler of that name on
  // every component of the object that has one.
  void OnMessage(std::string name, std::function<void(const std::any&)> handler);
  template <class Arg, class F>
  void OnMessageOf(std::string name, F handler) {
    OnMessage(std::move(name), [h = std::move(handler)](const std::any& arg) {
      if (auto* p = std::any_cast<const Arg*>(&arg)) h(**p);
    });
  }
  bool HasMessageHandler(std::string_view name) const;
  bool ReceiveMessage(std::string_view name, const std::any& arg);

  Engine* engine() const;

 private:
  friend class SceneObject;
  friend class Engine;
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledHookRan_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool destroyPending_ = false;
  bool ticks_ = true;      // false once the base Update ran: nothing to tick
  bool lateTicks_ = true;  // the same for LateUpdate
  uint64_t tickOrder_ = 0;  // when it joined the engine: the order it ticks in
  std::map<std::string, std::function<void(const std::any&)>, std::less<>> messageHandlers_;
};

// Gives a component a Clone that copy-constructs it.
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

class SceneObject : public Object {
 public:
  explicit SceneObject(std::string name = "Object");
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  Transform transform;

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  SceneObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  SceneObject* GetChild(size_t index) const { return children_[index].get(); }
  // Moves this object under `parent` (or to the scene's roots with nullptr), keeping its
  // local transform.
  void SetParent(SceneObject* parent);
  // The same; with `worldPositionStays` the object keeps its place, rotation and (as far as
  // the new parent's scale allows) its size in the world instead.
  void SetParent(SceneObject* parent, bool worldPositionStays);
  // Moves this object to the first place among its parent's children (drawn first, found
  // first). A root stays where it is.
  void SetAsFirstSibling();
  // Hangs this object on an attachment point: under `holder`, at zero local position and
  // identity local rotation (its local scale stays).
  void AttachTo(SceneObject* holder);
  // A descendant by a '/'-separated path of names, or nullptr.
  SceneObject* Find(std::string_view path) const;
  // Visits this object and every descendant, depth first, in child order.
  void ForEachInTree(const std::function<void(SceneObject&)>& visit);

  // ---- the transform in the world ----
  glm::mat4 WorldMatrix() const;
  glm::vec3 WorldPosition() const;
  void SetWorldPosition(const glm::vec3& position);
  glm::quat WorldRotation() const;
  void SetWorldRotation(const glm::quat& rotation);
  // The world scale along the object's own axes. Lossy: a non-uniform parent scale under a
  // rotation skews the object, which three numbers cannot hold.
  glm::vec3 LossyScale() const;
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 EulerAngles() const;  // of the world rotation
  void SetEulerAngles(const glm::vec3& degrees);
  // The object's axes in the world, unit length.
  glm::vec3 Forward() const;
  glm::vec3 Right() const;
  glm::vec3 Up() const;
  // Turns the object so its forward points at `worldPoint` and its up leans to `worldUp`.
  // Looking along `worldUp` itself, it tilts about its current right axis instead. A point
  // at the object's own position leaves it as it is.
  void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = glm::vec3(0.0f, 1.0f, 0.0f));
  // Moves by `delta`, along the world's axes or the object's own (turned, not scaled).
  void Translate(const glm::vec3& delta, Space space = Space::Self);
  // Turns by Euler angles about the world's axes or the object's own.
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  // Local point to world and back, with position, rotation and scale.
  glm::vec3 TransformPoint(const glm::vec3& point) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
  // Local direction to world and back, rotation only (length kept).
  glm::vec3 TransformDirection(const glm::vec3& direction) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the handler named `name` on every component of this object that has one.
  // Returns whether any had.
  bool SendMessage(std::string_view name, const std::any& arg = {});

  // The engine this object lives in; nullptr for a template.
  Engine* engine() const { return engine_; }
  bool isTemplate() const { return engine_ == nullptr; }
  int sceneIndex() const { return sceneIndex_; }
  bool dontDestroyOnLoad() const;
  bool destroyPending() const { return destroyPending_; }

  // Adds a child that this object owns; used to build templates and by the engine.
  SceneObject* AddChild(std::unique_ptr<SceneObject> child);
  std::unique_ptr<SceneObject> DetachChild(SceneObject* child);
  // A deep copy of this tree (a template copy, outside any engine).
  std::unique_ptr<SceneObject> CloneTree(CloneMap& map) const;

 private:
  friend class Engine;
  friend class Component;
  void Attach(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
  }

  // Recomputes inHierarchy_ for this object and its subtree from the parent's.
  void RefreshHierarchy();

  bool active_ = true;
  bool inHierarchy_ = true;  // active_ and every parent's: kept, not walked, as it is asked every tick
  bool destroyPending_ = false;
  bool dontDestroyOnLoad_ = false;
  int sceneIndex_ = -1;
  Engine* engine_ = nullptr;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
