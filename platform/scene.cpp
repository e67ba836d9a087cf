/*
 * Keeps a tree in which each object owns its children and components, and turns changes to that
 * tree into calls on the engine. An object without an engine is a template: it can be edited,
 * searched and cloned, but starting routines or delayed calls on it does nothing. Activity is
 * worked out by walking up the parents at each query, so switching or moving an object compares
 * the answer before and after and tells the engine only if it flipped. World matrices are likewise
 * built on demand from the local transforms up the chain.
 */
#include "platform/scene.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine.h"
#include "platform/log.h"

namespace platform {

// Each call multiplies on the right, so a point is scaled first, then rotated, then moved. With
// scale 2, no rotation and position (5, 0, 0), the point (1, 0, 0) lands at (7, 0, 0).
glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m(1.0f);
  m = glm::translate(m, localPosition);
  m *= glm::mat4_cast(localRotation);
  m = glm::scale(m, localScale);
  return m;
}

// ---------------------------------------------------------------- Component

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform; }
const std::string& Component::name() const { return object_->name; }
// Null while the component has no object or sits on a template; the methods below use this as
// their test for both.
Engine* Component::engine() const { return object_ ? object_->engine_ : nullptr; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_ && !destroyPending_ && object_->activeInHierarchy();
}

// The flag is kept even on a template or under an inactive parent, but the engine is called only
// if the object is active in the hierarchy. The flag already holds its new value when that call is
// made.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Engine* e = engine();
  if (!e || !object_->activeInHierarchy()) return;
  if (enabled) {
    e->RunEnable(*this);
  } else {
    e->RunDisable(*this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  Engine* e = engine();
  if (!e) {
    log::Error("Routine - cannot start on a template");
    return {};
  }
  // Only the object's activity and a pending destruction are checked, not this component's own
  // enabled flag.
  if (!object_->activeInHierarchy() || destroyPending_) {
    log::Warning("Routine - cannot start because the object '" + object_->name + "' is inactive");
    return {};
  }
  return e->routines().Start(this, std::move(routine), e->time());
}

void Component::StopRoutine(const RoutineHandle& handle) {
  if (Engine* e = engine()) e->routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (Engine* e = engine()) e->routines().StopAllOf(this);
}

DelayedHandle Component::Invoke(std::function<void()> action, double delaySeconds) {
  Engine* e = engine();
  // Refusal is silent here, unlike StartRoutine: the caller just gets an empty handle.
  if (!e || !object_->activeInHierarchy() || destroyPending_) return {};
  return e->Schedule(*this, std::move(action), delaySeconds, false);
}

DelayedHandle Component::InvokeRealtime(std::function<void()> action, double delaySeconds) {
  Engine* e = engine();
  if (!e || !object_->activeInHierarchy() || destroyPending_) return {};
  return e->Schedule(*this, std::move(action), delaySeconds, true);
}

void Component::CancelInvoke(DelayedHandle handle) {
  if (Engine* e = engine()) e->Cancel(handle);
}

void Component::OnMessage(std::string name, std::function<void(const std::any&)> handler) {
  // One handler per name; registering the same name again replaces the earlier one.
  messageHandlers_[std::move(name)] = std::move(handler);
}

bool Component::HasMessageHandler(std::string_view name) const {
  return messageHandlers_.find(name) != messageHandlers_.end();
}

bool Component::ReceiveMessage(std::string_view name, const std::any& arg) {
  auto it = messageHandlers_.find(name);
  if (it == messageHandlers_.end()) return false;
  auto handler = it->second;  // the handler may replace itself
  handler(arg);
  return true;
}

// ---------------------------------------------------------------- SceneObject

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)) {}

