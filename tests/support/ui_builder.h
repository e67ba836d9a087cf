#pragma once
// Small builders for UI trees in tests: a canvas, and laid-out objects with a widget.
#include <string>

#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace testsupport {

inline platform::SceneObject* MakeCanvas(platform::Engine& engine, std::string name, int sortOrder = 0,
                                         platform::SceneObject* parent = nullptr) {
  platform::SceneObject* o = engine.CreateObject(std::move(name), parent);
  o->AddComponent<platform::Canvas>()->sortOrder = sortOrder;
  return o;
}

// An object anchored at one point of its parent, `size` big, `position` from the anchor.
inline platform::SceneObject* MakeBox(platform::Engine& engine, std::string name, platform::SceneObject* parent,
                                      glm::vec2 anchor, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f)) {
  platform::SceneObject* o = engine.CreateObject(std::move(name), parent);
  o->AddComponent<platform::RectLayout>()->Place(anchor, size, position);
  return o;
}

// An object stretched over its parent.
inline platform::SceneObject* MakeStretched(platform::Engine& engine, std::string name, platform::SceneObject* parent) {
  platform::SceneObject* o = engine.CreateObject(std::move(name), parent);
  o->AddComponent<platform::RectLayout>()->Stretch();
  return o;
}

// A button with its picture, centred at `position` of a centre-anchored parent.
inline platform::Button* MakeButton(platform::Engine& engine, std::string name, platform::SceneObject* parent,
                                    glm::vec2 position, glm::vec2 size = glm::vec2(200.0f, 100.0f)) {
  platform::SceneObject* o = MakeBox(engine, std::move(name), parent, glm::vec2(0.5f), size, position);
  o->AddComponent<platform::Image>();
  return o->AddComponent<platform::Button>();
}

}  // namespace testsupport
