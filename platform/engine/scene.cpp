/*
 * Turns Euler angles and look directions into quaternions and back, and carries out the behaviour
 * of scene tree nodes and the components on them. A parent owns its children and components, while
 * world transforms are computed on demand by walking the parent pointers. Changes of activity or
 * parent first update the cached hierarchy flag over the subtree, then compare its old and new
 * value to tell the engine which tree to activate or deactivate. Nodes without an engine keep the
 * same data but make no such calls. Cloning builds such engine-less trees and records each
 * original with its copy, so that references can be remapped afterwards.
 */
#include "platform/engine/scene.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/engine.h"
#include "platform/system/log.h"

namespace platform {
namespace {

constexpr glm::vec3 kRight(1.0f, 0.0f, 0.0f);
constexpr glm::vec3 kUp(0.0f, 1.0f, 0.0f);
constexpr glm::vec3 kForward(0.0f, 0.0f, 1.0f);

// Degrees in [0, 360); a hair below 360 (rounding of a whole turn) reads as 0.
float WrapDegrees(double degrees) {
  // fmod keeps the sign of its input, so -90 stays -90 here and the next line brings it to 270.
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360.0;
  // Without this, -1e-10 would become 359.9999999999 and round to 360 in the cast to float,
  // outside the promised range.
  if (d >= 360.0 - 1e-4) d = 0;
  return static_cast<float>(d);
}

// Right, up and forward as a rotation; `right` is used where `up` gives none.
glm::quat Basis(const glm::vec3& forward, const glm::vec3& up, glm::vec3 right) {
  // The order of the operands sets the handedness: up (0,1,0) crossed with forward (0,0,1) gives
  // right (1,0,0). The length shrinks to zero as the two line up, which is what the test below
  // detects.
  const glm::vec3 crossed = glm::cross(up, forward);
  if (glm::dot(crossed, crossed) >= 1e-10f) {
    right = crossed;
  } else {
    // Takes out the part of `right` that lies along `forward`, leaving a perpendicular axis. This
    // relies on `forward` having unit length.
    right -= forward * glm::dot(right, forward);
    // Here the fallback was itself parallel to `forward`. The axis crossed in must not be nearly
    // parallel too: forward (1,0,0) fails the 0.9 test, so kForward is used and right becomes
    // (0,-1,0).
    if (glm::dot(right, right) < 1e-10f) right = glm::cross(forward, std::abs(forward.x) < 0.9f ? kRight : kForward);
  }
  right = glm::normalize(right);
  // Up is rebuilt from the other two axes, so the three columns are orthonormal as quat_cast
  // requires. The caller's `up` therefore only steers the result and need not be perpendicular or
  // normalized.
  return glm::normalize(glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward)));
}

}  // namespace

glm::quat RotationFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, kRight);
  const glm::quat qy = glm::angleAxis(r.y, kUp);
  const glm::quat qz = glm::angleAxis(r.z, kForward);
  // The rightmost factor acts first, so the order of this product is the Euler convention and must
  // match the matrix that EulerFromRotation takes apart. For example, (90,0,0) tips forward to -y
  // and (0,90,0) turns it to +x.
  return glm::normalize(qy * qx * qz);
}

