#pragma once
// The base of every screen, and the one contract all screens follow.
//
// Built once. A screen is built by its own static Build(parent) when the game scene is made:
// it creates its widgets (named objects under one root object carrying a Canvas and the
// screen component), wires its buttons' listeners and stays hidden (inactive). The paths of
// the widgets it builds are named constants in its header; tests and the autopilot use
// those constants, never strings typed twice.
//
// Shown and hidden many times. OnOpen (base: activate the screen's object) is run by
// UIManager::OpenCanvas each time the screen is opened, even when it is already open, so a
// screen's set-up runs again on every open. OnClose (base: deactivate it) is run by
// CloseCanvas or by the screen itself. A screen that sets itself up overrides OnOpen and
// calls the base first; one that must undo something overrides OnClose and calls the base.
//
// What runs on a screen stops with it. Deactivating the screen's object stops every timed
// routine and drops every delayed action started on the screen (engine.h), so a closed
// screen never finishes a countdown; work that must outlive the screen runs on another
// object (the Part that needs it says which).
//
// Handlers. Button listeners are added once, by Build, and live as long as the widgets.
// Observers of the named-event bus are added in OnEnable and removed in OnDisable, so a
// hidden screen hears nothing.
#include "platform/engine/scene.h"
#include "show/canvas_id.h"

namespace game {

class UICanvas : public platform::Component {
 public:
  virtual void OnOpen();
  virtual void OnClose();

  // Open: its object is active.
  bool isOpen() const;
  // The name this screen is opened by; set by Build.
  CanvasID id = CanvasID::None;
};

}  // namespace game
