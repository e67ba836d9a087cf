/*
 * Finds which widgets a key or pad stick acts on, from a list that Ui::Collect makes afresh on
 * each call, so nothing is remembered between calls. The button and back-key searches run from the
 * end of the list, where the front-most widgets are, and stop at the first that qualifies; the
 * stick update goes through the whole list.
 */
#include "platform/ui/ui_key_targets.h"

#include <vector>

#include "platform/engine/engine.h"

namespace platform {
namespace {

// An object counts as within itself; a null object gives false.
bool IsWithin(const SceneObject* object, const SceneObject* top) {
  for (; object; object = object->parent())
    if (object == top) return true;
  return false;
}

// The canvas a widget is drawn on: the nearest enabled one at or above it.
const Canvas* CanvasOf(const Widget& widget) {
  for (const SceneObject* o = widget.owner(); o; o = o->parent()) {
    const Canvas* canvas = o->GetComponent<Canvas>();
    if (canvas && canvas->enabled()) return canvas;
  }
  return nullptr;
}

}  // namespace

Button* FindKeyboardButton(Engine& engine, KeyboardRole role) {
  if (role == KeyboardRole::None) return nullptr;
  const Ui& ui = Ui::Of(engine);
  const std::vector<UiElement> elements = ui.Collect();
  // The index is tested before it drops, so an empty list is skipped and the unsigned value can't
  // wrap inside the loop.
  for (size_t i = elements.size(); i-- > 0;) {
    const UiElement& e = elements[i];
    auto* button = dynamic_cast<Button*>(e.widget);
    if (!button || button->keyboardRole != role || !button->IsInteractable() || !e.geometry.interactable) continue;
    // The same test a tap makes: what its centre hits must be the button or inside it.
    const Widget* hit = ui.HitTest(e.geometry.ToScreen(e.geometry.box.center()));
    // A covered button is passed over and the search goes on below it.
    if (hit && IsWithin(hit->owner(), button->owner())) return button;
  }
  return nullptr;
}

bool BackKeyQuits(Engine& engine) {
  const std::vector<UiElement> elements = Ui::Of(engine).Collect();
  for (size_t i = elements.size(); i-- > 0;) {
    const UiElement& e = elements[i];
    if (!e.widget->raycastTarget || !e.geometry.blocksRaycasts) continue;
    const Canvas* canvas = CanvasOf(*e.widget);
    // The first widget that takes touches decides, even when the answer is no.
    return canvas && canvas->backQuits;
  }
  return false;
}

void DeflectPadSticks(Engine& engine, PadStick stick, const glm::vec2& deflection) {
  if (stick == PadStick::None) return;
  for (const UiElement& e : Ui::Of(engine).Collect()) {
    auto* joystick = dynamic_cast<Joystick*>(e.widget);
    if (joystick && joystick->padStick == stick) joystick->SetPadDeflection(deflection);
  }
}

}  // namespace platform
