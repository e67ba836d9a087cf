/*
 * Recycles scene objects through one list of entries, each tying a copy to its original and an
 * in-use flag. Spawn first prunes the list, then wakes a matching idle copy or instantiates a new
 * one; Despawn clears the flag and deactivates the copy for a later Spawn. Nothing is pruned
 * between Spawns, so stale entries can stay listed until the next one.
 */
#include "platform/engine/object_pool.h"

#include <algorithm>
#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/tween.h"
#include "platform/system/log.h"

namespace platform {

ObjectPool& ObjectPool::Of(Engine& engine) {
  return engine.GetOrProvide<ObjectPool>([&] { return std::make_shared<ObjectPool>(engine); });
}

void ObjectPool::Prune() {
  for (Entry& e : entries_) {
    // A copy still in use outlives its original here; once given back, it is destroyed by the next
    // prune.
    if (e.object && !e.inUse && !e.original) engine_.Destroy(e.object.get());
  }
  std::erase_if(entries_, [](const Entry& e) { return !e.object || e.object->destroyPending(); });
}

SceneObject* ObjectPool::Spawn(const SceneObject& original, SceneObject* parent, const glm::vec3& position) {
  if (parent && parent->engine() != &engine_) {
    log::Error("ObjectPool - cannot place a copy of '" + original.name + "' under '" + parent->name +
               "', which is not in this scene");
    return nullptr;
  }
  Prune();
  for (Entry& e : entries_) {
    // Ref compares anchors, not addresses, so a new object at a dead original's address does not
    // match the old copies.
    if (e.inUse || !(e.original == &original)) continue;
    SceneObject* object = e.object.get();
    e.inUse = true;
    object->SetParent(parent);
    // Set after SetParent because these values are local to the new parent, and before activation
    // so the copy wakes already in place.
    object->transform.localPosition = position;
    object->transform.localRotation = original.transform.localRotation;
    object->transform.localScale = original.transform.localScale;
    object->SetActive(true);
    return object;
  }
  SceneObject* object = engine_.Instantiate(original, parent);
  object->transform.localPosition = position;
  if (!object->activeSelf()) object->SetActive(true);
  entries_.push_back({Ref<SceneObject>(object), Ref<const SceneObject>(&original), true});
  return object;
}

void ObjectPool::Despawn(SceneObject* object) {
  if (!object) return;
  auto it = std::find_if(entries_.begin(), entries_.end(), [object](const Entry& e) { return e.object == object; });
  if (it == entries_.end()) {
    log::Warning("ObjectPool - '" + object->name + "' was not taken from the pool; destroyed instead");
    engine_.Destroy(object);
    return;
  }
  if (!it->inUse) return;
  it->inUse = false;
  // Tweens left running would carry on into the copy's next use. They can target an object or one
  // of its components, so both are killed throughout the tree.
  if (Tweens* tweens = engine_.Get<Tweens>()) {
    object->ForEachInTree([tweens](SceneObject& o) {
      tweens->Kill(&o);
      for (auto& component : o.components()) tweens->Kill(component.get());
    });
  }
  object->SetActive(false);
}

size_t ObjectPool::inUseCount(const SceneObject& original) const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    // An object marked for destruction still reads as live through its Ref until it goes, hence
    // the separate destroyPending test.
    return e.inUse && e.object && !e.object->destroyPending() && e.original == &original;
  }));
}

size_t ObjectPool::idleCount(const SceneObject& original) const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return !e.inUse && e.object && !e.object->destroyPending() && e.original == &original;
  }));
}

}  // namespace platform