glm::vec3 EulerFromRotation(const glm::quat& rotation) {
  // R = Ry * Rx * Rz. Row 1 is (cos x sin z, cos x cos z, -sin x); column 2 is
  // (sin y cos x, -sin x, cos y cos x). m[c][r] is row r, column c.
  const glm::dquat q = glm::normalize(glm::dquat(rotation));
  const glm::dmat3 m = glm::mat3_cast(q);
  // The length is never negative, so x comes out between -90 and 90 before wrapping. Other pitches
  // return as an equal rotation with different numbers: (100,0,0) reads back as (80,180,180).
  const double cosX = std::hypot(m[0][1], m[1][1]);
  const double x = std::atan2(-m[2][1], cosX);
  double y = 0;
  double z = 0;
  if (cosX > 1e-6) {
    // Both arguments carry the same positive factor cos x, which atan2 cancels. Near zero that
    // factor leaves only noise, hence the threshold above.
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Pitched straight up or down: y and z turn about the same axis; put it all in y.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  // A zero vector cannot be normalized; it would put NaN into the rotation.
  if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return Basis(glm::normalize(forward), up, kRight);
}

float AngleBetween(const glm::quat& a, const glm::quat& b) {
  // From the turn that takes a to b; atan2 stays exact for small angles, where acos does not.
  const glm::quat turn = glm::inverse(glm::normalize(a)) * glm::normalize(b);
  // q and -q are the same rotation, so the absolute value of w picks the shorter turn. Without it,
  // comparing q with -q would give 360 instead of 0.
  return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  const float angle = AngleBetween(from, to);
  // Returning `to` itself makes repeated calls arrive exactly. It also catches an angle of zero,
  // which would otherwise be a divisor below.
  if (angle <= std::max(maxDegrees, 0.0f)) return glm::normalize(to);
  // A negative limit counts as no movement, not as a turn away from the target.
  if (maxDegrees <= 0) return glm::normalize(from);
  // The limit becomes a fraction of the whole turn: 30 degrees allowed out of 90 gives a slerp
  // factor of one third.
  return glm::normalize(glm::slerp(glm::normalize(from), glm::normalize(to), maxDegrees / angle));
}

glm::mat4 Transform::LocalMatrix() const {
  // translate * rotate * scale, built in place: the same numbers without two matrix products.
  const glm::mat3 r = glm::mat3_cast(localRotation);
  glm::mat4 m(1.0f);
  // Scaling whole columns stretches along the object's own axes, before the rotation. Scaling rows
  // would stretch along the parent's axes instead.
  for (int c = 0; c < 3; ++c) m[c] = glm::vec4(r[c] * localScale[c], 0.0f);
  m[3] = glm::vec4(localPosition, 1.0f);
  return m;
}

// ---------------------------------------------------------------- Component

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

// Needs an attached component: object_ is dereferenced unchecked here and in name(), whereas
// engine() accepts a null one.
Transform& Component::transform() const { return object_->transform; }
const std::string& Component::name() const { return object_->name; }
Engine* Component::engine() const { return object_ ? object_->engine_ : nullptr; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_ && !destroyPending_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // The flag is stored before either hook runs, so a hook that asks enabled() sees the new value.
  // On a template or an inactive object the flag is all that changes here.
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
  // object_ cannot be null at this point, since engine() returned an engine through it. The
  // enabled flag is not tested, so a disabled component on an active object can still start a
  // routine.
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
  // Refuses in the same cases as StartRoutine but without logging; the caller can tell from the
  // returned handle being empty().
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
  // One handler is kept per name, so registering the same name again replaces the earlier one.
  messageHandlers_[std::move(name)] = std::move(handler);
}

bool Component::HasMessageHandler(std::string_view name) const {
  return messageHandlers_.find(name) != messageHandlers_.end();
}

// True means that a handler of this name was called, even if the wrapper made by OnMessageOf
// ignored the argument because it held another type.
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
  // Cleared in the body because the name and transform are destroyed only after it ends, so
  // component destructors can still read them through object_.
  components_.clear();
}

bool SceneObject::activeInHierarchy() const { return inHierarchy_; }

void SceneObject::RefreshHierarchy() {
  // Reads the parent's cached flag, not the whole chain, so the parent must be up to date first.
  // The recursion goes from the top down for that reason.
  inHierarchy_ = active_ && (!parent_ || parent_->inHierarchy_);
  for (auto& child : children_) child->RefreshHierarchy();
}

bool SceneObject::dontDestroyOnLoad() const {
  // Only the root's flag counts; one set on a descendant has no effect while it has a parent.
  const SceneObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->dontDestroyOnLoad_;
}

void SceneObject::SetActive(bool active) {
  if (active_ == active) return;
  // Must be read before RefreshHierarchy overwrites the cached value. Under an inactive parent
  // both readings are false, so the engine is not called.
  const bool wasActive = activeInHierarchy();
  active_ = active;
  RefreshHierarchy();
  if (!engine_) return;
  const bool nowActive = activeInHierarchy();
  if (wasActive && !nowActive) engine_->DeactivateTree(*this);
  if (!wasActive && nowActive) engine_->ActivateTree(*this);
}

