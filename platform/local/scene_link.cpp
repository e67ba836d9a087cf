/*
 * Ties a callback to a scene object that outlives scene loads: OnDestroy runs it, unless Cut takes
 * it away first.
 */
#include "platform/local/scene_link.h"

#include "platform/engine/engine.h"

namespace platform {

void SceneLink::OnDestroy() {
  // Emptied before the call, so a callback that leads back here finds nothing to run again.
  std::function<void()> end = std::move(onEnd);
  onEnd = nullptr;
  if (end) end();
}

Ref<SceneLink> SceneLink::Make(Engine& engine, std::string name, std::function<void()> onEnd) {
  SceneObject* object = engine.CreateObject(std::move(name));
  engine.DontDestroyOnLoad(object);
  auto* link = object->AddComponent<SceneLink>();
  link->onEnd = std::move(onEnd);
  return Ref<SceneLink>(link);
}

void SceneLink::Cut(Engine* engine, Ref<SceneLink>& link) {
  // The engine may already be gone (it clears Current before its members go).
  if (SceneLink* l = link.get()) {
    // Cleared first, so destroying the object does not run the callback.
    l->onEnd = nullptr;
    if (engine && Engine::HasCurrent() && &Engine::Current() == engine) engine->Destroy(&l->gameObject());
  }
  link.reset();
}

}  // namespace platform