SceneObject::~SceneObject() {
  // Children and components go first, while their parent still exists.
  children_.clear();
  components_.clear();
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

bool SceneObject::dontDestroyOnLoad() const {
  // Only the root's flag counts, so a flag set on a child has no effect while it has a parent.
  const SceneObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->dontDestroyOnLoad_;
}

void SceneObject::SetActive(bool active) {
  if (active_ == active) return;
  // Must be read before the flag changes. Under an inactive parent both answers are false, so only
  // the flag is stored and no engine call follows.
  const bool wasActive = activeInHierarchy();
  active_ = active;
  if (!engine_) return;
  const bool nowActive = activeInHierarchy();
  if (wasActive && !nowActive) engine_->DeactivateTree(*this);
  if (!wasActive && nowActive) engine_->ActivateTree(*this);
}

// The local transform is left as it is, so the world place can change: a root at (1, 0, 0) put
// under an unrotated, unscaled parent at (10, 0, 0) ends up at (11, 0, 0).
void SceneObject::SetParent(SceneObject* newParent) {
  if (newParent == parent_) return;
  // The walk starts at the new parent itself, so parenting an object to itself is refused too. A
  // cycle would make the upward walks endless.
  for (SceneObject* p = newParent; p; p = p->parent_) {
    if (p == this) {
      log::Error("SceneObject - cannot parent '" + name + "' under its own descendant");
      return;
    }
  }
  const bool wasActive = activeInHierarchy();
  // Holds ownership between leaving the old list and joining the new one.
  std::unique_ptr<SceneObject> self;
  if (parent_) {
    self = parent_->DetachChild(this);
  } else if (engine_) {
    auto& roots = engine_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [this](auto& r) { return r.get() == this; });
    if (it == roots.end()) return;
    self = std::move(*it);
    roots.erase(it);
  } else {
    log::Error("SceneObject - a template root cannot be reparented");
    return;
  }
  if (newParent) {
    newParent->AddChild(std::move(self));
  } else if (engine_) {
    parent_ = nullptr;
    engine_->roots_.push_back(std::move(self));
  }
  if (!engine_) return;
  const bool nowActive = activeInHierarchy();
  if (wasActive && !nowActive) engine_->DeactivateTree(*this);
  if (!wasActive && nowActive) engine_->ActivateTree(*this);
}

SceneObject* SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
  child->parent_ = this;
  SceneObject* raw = child.get();
  children_.push_back(std::move(child));
  return raw;
}

std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [child](auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<SceneObject> out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  return out;
}

// Goes down one direct child per path part, taking the first match in child order. An empty path
// gives this object, and "a/" finds the same as "a".
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* node = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto& child : node->children_) {
      if (child->name == part && !child->destroyPending_) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(node);
}

void SceneObject::ForEachInTree(const std::function<void(SceneObject&)>& visit) {
  visit(*this);
  // Parents are visited before their children. The size is read anew each round, so children
  // appended by the visitor are visited as well.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(visit);
}

glm::mat4 SceneObject::WorldMatrix() const {
  glm::mat4 m = transform.LocalMatrix();
  // Each ancestor is multiplied on the left, giving root * ... * parent * local.
  for (const SceneObject* p = parent_; p; p = p->parent_) m = p->transform.LocalMatrix() * m;
  return m;
}

glm::vec3 SceneObject::WorldPosition() const { return glm::vec3(WorldMatrix()[3]); }

void SceneObject::SetWorldPosition(const glm::vec3& position) {
  if (!parent_) {
    transform.localPosition = position;
    return;
  }
  // Brings the world position into the parent's frame: with an unrotated parent at (10, 0, 0) and
  // scale 2, world (14, 0, 0) becomes local (2, 0, 0). The parent's matrix must be invertible, so
  // no zero scale up the chain.
  glm::mat4 inverseParent = glm::inverse(parent_->WorldMatrix());
  transform.localPosition = glm::vec3(inverseParent * glm::vec4(position, 1.0f));
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  // Set before registering, so the engine can already reach the object through the component.
  component->object_ = this;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  if (engine_) engine_->RegisterComponent(*raw);
}

bool SceneObject::SendMessage(std::string_view messageName, const std::any& arg) {
  bool any = false;
  // By index: a handler may add components.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->destroyPending_ && c->ReceiveMessage(messageName, arg)) any = true;
  }
  return any;
}

std::unique_ptr<SceneObject> SceneObject::CloneTree(CloneMap& map) const {
  auto copy = std::make_unique<SceneObject>(name);
  copy->tag = tag;
  copy->layer = layer;
  copy->transform = transform;
  copy->active_ = active_;
  // Maps each original to its copy, for objects here and components below, so the caller can look
  // up counterparts once the whole tree is built.
  map.copies[this] = copy.get();
  for (auto& c : components_) {
    if (c->destroyPending_) continue;
    std::unique_ptr<Component> cc = c->Clone();
    // A component that yields no copy is logged and left out; the rest of the tree is still
    // cloned.
    if (!cc) {
      log::Error("SceneObject - a component of '" + name + "' cannot be copied");
      continue;
    }
    map.copies[c.get()] = cc.get();
    cc->object_ = copy.get();
    copy->components_.push_back(std::move(cc));
  }
  for (auto& child : children_) {
    if (child->destroyPending_) continue;
    copy->AddChild(child->CloneTree(map));
  }
  return copy;
}

}  // namespace platform