void SceneObject::SetParent(SceneObject* newParent) {
  if (newParent == parent_) return;
  // The walk starts at newParent itself, so parenting an object to itself is refused as well. A
  // cycle would make every loop over parent_ endless.
  for (SceneObject* p = newParent; p; p = p->parent_) {
    if (p == this) {
      log::Error("SceneObject - cannot parent '" + name + "' under its own descendant");
      return;
    }
  }
  // Taken before detaching, because DetachChild already recomputes the flag as if this object were
  // a root.
  const bool wasActive = activeInHierarchy();
  // Holds ownership between the old place and the new one, so that erasing the old entry does not
  // destroy this object.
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
    RefreshHierarchy();
    engine_->roots_.push_back(std::move(self));
  }
  if (!engine_) return;
  // Compared only once the object is in its new place. A move between two active parents therefore
  // triggers neither call.
  const bool nowActive = activeInHierarchy();
  if (wasActive && !nowActive) engine_->DeactivateTree(*this);
  if (!wasActive && nowActive) engine_->ActivateTree(*this);
}

void SceneObject::SetAsFirstSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
  // Moves this one to the front and keeps the others in order: [a, b, c] with c chosen becomes [c,
  // a, b].
  if (it != siblings.end()) std::rotate(siblings.begin(), it, it + 1);
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
  if (!worldPositionStays) {
    SetParent(newParent);
    return;
  }
  // The world values must be read before the move, since afterwards the same local values are seen
  // through the new parent.
  const glm::vec3 position = WorldPosition();
  const glm::quat rotation = WorldRotation();
  const glm::vec3 scale = LossyScale();
  SetParent(newParent);
  if (parent_ != newParent) return;  // refused
  SetWorldPosition(position);
  SetWorldRotation(rotation);
  // A world size of 2 under a parent of scale 4 needs a local scale of 0.5.
  const glm::vec3 parentScale = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
  for (int i = 0; i < 3; ++i) {
    // Under a flattened parent no local scale gives the old size; keep the old one.
    if (std::abs(parentScale[i]) > 1e-6f) transform.localScale[i] = scale[i] / parentScale[i];
  }
}

void SceneObject::AttachTo(SceneObject* holder) {
  SetParent(holder);
  // If the move was refused, the object keeps its local position and rotation.
  if (parent_ != holder) return;
  transform.localPosition = glm::vec3(0.0f);
  transform.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

SceneObject* SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
  child->parent_ = this;
  SceneObject* raw = child.get();
  children_.push_back(std::move(child));
  raw->RefreshHierarchy();
  return raw;
}

std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [child](auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<SceneObject> out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  out->RefreshHierarchy();
  return out;
}

SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* node = this;
  // An empty path returns this object. "a/b" looks for a, then for b below it, and "a/" gives the
  // same as "a".
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto& child : node->children_) {
      if (child->name == part && !child->destroyPending_) {
        next = child.get();
        // The first live match is final: if a later sibling of the same name holds the rest of the
        // path, it is not tried.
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
  // Uses an index and rereads the size, so children appended by `visit` are visited too and a
  // reallocation does no harm.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(visit);
}

glm::mat4 SceneObject::WorldMatrix() const {
  glm::mat4 m = transform.LocalMatrix();
  // Each ancestor multiplies on the left, so a point passes through the nearest parent first and
  // the root last.
  for (const SceneObject* p = parent_; p; p = p->parent_) m = p->transform.LocalMatrix() * m;
  return m;
}

glm::vec3 SceneObject::WorldPosition() const { return glm::vec3(WorldMatrix()[3]); }

void SceneObject::SetWorldPosition(const glm::vec3& position) {
  if (!parent_) {
    transform.localPosition = position;
    return;
  }
  glm::mat4 inverseParent = glm::inverse(parent_->WorldMatrix());
  transform.localPosition = glm::vec3(inverseParent * glm::vec4(position, 1.0f));
}

glm::quat SceneObject::WorldRotation() const {
  glm::quat q = transform.localRotation;
  // Combines rotations only, leaving out scale, so the result stays a pure rotation even where
  // WorldMatrix holds skew.
  for (const SceneObject* p = parent_; p; p = p->parent_) q = p->transform.localRotation * q;
  return glm::normalize(q);
}

void SceneObject::SetWorldRotation(const glm::quat& rotation) {
  const glm::quat world = glm::normalize(rotation);
  // World is parent times local, so the parent's inverse goes on the left to solve for local.
  transform.localRotation = parent_ ? glm::normalize(glm::inverse(parent_->WorldRotation()) * world) : world;
}

glm::vec3 SceneObject::LossyScale() const {
  // The world matrix with the world rotation taken out; its diagonal is the scale along
  // the object's own axes (what is left off the diagonal is skew).
  const glm::mat3 unrotated = glm::mat3_cast(glm::inverse(WorldRotation())) * glm::mat3(WorldMatrix());
  // For example, an object of scale 2 turned 90 degrees about z under a parent of scale (1,3,1)
  // gives (6,2,2), because its own x lies along the parent's y.
  return {unrotated[0][0], unrotated[1][1], unrotated[2][2]};
}

glm::vec3 SceneObject::LocalEulerAngles() const { return EulerFromRotation(transform.localRotation); }

void SceneObject::SetLocalEulerAngles(const glm::vec3& degrees) { transform.localRotation = RotationFromEuler(degrees); }

glm::vec3 SceneObject::EulerAngles() const { return EulerFromRotation(WorldRotation()); }

void SceneObject::SetEulerAngles(const glm::vec3& degrees) { SetWorldRotation(RotationFromEuler(degrees)); }

glm::vec3 SceneObject::Forward() const { return glm::normalize(WorldRotation() * kForward); }
glm::vec3 SceneObject::Right() const { return glm::normalize(WorldRotation() * kRight); }
glm::vec3 SceneObject::Up() const { return glm::normalize(WorldRotation() * kUp); }

void SceneObject::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
  const glm::vec3 toPoint = worldPoint - WorldPosition();
  if (glm::dot(toPoint, toPoint) < 1e-12f) return;
  // Looking along the up direction, it keeps its current right axis.
  SetWorldRotation(Basis(glm::normalize(toPoint), worldUp, Right()));
}

void SceneObject::Translate(const glm::vec3& delta, Space space) {
  const glm::vec3 worldDelta = space == Space::Self ? WorldRotation() * delta : delta;
  SetWorldPosition(WorldPosition() + worldDelta);
}

void SceneObject::Rotate(const glm::vec3& eulerDegrees, Space space) {
  const glm::quat turn = RotationFromEuler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's current axes; the world case below
    // multiplies on the left to turn about the fixed ones.
    transform.localRotation = glm::normalize(transform.localRotation * turn);
  } else {
    SetWorldRotation(turn * WorldRotation());
  }
}

glm::vec3 SceneObject::TransformPoint(const glm::vec3& point) const {
  // The 1 in w brings in the translation. Directions skip the matrix and use the rotation alone,
  // so neither position nor scale affects them.
  return glm::vec3(WorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 SceneObject::InverseTransformPoint(const glm::vec3& point) const {
  return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(point, 1.0f));
}

glm::vec3 SceneObject::TransformDirection(const glm::vec3& direction) const { return WorldRotation() * direction; }

glm::vec3 SceneObject::InverseTransformDirection(const glm::vec3& direction) const {
  return glm::inverse(WorldRotation()) * direction;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  // The owner is set before registration, so that a hook run by the engine can already reach its
  // object. On a template nothing is registered.
  component->object_ = this;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  if (engine_) engine_->RegisterComponent(*raw);
}

bool SceneObject::SendMessage(std::string_view messageName, const std::any& arg) {
  bool any = false;
  // By index: a handler may add components.
  for (size_t i = 0; i < components_.size(); ++i) {
    // The pointer stays valid if a handler adds components, since only the vector's slots move.
    // Components added that way are reached by this same loop.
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
  // With no parent yet, this takes the copy's own flag alone; AddChild recomputes it once the copy
  // hangs under its parent.
  copy->RefreshHierarchy();
  map.copies[this] = copy.get();
  for (auto& c : components_) {
    // Objects and components marked for destruction are left out of the copy and of the map, so
    // Remap leaves references to them unchanged.
    if (c->destroyPending_) continue;
    std::unique_ptr<Component> cc = c->Clone();
    if (!cc) {
      log::Error("SceneObject - a component of '" + name + "' cannot be copied");
      continue;
    }
    // Only the pair is recorded here. RemapReferences is not called in this function, because a
    // reference may point to a part of the tree that has not been copied yet.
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
