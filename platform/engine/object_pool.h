#pragma once
// A pool of short-lived objects (flying coins, stars, faces): taken with Spawn and given
// back with Despawn instead of being made and destroyed each time.
//
//   platform::ObjectPool& pool = platform::ObjectPool::Of(engine);   // made on first use
//   SceneObject* coin = pool.Spawn(*coinTemplate, effectHolder, start);
//   ... tweens.Move(coin, end, 1.0).OnComplete([&pool, coin] { pool.Despawn(coin); });
//
// One pool belongs to each engine (an engine service) and keeps copies of any number of
// originals; a copy is reused only for the original it was made from. The pool holds its
// copies by Ref: a copy destroyed by someone else (its parent went, the scene changed) is
// dropped from the pool, never handed out again. A copy stays where it is while idle, only
// inactive, so it goes with its parent.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/ref.h"

namespace platform {

class Engine;
class SceneObject;

class ObjectPool {
 public:
  static ObjectPool& Of(Engine& engine);

  explicit ObjectPool(Engine& engine) : engine_(engine) {}
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // An active copy of `original` (a template or a live object) under `parent` (a root for
  // none) at local `position` (a widget's anchored position). An idle copy of the same
  // original is reused, coming back with the original's local rotation and scale; when
  // there is none, a new copy is made with Engine::Instantiate. Nullptr, with one log
  // line, for a parent that is not in this pool's engine.
  SceneObject* Spawn(const SceneObject& original, SceneObject* parent, const glm::vec3& position);

  // Gives a copy back: its tweens (and those of everything under it) are killed and it is
  // deactivated, which ends its routines and delayed actions; then it waits for the next
  // Spawn. Giving one back twice does nothing; an object the pool did not make is destroyed
  // instead, with one log line.
  void Despawn(SceneObject* object);

  // Live copies of `original`: handed out, and idle.
  size_t inUseCount(const SceneObject& original) const;
  size_t idleCount(const SceneObject& original) const;

 private:
  struct Entry {
    Ref<SceneObject> object;
    Ref<const SceneObject> original;
    bool inUse = false;
  };
  // Forgets copies that were destroyed, and destroys idle copies whose original is gone.
  void Prune();

  Engine& engine_;
  std::vector<Entry> entries_;
};

}  // namespace platform
